// The frame timer over an injected performance counter.
#include <gtest/gtest.h>

#include <cstdint>

#include "launcher/Timer.h"
#include "launcher/tests/TestSystem.h"

namespace {

int64_t fakeFrequency = 0;
int64_t fakeCounter = 0;

BOOL WINAPI queryFakeFrequency(LARGE_INTEGER* value) {
    value->QuadPart = fakeFrequency;
    return TRUE;
}

BOOL WINAPI queryFakeCounter(LARGE_INTEGER* value) {
    value->QuadPart = fakeCounter;
    return TRUE;
}

BOOL WINAPI queryNoCounter(LARGE_INTEGER*) { return FALSE; }

class LauncherTimer : public testing::Test {
protected:
    void start(int64_t frequency, int64_t counter = 0) {
        fakeFrequency = frequency;
        fakeCounter = counter;
        setPerformanceCounter(queryFakeFrequency, queryFakeCounter);
        startTimer();
    }
    void TearDown() override { setPerformanceCounter(nullptr, nullptr); }
};

TEST_F(LauncherTimer, ScalesTheCounterToAtMostTwoMegahertz) {
    struct Case {
        int64_t frequency;
        int shift;
        double ticksPerSecond;
    };
    const Case cases[] = {
        {3579545, 1, 1789772.0},
        {10000000, 3, 1250000.0},
        {1193182, 0, 1193182.0},
        {2000000, 0, 2000000.0},
        {1000000000, 9, 1953125.0},
        {int64_t(1) << 40, 20, 1048576.0},  // high 32 bits set: shifted until they clear and below 2 MHz
    };
    for (const Case& c : cases) {
        start(c.frequency);
        EXPECT_EQ(c.shift, timerShift()) << c.frequency;
        EXPECT_DOUBLE_EQ(1.0 / c.ticksPerSecond, timerSecondsPerTick()) << c.frequency;
    }
}

TEST_F(LauncherTimer, StartsAtZeroAndNeverRunsBackwards) {
    start(10000000, 123456789);  // shift 3: 8 counter ticks per timer tick
    EXPECT_EQ(0.0, readTimer());
    fakeCounter += 8 * 1250000;  // one second
    EXPECT_DOUBLE_EQ(1.0, readTimer());
    EXPECT_DOUBLE_EQ(1.0, readTimer());  // no change: same time
    fakeCounter -= 8 * 5;               // a few ticks back: time stays
    EXPECT_DOUBLE_EQ(1.0, readTimer());
    fakeCounter += 8 * 625000;  // half a second past the lower reading
    EXPECT_DOUBLE_EQ(1.5, readTimer());
}

TEST_F(LauncherTimer, CarriesOnAcrossTheWrapOfTheThirtyTwoBitTickCount) {
    start(1193182, 0xFFFFFF00);
    EXPECT_EQ(0.0, readTimer());
    fakeCounter = 0x100000080;  // 0x180 ticks later, low 32 bits wrapped to 0x80
    EXPECT_DOUBLE_EQ(0x180 / 1193182.0, readTimer());
}

TEST_F(LauncherTimer, TimeNeverGoesBackOverAnUnevenCounter) {
    start(3579545, 1000);
    double last = readTimer();
    uint32_t state = 12345;
    for (int i = 0; i < 10000; ++i) {
        state = state * 1103515245u + 12345u;
        fakeCounter += static_cast<int64_t>(state % 2000) - 500;  // mostly forward, sometimes back
        const double now = readTimer();
        ASSERT_GE(now, last) << "reading " << i;
        last = now;
    }
}

TEST_F(LauncherTimer, AddsASecondAfterTooManyReadingsThatDidNotMoveTheTime) {
    start(1193182);
    readTimer();
    // Run the clock far enough that one tick no longer changes the double: about 4.2 million
    // steps of 2^31 ticks when doubles round as doubles (x87 intermediates never get there).
    const int64_t step = int64_t(1) << 31;
    int steps = 0;
    for (; steps < (1 << 23); ++steps) {
        fakeCounter += step;
        const double now = readTimer();
        if (now + 1.0 / 1193182.0 == now) break;
    }
    ASSERT_LT(steps, 1 << 23) << "one tick still changes the time after " << steps << " steps";
    const double stalled = readTimer();
    for (int i = 0; i < 100000; ++i) {
        ++fakeCounter;
        ASSERT_EQ(stalled, readTimer()) << "reading " << i;
    }
    ++fakeCounter;
    EXPECT_EQ(stalled + 1.0, readTimer());
}

TEST_F(LauncherTimer, NoCounterIsFatal) {
    EXPECT_EXIT(
        {
            MessageBoxAnswerer answerer;
            setPerformanceCounter(queryNoCounter, queryFakeCounter);
            startTimer();
        },
        testing::ExitedWithCode(1), "SomeError: No hardware timer available");
}

}  // namespace
