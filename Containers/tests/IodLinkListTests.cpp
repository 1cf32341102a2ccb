/*
 * Checks a linked list of pointers that can free its data on removal, take its nodes from blocks
 * and be used from several threads. Ownership and node reuse are proved by comparing memory
 * counters taken before and after. The iterator cases cover parking and reuse, insertion and
 * removal at a position, and moves off the ends. The threaded cases give every thread its own
 * range of one fixed array, so each pointer in the list is unique and can be traced back to its
 * index. A small subclass opens protected calls to reach failure codes.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

#include "Containers/IodLinkList.h"
#include "Platform/Memory.h"

namespace {

// Returns the pointers from front to back. It takes and returns an iterator of its own, so a call
// can change how many iterators the list has parked.
std::vector<void*> items(IodLinkList& list) {
    std::vector<void*> out;
    BiDirectionalIterator* it = list.createIterator();
    for (list.rewindIterator(it); it->isValid(); it->moveForward(1)) out.push_back(it->get());
    list.destroyIterator(it);
    return out;
}

TEST(IodLinkList, OwnedDataIsFreedOnRemoval) {
    const MemoryCounters before = memoryTotalCounters();
    {
        // With true the list takes over the blocks and frees them as they are removed, so the test
        // frees none of them.
        IodLinkList list(true, 0);
        void* a = mallocx(16);
        void* b = mallocx(16);
        void* c = mallocx(16);
        EXPECT_TRUE(list.addToBackOfList(a).success(1));
        list.addToBackOfList(b);
        list.addToFrontOfList(c);
        EXPECT_EQ(items(list), (std::vector<void*>{c, a, b}));
        EXPECT_TRUE(list.removeElement(a));
        // The block behind a is already freed here; the pointer serves just as a value to look
        // for.
        EXPECT_FALSE(list.removeElement(a));
        EXPECT_EQ(list.getNumElements(), 2);
    }  // the destructor removes (and frees) the rest
    // Checked after the list's scope closes, so a block freed by neither removal nor destruction
    // shows up as a difference.
    EXPECT_EQ(memoryTotalCounters().liveBytes, before.liveBytes);
}

TEST(IodLinkList, NodeBlocksAndBorrowedData) {
    const MemoryCounters before = memoryTagCounters("LinkList");
    std::vector<int> data(20);
    {
        IodLinkList list(false, 8);
        EXPECT_FALSE(list.isMemoryFreed());
        for (int& d : data) list.addToBackOfList(&d);
        // Blocks of eight nodes: three blocks for twenty nodes, plus the iterator slot arrays of
        // the list and of its block list.
        EXPECT_EQ(memoryTagCounters("LinkList").allocations - before.allocations, 2u + 3u);
        list.removeAllElements();
        for (int& d : data) list.addToFrontOfList(&d);
        EXPECT_EQ(memoryTagCounters("LinkList").allocations - before.allocations, 2u + 3u);  // nodes reused
        // Adding at the front reverses the order, so the last int added comes first.
        EXPECT_EQ(items(list).front(), &data.back());
    }
    EXPECT_EQ(memoryTagCounters("LinkList").liveBytes, before.liveBytes);
}

TEST(IodLinkList, IteratorsAreParkedInThreeSlots) {
    IodLinkList list(false, 0);
    BiDirectionalIterator* its[4];
    for (auto& it : its) it = list.createIterator();
    EXPECT_FALSE(list.allIteratorsAccountedFor());
    // Three of the four fill the parking slots and the fourth is not kept, so its[3] must not be
    // used from here on.
    for (auto& it : its) list.destroyIterator(it);
    EXPECT_TRUE(list.allIteratorsAccountedFor());
    EXPECT_EQ(list.getNumberOfParkedIterators(), 3);
    // The next three creations reuse the parked ones, in the order they were parked.
    EXPECT_EQ(list.createIterator(), its[0]);
    EXPECT_EQ(list.createIterator(), its[1]);
    EXPECT_EQ(list.createIterator(), its[2]);
    EXPECT_EQ(list.getNumberOfParkedIterators(), 0);
    for (int i = 0; i < 3; ++i) list.destroyIterator(its[i]);
}

TEST(IodLinkList, OperationsAtIterators) {
    IodLinkList list(false, 4);
    int a = 1, b = 2, c = 3;
    BiDirectionalIterator* it = list.createIterator();
    // The iterator has not been rewound and so stands on no element; a null iterator gives the
    // same code.
    EXPECT_EQ(list.addBeforeIteratorPos(it, &a).code(), 0x49090001u);
    EXPECT_EQ(list.addAfterIteratorPos(nullptr, &a).code(), 0x49090001u);
    EXPECT_FALSE(list.removeIteratorPosElement(it));
    list.addToBackOfList(&b);
    list.rewindIterator(it);
    // Neither insertion moves the iterator off b, which is how a ends up before b and c after it.
    EXPECT_EQ(list.addBeforeIteratorPos(it, &a).code(), 0x81090002u);
    EXPECT_TRUE(list.addAfterIteratorPos(it, &c).success(1));
    EXPECT_EQ(items(list), (std::vector<void*>{&a, &b, &c}));
    EXPECT_TRUE(list.removeIteratorPosElement(it));  // b goes; the iterator moves on to c
    EXPECT_EQ(it->get(), &c);
    // c was the last element, so there is no next one to move on to.
    EXPECT_TRUE(list.removeIteratorPosElement(it));
    EXPECT_FALSE(it->isValid());
    list.fastforwardIterator(it);
    EXPECT_EQ(it->get(), &a);
    // A negative step count is refused and leaves the iterator on a, as the zero step after it
    // confirms.
    EXPECT_FALSE(it->moveBackward(-1));
    EXPECT_TRUE(it->moveForward(0));
    // Stepping back off the first element still returns true, so the result does not tell whether
    // an element was reached; isValid() does.
    EXPECT_TRUE(it->moveBackward(1));
    EXPECT_FALSE(it->isValid());
    list.destroyIterator(it);
    EXPECT_EQ(list.getNumElements(), 1);
}

TEST(IodLinkList, CopyHoldsTheSamePointersAndNeverFreesThem) {
    const MemoryCounters before = memoryTotalCounters();
    // Made with new so that it can be deleted before the final counter check.
    IodLinkList* owner = new IodLinkList(true, 4);
    // The list holds the only pointers to these blocks, so deleting it is what frees them.
    for (int i = 0; i < 6; ++i) owner->addToBackOfList(mallocx(8));
    {
        // The copy does not inherit ownership: its own flag is false although the owner's is true.
        IodLinkList copy(*owner);
        EXPECT_FALSE(copy.isMemoryFreed());
        EXPECT_EQ(items(copy), items(*owner));
        copy.removeAllElements();  // must not free the owner's data
        IodLinkList assigned(false, 0);
        // assigned still holds all six pointers when its scope ends, so its destructor must leave
        // the data alone as well.
        assigned = *owner;
        EXPECT_EQ(items(assigned), items(*owner));
    }
    EXPECT_EQ(owner->getNumElements(), 6);
    delete owner;
    EXPECT_EQ(memoryTotalCounters().liveBytes, before.liveBytes);
}

// Insertions from several threads at once, with node blocks, lose nothing.
TEST(IodLinkList, ConcurrentAddsAndRemovals) {
    IodLinkList list(false, 16);
    const int perThread = 5000;
    std::vector<int> data(4 * perThread);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < perThread; ++i) {
                int* d = &data[static_cast<size_t>(t * perThread + i)];
                if (i % 2)
                    list.addToBackOfList(d);
                else
                    list.addToFrontOfList(d);
                // Removes the element just added on every fifth round, 1000 times per thread.
                if (i % 5 == 4) list.removeElement(d);
                // Taking and returning an iterator on each round makes the threads compete for the
                // shared parking slots.
                BiDirectionalIterator* it = list.createIterator();
                list.destroyIterator(it);
            }
        });
    for (auto& t : threads) t.join();
    // 20000 added less 4000 removed leaves 16000.
    EXPECT_EQ(list.getNumElements(), 4 * perThread - 4 * (perThread / 5));
    EXPECT_EQ(static_cast<int>(items(list).size()), list.getNumElements());
    EXPECT_TRUE(list.allIteratorsAccountedFor());
}

// Walking the list while other threads add to both ends is safe: every walk sees whole nodes
// only, each element at most once, and the last walk sees them all. (Checked for data races under
// ThreadSanitizer.)
TEST(IodLinkList, WalkingWhileOtherThreadsAdd) {
    IodLinkList list(false, 8);
    const int perThread = 3000;
    std::vector<int> data(2 * perThread);
    std::atomic<bool> adding{true};
    // Set by the walker as it starts; the adders spin on it.
    std::atomic<bool> walking{false};
    std::vector<std::thread> adders;
    for (int t = 0; t < 2; ++t)
        adders.emplace_back([&, t] {
            while (!walking) std::this_thread::yield();  // every add happens during the walks
            for (int i = 0; i < perThread; ++i) {
                int* d = &data[static_cast<size_t>(t * perThread + i)];
                if (t == 0)
                    list.addToBackOfList(d);
                else
                    list.addToFrontOfList(d);
            }
        });
    auto walk = [&] {
        // Fresh for each walk, so an element may appear in many walks but just once within one.
        std::vector<char> seen(data.size(), 0);
        int walked = 0;
        BiDirectionalIterator* it = list.createIterator();
        for (list.rewindIterator(it); it->isValid(); it->moveForward(1)) {
            const int* d = static_cast<int*>(it->get());
            const ptrdiff_t index = d - data.data();
            EXPECT_TRUE(index >= 0 && index < static_cast<ptrdiff_t>(data.size()));
            // Leaves the loop, as the index would otherwise reach outside seen.
            if (index < 0 || index >= static_cast<ptrdiff_t>(data.size())) break;
            EXPECT_EQ(seen[static_cast<size_t>(index)], 0);
            seen[static_cast<size_t>(index)] = 1;
            ++walked;
        }
        list.destroyIterator(it);
        return walked;
    };
    std::thread walker([&] {
        walking = true;
        while (adding) {
            const int walked = walk();
            // The count is read after the walk and the list only grows, so it cannot be smaller
            // than the number walked.
            EXPECT_LE(walked, list.getNumElements());
        }
    });
    for (auto& t : adders) t.join();
    // Cleared only after both adders have joined, so the walker keeps walking until the last
    // insertion.
    adding = false;
    walker.join();
    // Runs after every thread has joined, so nothing can be missed: all 6000 elements must be
    // there.
    EXPECT_EQ(walk(), 2 * perThread);
    EXPECT_EQ(list.getNumElements(), 2 * perThread);
    EXPECT_TRUE(list.allIteratorsAccountedFor());
}

}  // namespace

namespace {

// Reaches the protected node operations to check their failure codes.
class ProbedIodLinkList : public IodLinkList {
public:
    ProbedIodLinkList() : IodLinkList(false, 4) {}
    VexResult insertNothing() { return insertNodeBefore(nullptr, nullptr); }
    // Takes away the source of nodes while the list lives on, so that a later insertion has to
    // fail.
    void dropNodeSupply() { releaseNodeSupply(); }
};

TEST(IodLinkList, FailureCodesOfTheNodeSupply) {
    ProbedIodLinkList list;
    EXPECT_EQ(list.insertNothing().code(), 0x41090003u);
    list.dropNodeSupply();
    int x = 0;
    // Kept in a variable so that both checks look at one attempt instead of adding twice.
    const VexResult result = list.addToBackOfList(&x);
    EXPECT_TRUE(result.fail(1));
    EXPECT_EQ(result.code(), 0x43090003u);
    // A failed insertion must not be counted.
    EXPECT_EQ(list.getNumElements(), 0);
}

}  // namespace
