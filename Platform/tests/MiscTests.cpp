/*
 * Checks the checksum, clock, result, random and diagnostic helpers against fixed values and
 * bounds. The clock and diagnostic tests install a replacement function and set null again before
 * they finish, so that later tests do not run on it.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/CRC32.h"
#include "Platform/Diagnostics.h"
#include "Platform/MathTools.h"
#include "Platform/Time.h"
#include "Platform/VexResult.h"

TEST(CRC32, IsTheStandardReflectedChecksum) {
    EXPECT_EQ(GenerateCRC32(9, "123456789"), 0xCBF43926u);
    EXPECT_EQ(GenerateCRC32(0, ""), 0u);
    EXPECT_EQ(GenerateCRC32(43, "The quick brown fox jumps over the lazy dog"), 0x414FA339u);
}

TEST(Time, DiffTimeWrapsAsUnsignedThirtyTwoBits) {
    EXPECT_EQ(diffTime(100, 350), 250u);
    // 16 ticks up to the wrap plus 16 after it make 0x20.
    EXPECT_EQ(diffTime(0xFFFFFFF0u, 0x10u), 0x20u) << "across the wrap";
    // 100 - 350 wraps to 0xFFFFFF06, which has the top bit set.
    EXPECT_NE(diffTime(350, 100) & 0x80000000u, 0u) << "top bit marks the first reading as the later one";
}

namespace {
uint32_t fixedClock() { return 123456u; }
}  // namespace

TEST(Time, ATestClockReplacesTheRealOne) {
    setTimeSource(fixedClock);
    EXPECT_EQ(getTime(), 123456u);
    setTimeSource(nullptr);
    const uint32_t first = getTime();
    EXPECT_LE(diffTime(first, getTime()), 1000u);
}

TEST(VexResult, TopBitMeansSuccess) {
    EXPECT_TRUE(VexResult().success(1));
    EXPECT_TRUE(VexResult(0x81090002u).success(1));
    // A leading hex digit of 4 leaves the top bit clear, while the 8 above sets it.
    EXPECT_TRUE(VexResult(0x49090001u).fail(1));
    VexResult result;
    result = 0x43090003u;
    EXPECT_TRUE(result.fail(1));
    VexResult copy(result);
    EXPECT_EQ(copy.code(), 0x43090003u);
}

TEST(MathTools, RandIntStaysWithinTheBounds) {
    MathTools::seedRandom(7);
    bool sawLow = false, sawHigh = false;
    // With seven possible values, 2000 draws leave next to no chance of missing a bound, and the
    // fixed seed makes the outcome repeatable.
    for (int i = 0; i < 2000; ++i) {
        const int value = MathTools::randInt(-3, 3);
        ASSERT_GE(value, -3);
        ASSERT_LE(value, 3);
        sawLow |= value == -3;
        sawHigh |= value == 3;
    }
    EXPECT_TRUE(sawLow && sawHigh) << "both bounds are reachable";
    EXPECT_EQ(MathTools::randInt(5, 5), 5);
    const int swapped = MathTools::randInt(9, 2);
    EXPECT_TRUE(swapped >= 2 && swapped <= 9);
}

namespace {
std::string captured;
void capture(const char* text) { captured += text; }
}  // namespace

TEST(Diagnostics, AssertionsReportAndReturn) {
    setDiagnosticSink(capture);
    captured.clear();
    CORVID_ASSERT(1 + 1 == 3);
    // Reached only if the failed assertion returns instead of ending the process.
    outputDebugString("second\n");
    setDiagnosticSink(nullptr);
    EXPECT_NE(captured.find("assertion failed: 1 + 1 == 3"), std::string::npos) << captured;
    EXPECT_NE(captured.find("MiscTests.cpp"), std::string::npos);
    EXPECT_NE(captured.find("second\n"), std::string::npos);
}
