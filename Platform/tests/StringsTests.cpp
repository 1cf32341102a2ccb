/*
 * Pins down the return values and edge cases of the bounded copies, the comparisons, the
 * tokenizer, the number conversion and the tagged string duplicate. Each test stands alone and
 * compares results with literal values, so a change in any of these conventions shows up here.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Platform/Memory.h"
#include "Platform/Strings.h"

TEST(BoundedStrings, NeverWritePastSizeAndAlwaysTerminate) {
    struct Case {
        const char* source;
        size_t size;
        const char* expected;
    };
    // The size includes the terminator: "hello" just fits in 6, loses its last letter in 5, and
    // becomes empty in 1.
    const Case cases[] = {
        {"hello", 10, "hello"}, {"hello", 6, "hello"}, {"hello", 5, "hell"}, {"hello", 1, ""}, {"", 4, ""},
    };
    for (const Case& c : cases) {
        char buffer[16];
        // The filler makes a write past the size visible. The buffer must stay larger than the
        // largest size, 10, because the byte at that index is read.
        memset(buffer, 'X', sizeof(buffer));
        const size_t written = safe_strncpy(buffer, c.source, c.size);
        EXPECT_STREQ(buffer, c.expected) << c.source << " into " << c.size;
        EXPECT_EQ(written, strlen(c.expected));
        EXPECT_EQ(buffer[c.size], 'X') << "byte past size untouched";
    }
}

TEST(BoundedStrings, ConcatenationAndFormattingTruncate) {
    char buffer[8] = "abc";
    // The result is the length after truncation: three letters plus four that fit, with the eighth
    // byte kept for the terminator.
    EXPECT_EQ(safe_strncat(buffer, "defghijk", sizeof(buffer)), 7u);
    EXPECT_STREQ(buffer, "abcdefg");

    char formatted[6];
    // The whole text would be eight characters. The result is the five stored, unlike standard
    // snprintf, which would return 8.
    EXPECT_EQ(safe_snprintf(formatted, sizeof(formatted), "%d-%s", 1234, "xyz"), 5);
    EXPECT_STREQ(formatted, "1234-");

    char zero[1] = {'Q'};
    EXPECT_EQ(safe_snprintf(zero, 0, "%s", "nothing"), 0);
    EXPECT_EQ(zero[0], 'Q') << "size 0 writes nothing";
}

TEST(Strings, ComparisonsFollowTheStandardMeaning) {
    EXPECT_EQ(stricmpx("Halcyon", "hALCYON"), 0);
    EXPECT_LT(stricmpx("abc", "ABD"), 0);
    EXPECT_GT(strnicmpx("abz", "ABC", 3), 0);
    EXPECT_EQ(strnicmpx("abz", "ABC", 2), 0);
    EXPECT_TRUE(StringsIdentical("a", "a"));
    EXPECT_FALSE(StringsIdentical("a", "A"));
    EXPECT_TRUE(StringsIdenticalInsensitive("GUI_SCREEN", "gui_screen"));
}

TEST(Strings, TokenizingSkipsEmptyTokens) {
    char text[] = ",,one,,two,";
    EXPECT_STREQ(strtokx(text, ","), "one");
    // A null text carries on from the previous call, so these calls depend on their order.
    EXPECT_STREQ(strtokx(nullptr, ","), "two");
    EXPECT_EQ(strtokx(nullptr, ","), nullptr);
}

TEST(Strings, ItoaWritesSignOnlyInBaseTen) {
    char buffer[34];
    EXPECT_STREQ(itoax(-42, buffer, 10), "-42");
    EXPECT_STREQ(itoax(255, buffer, 16), "ff");
    // Outside base ten a negative number is written as its unsigned 32-bit pattern.
    EXPECT_STREQ(itoax(-1, buffer, 16), "ffffffff");
    EXPECT_STREQ(itoax(0, buffer, 2), "0");
}

TEST(Strings, DuplicateComesFromTheTaggedAllocator) {
    const MemoryCounters before = memoryTagCounters("strdupx");
    char* copy = strdupx("menu");
    EXPECT_STREQ(copy, "menu");
    // Four letters and the terminator make five bytes.
    EXPECT_EQ(memoryTagCounters("strdupx").liveBytes - before.liveBytes, 5);
    freex(copy);
}
