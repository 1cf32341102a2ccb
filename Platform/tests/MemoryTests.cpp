/*
 * Exercises the tagged allocator through its counters, block contents and addresses, then the tag
 * stack and usage hint of Membank. Tag counters are compared with a snapshot taken at the start of
 * a test, so earlier use of a tag does not matter. One test runs the allocator over weak_malloc, a
 * replacement raw allocator defined here, and then puts the previous one back. The tag stack tests
 * expect an empty stack at the start and leave it empty.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "Platform/Membank.h"
#include "Platform/Memory.h"
#include "Platform/MemoryTesting.h"

#include <algorithm>
#include <new>

TEST(Memory, CountersFollowEachTagThroughAllocateReallocateAndFree) {
    const MemoryCounters before = memoryTagCounters("Test::Counters");
    const MemoryCounters totalBefore = memoryTotalCounters();

    void* a = mallocx(100, "Test::Counters");
    void* b = mallocx(28, "Test::Counters");
    MemoryCounters during = memoryTagCounters("Test::Counters");
    EXPECT_EQ(during.allocations - before.allocations, 2u);
    EXPECT_EQ(during.liveBytes - before.liveBytes, 128);

    a = reallocx(a, 300);
    during = memoryTagCounters("Test::Counters");
    // The resized block now counts 300 bytes and the other still 28, which makes 328.
    EXPECT_EQ(during.liveBytes - before.liveBytes, 328) << "reallocx keeps the block's tag";

    freex(a);
    freex(b);
    const MemoryCounters after = memoryTagCounters("Test::Counters");
    EXPECT_EQ(after.liveBytes, before.liveBytes);
    // A reallocx that moves the block may add to the allocation count, so only the difference
    // between allocations and frees is compared.
    EXPECT_EQ(after.allocations - after.frees, before.allocations - before.frees);
    EXPECT_EQ(memoryTotalCounters().liveBytes, totalBefore.liveBytes);
}

TEST(Memory, TagsAreMatchedByTextNotByPointer) {
    // A local array has a different address from the literal used for the lookups, so only a
    // comparison of the text can match them.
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
    block = static_cast<char*>(reallocx(block, 1 << 20));
    EXPECT_EQ(memcmp(block, "0123456789abcdef", 16), 0);
    // After shrinking, only the first 4 bytes may be read, and sizex must report the new size
    // rather than the larger one held before.
    block = static_cast<char*>(reallocx(block, 4));
    EXPECT_EQ(memcmp(block, "0123", 4), 0);
    EXPECT_EQ(sizex(block), 4u);
    freex(block);
    freex(nullptr);  // accepted, does nothing
}

TEST(Memory, AlignedBlocksKeepTheirAlignmentThroughRealloc) {
    for (size_t alignment : {16u, 32u, 64u, 256u, 4096u}) {
        unsigned char* block = static_cast<unsigned char*>(mallocxAlign(40, alignment, "Test::Aligned"));
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % alignment, 0u) << alignment;
        for (int i = 0; i < 40; ++i) block[i] = static_cast<unsigned char>(i);
        // Growing from 40 to 4000 bytes gives the allocator reason to move the block; the
        // alignment must hold at the new address, and the first 40 bytes must survive.
        block = static_cast<unsigned char*>(reallocx(block, 4000));
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % alignment, 0u) << alignment;
        for (int i = 0; i < 40; ++i) ASSERT_EQ(block[i], i);
        freex(block);
    }
}

TEST(Memory, PlainBlocksAreSixteenByteAligned) {
    void* blocks[8];
    for (size_t i = 0; i < 8; ++i) {
        // Sizes run 1, 8, 15 up to 50, mostly not multiples of 16. The blocks stay allocated
        // together, so each address checked is a different one.
        blocks[i] = mallocx(i * 7 + 1);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(blocks[i]) % 16, 0u);
    }
    for (void* block : blocks) freex(block);
}

// A C allocator as weak as the 32-bit Windows runtime's: its blocks are 8-byte aligned only. They
// alternate between 8 past a 16-byte boundary, with not a byte to spare past the size asked for,
// and on the boundary, so a reallocation can also change a block's alignment.
namespace weak_malloc {

// Bookkeeping at the 16-byte aligned start of each underlying allocation. It must be exactly 8
// bytes to fit below a block handed out at shift 8.
struct Prefix {
    uint32_t size;
    uint32_t shift;  // from the aligned start to the block handed out: 8 or 16
};
static_assert(sizeof(Prefix) == 8, "");
// Flipped by each allocation without any locking, which suits use on one thread only.
bool onBoundary = false;

// With a start at 0x1000, shift 16 hands out 0x1010 and shift 8 hands out 0x1008. Only `shift`
// bytes are added to the request, so the block ends where the underlying allocation does.
void* allocate(size_t size) {
    onBoundary = !onBoundary;
    const uint32_t shift = onBoundary ? 16 : 8;
    char* start = static_cast<char*>(::operator new(size + shift, std::align_val_t(16)));
    Prefix prefix = {static_cast<uint32_t>(size), shift};
    memcpy(start, &prefix, sizeof prefix);
    return start + shift;
}

// The address alone tells the shift: a block on a 16-byte boundary lies 16 bytes past its prefix,
// any other 8. Both 0x1010 and 0x1008 lead back to 0x1000.
Prefix prefixOf(void* block) {
    Prefix prefix;
    memcpy(&prefix, static_cast<char*>(block) - 8 - (reinterpret_cast<uintptr_t>(block) % 16 == 0 ? 8 : 0),
           sizeof prefix);
    return prefix;
}

void release(void* block) {
    // The pointer must go back to the exact start, and the alignment must match the one given to
    // operator new.
    if (block) ::operator delete(static_cast<char*>(block) - prefixOf(block).shift, std::align_val_t(16));
}

// Moves the block on every call, even when shrinking. The old block is released only after the
// smaller of the two sizes has been copied.
void* reallocate(void* block, size_t size) {
    void* moved = allocate(size);
    if (block) {
        memcpy(moved, block, std::min<size_t>(prefixOf(block).size, size));
        release(block);
    }
    return moved;
}

}  // namespace weak_malloc

TEST(Memory, BlocksKeepTheirAlignmentAndContentsOverAMallocThatAlignsToEightBytes) {
    const RawAllocator previous = setRawAllocator({weak_malloc::allocate, weak_malloc::reallocate, weak_malloc::release});
    const MemoryCounters before = memoryTagCounters("Test::Weak");
    // Alignment 0 selects plain mallocx, which is still held to 16 bytes by the check below.
    for (size_t alignment : {0u, 16u, 64u}) {
        for (size_t size : {1u, 15u, 16u, 17u, 100u}) {
            unsigned char* block = static_cast<unsigned char*>(
                alignment ? mallocxAlign(size, alignment, "Test::Weak") : mallocx(size, "Test::Weak"));
            for (size_t i = 0; i < size; ++i) block[i] = static_cast<unsigned char>(i * 7 + size);
            size_t kept = size;
            // Grows, shrinks twice and grows again: size 100 goes through 300, 101, 51 and 4000.
            for (size_t newSize : {size * 3, size + 1, size / 2 + 1, size * 40}) {
                block = static_cast<unsigned char*>(reallocx(block, newSize));
                ASSERT_EQ(reinterpret_cast<uintptr_t>(block) % std::max<size_t>(alignment, 16), 0u)
                    << "alignment " << alignment << ", size " << size << " to " << newSize;
                EXPECT_EQ(sizex(block), newSize);
                // Only bytes present both before and after the resize can be checked. The rest is
                // then filled with the same pattern, so the next resize starts from a fully known
                // block.
                kept = std::min(kept, newSize);
                for (size_t i = 0; i < kept; ++i)
                    ASSERT_EQ(block[i], static_cast<unsigned char>(i * 7 + size)) << i;
                for (size_t i = kept; i < newSize; ++i) block[i] = static_cast<unsigned char>(i * 7 + size);
                kept = newSize;
            }
            freex(block);
        }
    }
    EXPECT_EQ(memoryTagCounters("Test::Weak").liveBytes, before.liveBytes);
    // The previous allocator returns only after the blocks made by weak_malloc have been freed
    // through it.
    setRawAllocator(previous);
}

TEST(Membank, PushedTagLabelsUntaggedAllocationsUntilPopped) {
    const MemoryCounters before = memoryTagCounters("Test::Pushed");
    ASSERT_TRUE(MembankPushAllocTag("Test::Pushed", 7));
    EXPECT_STREQ(MembankCurrentAllocTag(), "Test::Pushed");
    void* labelled = mallocx(64);
    // An explicit tag takes precedence over the pushed one, so these 64 bytes must not appear
    // under "Test::Pushed".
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
    // A refused push leaves the current tag alone but still has to be matched by a pop, so
    // emptying the stack takes MEMBANK_STACK_DEPTH + 1 pops.
    EXPECT_FALSE(MembankPushAllocTag("Test::TooDeep"));
    EXPECT_STREQ(MembankCurrentAllocTag(), "Test::Deep");
    EXPECT_TRUE(MembankPopAllocTag());  // takes back the refused push
    for (int i = 0; i < MEMBANK_STACK_DEPTH; ++i) ASSERT_TRUE(MembankPopAllocTag());
    EXPECT_EQ(MembankCurrentAllocTag(), nullptr);
}

TEST(Membank, UsageTypeScopeRestoresThePreviousHint) {
    MembankGiveUsageHint(3);
    {
        // The inner braces end the life of `scope` before the last check, so its destructor has to
        // bring back 3.
        MembankUsageType scope(9);
        EXPECT_EQ(MembankCurrentUsageHint(), 9);
    }
    EXPECT_EQ(MembankCurrentUsageHint(), 3);
}
