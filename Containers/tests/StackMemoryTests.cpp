#include <gtest/gtest.h>

#include "Containers/StackMemory.h"
#include "Platform/Memory.h"

namespace {

TEST(StackMemory, AlignmentPaddingCountsAgainstTheRoom) {
    StackMemory s;
    s.initialize(16, 4);
    char* base = static_cast<char*>(s.getBase());
    EXPECT_EQ(reinterpret_cast<uintptr_t>(base) % 4, 0u);
    EXPECT_EQ(s.allocate(10), base);
    EXPECT_EQ(s.getTop(), 10);
    // 6 bytes remain, but the padding to offset 12 leaves only 4.
    EXPECT_EQ(s.allocate(5), nullptr);
    EXPECT_EQ(s.getTop(), 10);
    EXPECT_EQ(s.getPeakUsage(), 10);
    EXPECT_EQ(s.allocate(4), base + 12);
    EXPECT_EQ(s.getTop(), 16);
    EXPECT_EQ(s.allocate(0), base + 16);
    EXPECT_EQ(s.allocate(1), nullptr);
    EXPECT_EQ(s.allocate(-1), nullptr);
    s.shutdown();
}

TEST(StackMemory, PerCallAlignment) {
    StackMemory s;
    s.initialize(64, 16);
    char* base = static_cast<char*>(s.getBase());
    EXPECT_EQ(reinterpret_cast<uintptr_t>(base) % 16, 0u);
    EXPECT_EQ(s.allocate(1, 1), base);
    EXPECT_EQ(s.allocate(1, 8), base + 8);
    EXPECT_EQ(s.allocate(1), base + 16);
    s.shutdown();
}

TEST(StackMemory, StackPositionsReleaseInLastInFirstOutOrder) {
    StackMemory s;
    s.initialize(64, 4);
    EXPECT_TRUE(s.pushStackPosition().success(1));
    ASSERT_NE(s.allocate(8), nullptr);
    EXPECT_EQ(s.popStackPosition().code(), 0x81090002u);
    EXPECT_EQ(s.getTop(), 0);
    EXPECT_EQ(s.popStackPosition().code(), 0x43090013u);

    s.allocate(4);
    s.pushStackPosition();  // at 4
    s.allocate(8);
    s.pushStackPosition();  // at 16
    s.allocate(12);
    EXPECT_EQ(s.getTop(), 32);
    s.popStackPosition();
    EXPECT_EQ(s.getTop(), 16);
    s.popStackPosition();
    EXPECT_EQ(s.getTop(), 4);
    EXPECT_EQ(s.popStackPosition().code(), 0x43090013u);
    EXPECT_EQ(s.getPeakUsage(), 32);
    s.emptyStack();
    EXPECT_EQ(s.getTop(), 0);
    EXPECT_EQ(s.getPeakUsage(), 32);
    s.shutdown();
}

TEST(StackMemory, PushFailsWhenNoRoomIsLeft) {
    StackMemory s;
    s.initialize(8, 4);
    s.allocate(6);
    const VexResult r = s.pushStackPosition();
    EXPECT_TRUE(r.fail(1));
    EXPECT_EQ(r.code(), 0x43090012u);
    EXPECT_EQ(s.getTop(), 6);
    s.shutdown();
}

TEST(StackMemory, CallersRegionIsAlignedAndAnOwnedOneFreedByItsOwnPointer) {
    char* block = static_cast<char*>(mallocx(40));
    StackMemory s;
    // Start 1 byte into the block: 3 bytes are skipped to reach alignment 4 (the block is
    // 16-aligned), and shutdown must free the block by the pointer it was given.
    s.initialize(39, block + 1, 4, false);
    EXPECT_EQ(s.getBase(), block + 4);
    EXPECT_EQ(s.getSize(), 36);
    s.shutdown();
    freex(block);

    // An owned region whose start is rounded up (a 4096-byte alignment moves the base past the
    // block's start) is still freed by the block's own pointer.
    const MemoryCounters before = memoryTotalCounters();
    char* owned = static_cast<char*>(mallocx(8192));
    s.initialize(8192, owned, 4096, true);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(s.getBase()) % 4096, 0u);
    EXPECT_EQ(s.getSize(), 8192 - static_cast<int>(static_cast<char*>(s.getBase()) - owned));
    EXPECT_NE(s.allocate(4000), nullptr);
    s.shutdown();
    EXPECT_EQ(memoryTotalCounters().liveBytes, before.liveBytes);
}

TEST(StackMemory, RegionComesFromTheStackMemoryPoolTag) {
    const MemoryCounters before = memoryTagCounters("StackMemoryPool");
    StackMemory s;
    s.initialize(100, 8);
    EXPECT_EQ(memoryTagCounters("StackMemoryPool").liveBytes - before.liveBytes, 100);
    s.shutdown();
    EXPECT_EQ(memoryTagCounters("StackMemoryPool").liveBytes, before.liveBytes);
}

}  // namespace
