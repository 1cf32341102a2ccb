/*
 * Checks the counters, contents, alignment and labels of the memory layer through its public
 * calls. Counters belong to the whole process and are not reset between tests, so expectations use
 * differences from a reading taken first. Tests free their blocks and pop their tags, because
 * leftovers would carry over into later tests on the same thread.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "Platform/Membank.h"
#include "Platform/Memory.h"

TEST(Memory, CountersFollowEachTagThroughAllocateReallocateAndFree) {
    const MemoryCounters before = memoryTagCounters("Test::Counters");
    const MemoryCounters totalBefore = memoryTotalCounters();

    void* a = mallocx(100, "Test::Counters");
    void* b = mallocx(28, "Test::Counters");
    MemoryCounters during = memoryTagCounters("Test::Counters");
    EXPECT_EQ(during.allocations - before.allocations, 2u);
    EXPECT_EQ(during.liveBytes - before.liveBytes, 128);

    // Live bytes go from 100 + 28 = 128 to 300 + 28 = 328.
    a = reallocx(a, 300);
    during = memoryTagCounters("Test::Counters");
    EXPECT_EQ(during.liveBytes - before.liveBytes, 328) << "reallocx keeps the block's tag";

    freex(a);
    freex(b);
    const MemoryCounters after = memoryTagCounters("Test::Counters");
    EXPECT_EQ(after.liveBytes, before.liveBytes);
    // Compares outstanding blocks, not raw counts: reallocx added one allocation and one free, so
    // both have risen by 3.
    EXPECT_EQ(after.allocations - after.frees, before.allocations - before.frees);
    EXPECT_EQ(memoryTotalCounters().liveBytes, totalBefore.liveBytes);
}

TEST(Memory, TagsAreMatchedByTextNotByPointer) {
    // A local array has an address of its own, so only the text can match it to the literal used
    // for reading.
    char tag[] = "Test::ByText";
    const MemoryCounters before = memoryTagCounters("Test::ByText");
    void* block = mallocx(10, tag);
    EXPECT_EQ(memoryTagCounters("Test::ByText").liveBytes - before.liveBytes, 10);
    freex(block);
}

TEST(Memory, ReallocKeepsContentsAndNullAllocates) {
    char* block = static_cast<char*>(reallocx(nullptr, 16));
    ASSERT_NE(block, nullptr);
    memcpy(block, "0123456789abcdef", 16);
    // Growing from 16 bytes to 1 MiB makes it likely that realloc moves the block; the contents
    // must survive either way.
    block = static_cast<char*>(reallocx(block, 1 << 20));
    EXPECT_EQ(memcmp(block, "0123456789abcdef", 16), 0);
    block = static_cast<char*>(reallocx(block, 4));
    EXPECT_EQ(memcmp(block, "0123", 4), 0);
    EXPECT_EQ(sizex(block), 4u);
    freex(block);
    freex(nullptr);  // accepted, does nothing
}

TEST(Memory, AlignedBlocksKeepTheirAlignmentThroughRealloc) {
    // An alignment of 16 takes the realloc path in reallocx; the larger ones take the path that
    // allocates, copies and frees.
    for (size_t alignment : {16u, 32u, 64u, 256u, 4096u}) {
        unsigned char* block = static_cast<unsigned char*>(mallocxAlign(40, alignment, "Test::Aligned"));
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % alignment, 0u) << alignment;
        for (int i = 0; i < 40; ++i) block[i] = static_cast<unsigned char>(i);
        block = static_cast<unsigned char*>(reallocx(block, 4000));
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % alignment, 0u) << alignment;
        for (int i = 0; i < 40; ++i) ASSERT_EQ(block[i], i);
        freex(block);
    }
}

TEST(Memory, PlainBlocksAreSixteenByteAligned) {
    void* blocks[8];
    for (size_t i = 0; i < 8; ++i) {
        // Sizes run 1, 8, 15 and so on up to 50, so most are not multiples of 16 themselves.
        blocks[i] = mallocx(i * 7 + 1);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(blocks[i]) % 16, 0u);
    }
    for (void* block : blocks) freex(block);
}

TEST(Membank, PushedTagLabelsUntaggedAllocationsUntilPopped) {
    const MemoryCounters before = memoryTagCounters("Test::Pushed");
    ASSERT_TRUE(MembankPushAllocTag("Test::Pushed", 7));
    EXPECT_STREQ(MembankCurrentAllocTag(), "Test::Pushed");
    void* labelled = mallocx(64);
    // An explicit tag wins over the pushed one, so this block does not count under Test::Pushed.
    void* explicitTag = mallocx(64, "Test::Explicit");
    ASSERT_TRUE(MembankPopAllocTag());
    void* after = mallocx(64);
    EXPECT_EQ(memoryTagCounters("Test::Pushed").liveBytes - before.liveBytes, 64)
        << "only the untagged allocation made while the tag was pushed counts under it";
    freex(labelled);
    freex(explicitTag);
    freex(after);
    EXPECT_FALSE(MembankPopAllocTag()) << "popping an empty stack is refused";
}

TEST(Membank, StacksRefuseDepthBeyondTheLimitAndStayBalanced) {
    for (int i = 0; i < MEMBANK_STACK_DEPTH; ++i) ASSERT_TRUE(MembankPushAllocTag("Test::Deep"));
    EXPECT_FALSE(MembankPushAllocTag("Test::TooDeep"));
    // The refused push is only counted, so the innermost stored tag is still the 32nd.
    EXPECT_STREQ(MembankCurrentAllocTag(), "Test::Deep");
    EXPECT_TRUE(MembankPopAllocTag());  // takes back the refused push
    for (int i = 0; i < MEMBANK_STACK_DEPTH; ++i) ASSERT_TRUE(MembankPopAllocTag());
    EXPECT_EQ(MembankCurrentAllocTag(), nullptr);
}

TEST(Membank, UsageTypeScopeRestoresThePreviousHint) {
    MembankGiveUsageHint(3);
    {
        // The constructor saves 3 and sets 9; leaving the braces pops 3 back.
        MembankUsageType scope(9);
        EXPECT_EQ(MembankCurrentUsageHint(), 9);
    }
    EXPECT_EQ(MembankCurrentUsageHint(), 3);
}
