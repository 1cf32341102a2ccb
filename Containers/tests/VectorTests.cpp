/*
 * Checks the two Vector kinds, ReallocVector and PoolVector, against the same expectations, so
 * most suites take the style as a parameter and work through the Vector interface. Elements are
 * plain ints whose starting value equals their index, which makes each expected list show what
 * moved where. Each vector goes through initialize, use and shutdown, and those made by
 * createVector or clone then go to deleteVector. The later PoolVector tests look at the blocks
 * directly, and the last one at the memory counters.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "Containers/Vectors.h"
#include "Platform/Memory.h"

namespace {

// Reads by index, while iterate below reads through an iterator; a test that compares both proves
// that the two ways of reaching the elements agree. The cast requires a vector initialized with
// sizeof(int).
std::vector<int> contents(Vector& v) {
    std::vector<int> out;
    for (int i = 0; i < v.getNumberOfElements(); ++i) out.push_back(*static_cast<int*>(v.getElement(i)));
    return out;
}

std::vector<int> iterate(Vector& v) {
    std::vector<int> out;
    BiDirectionalIterator* it = v.createBiDirectionalIterator();
    // The rewind is required: a newly created iterator is not valid, so without it the loop would
    // end at once and return an empty list.
    for (v.rewindIterator(it); it->isValid(); it->moveForward(1)) out.push_back(*static_cast<int*>(it->get()));
    v.destroyIterator(it);
    return out;
}

// The vector starts with `capacity` and `increment`; ensureCapacity(request) must then leave
// exactly `expectedCapacity`.
struct GrowthCase {
    Container::GrowthStyle style;
    int increment;
    int capacity;
    int request;
    int expectedCapacity;
};

class VectorGrowth : public ::testing::TestWithParam<std::tuple<Vector::VectorStyle, GrowthCase>> {};

TEST_P(VectorGrowth, EnsureCapacityAddsWhatTheStyleSays) {
    const auto [kind, c] = GetParam();
    Vector* v = Vector::createVector(kind);
    v->initialize(sizeof(int), c.capacity, c.increment, c.style);
    v->ensureCapacity(c.request);
    // getCapacity is reached through the concrete class, so the cast has to follow the style given
    // to createVector; casting to the other class would be undefined behaviour.
    EXPECT_EQ(kind == Vector::POOL_VECTOR ? static_cast<PoolVector*>(v)->getCapacity()
                                          : static_cast<ReallocVector*>(v)->getCapacity(),
              c.expectedCapacity);
    // Filling the new room must stay inside the storage (checked under AddressSanitizer).
    for (int i = 0; i < c.expectedCapacity; ++i) v->addElement(&i);
    EXPECT_EQ(v->getNumberOfElements(), c.expectedCapacity);
    v->shutdown();
    Vector::deleteVector(v);
}

// Two styles times eight cases give 16 runs. GROW_BY_TWICE_CAPACITY is expected to add twice the
// increment: 10 + 2 * 10 = 30, while 5 + 2 * 0 falls short of 7, so the request wins. The request
// also wins over 0 + 10 for 11 and over 2 + 10 for 25. The unlisted style 7 grows just to the
// request, 6 and not 5 + 4, and a request below the capacity changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Styles, VectorGrowth,
    ::testing::Combine(::testing::Values(Vector::REALLOC_VECTOR, Vector::POOL_VECTOR),
                       ::testing::Values(GrowthCase{Container::GROW_BY_INCREMENT, 10, 10, 11, 20},
                                         GrowthCase{Container::GROW_BY_TWICE_CAPACITY, 10, 10, 11, 30},
                                         GrowthCase{Container::GROW_TO_FIT, 10, 10, 11, 11},
                                         GrowthCase{Container::GROW_BY_INCREMENT, 0, 10, 11, 11},
                                         GrowthCase{Container::GROW_BY_INCREMENT, 2, 10, 25, 25},
                                         GrowthCase{Container::GROW_BY_TWICE_CAPACITY, 5, 0, 7, 7},
                                         GrowthCase{Container::GrowthStyle(7), 5, 4, 6, 6},
                                         GrowthCase{Container::GROW_BY_INCREMENT, 10, 10, 5, 10})));

class VectorKinds : public ::testing::TestWithParam<Vector::VectorStyle> {
protected:
    // Capacity and increment of 2 are small on purpose of the block tests: five elements already
    // spread over three pool blocks, as 2 + 2 + 1.
    void SetUp() override {
        v = Vector::createVector(GetParam());
        v->initialize(sizeof(int), 2, 2, Container::GROW_BY_INCREMENT);
    }
    void TearDown() override {
        v->shutdown();
        Vector::deleteVector(v);
    }
    // Adds 0 to n - 1 and expects each returned index to equal the value, so it only fits an empty
    // vector.
    void fill(int n) {
        for (int i = 0; i < n; ++i) EXPECT_EQ(v->addElement(&i), i);
    }
    Vector* v = nullptr;
};

TEST_P(VectorKinds, RemoveElementUnorderedMovesTheLastIntoTheGap) {
    fill(4);
    // From {0, 1, 2, 3} the last element, 3, takes slot 1 and nothing else moves, so the order is
    // lost but no shifting is needed.
    v->removeElement(1, false);
    EXPECT_EQ(contents(*v), (std::vector<int>{0, 3, 2}));
}

TEST_P(VectorKinds, RemoveElementOrderedShiftsAcrossBlockBorders) {
    fill(5);
    // In a pool the elements lie as [0 1] [2 3] [4]. Closing the gap at index 1 pulls 2 into the
    // first block and 4 into the second.
    v->removeElement(1, true);
    EXPECT_EQ(contents(*v), (std::vector<int>{0, 2, 3, 4}));
    EXPECT_EQ(iterate(*v), (std::vector<int>{0, 2, 3, 4}));
    v->removeElement(3, true);  // the last one
    EXPECT_EQ(contents(*v), (std::vector<int>{0, 2, 3}));
    // Room freed at the end is used again by the next addition.
    int seven = 7;
    EXPECT_EQ(v->addElement(&seven), 3);
    EXPECT_EQ(contents(*v), (std::vector<int>{0, 2, 3, 7}));
}

TEST_P(VectorKinds, FillToCapacityReturnsTheOldCount) {
    v->ensureCapacity(10);
    fill(4);
    // The growth step gives only 2 + 2 = 4, so the capacity becomes the requested 10. The call
    // raises the count from 4 to 10 and returns 4, the index of the first element it added.
    EXPECT_EQ(v->fillToCapacity(), 4);
    EXPECT_EQ(v->getNumberOfElements(), 10);
}

TEST_P(VectorKinds, IteratorIsNotValidUntilRewoundAndNotOnAnEmptyVector) {
    BiDirectionalIterator* it = v->createBiDirectionalIterator();
    EXPECT_FALSE(it->isValid());
    EXPECT_EQ(it->get(), nullptr);
    // Rewinding an empty vector has no element to stand on, so the iterator stays invalid.
    v->rewindIterator(it);
    EXPECT_FALSE(it->isValid());
    v->destroyIterator(it);
    EXPECT_TRUE(v->allIteratorsAccountedFor());
}

TEST_P(VectorKinds, IteratorWalksBothWaysAndRemovesInPlace) {
    fill(5);
    BiDirectionalIterator* it = v->createBiDirectionalIterator();
    v->rewindIterator(it);
    EXPECT_TRUE(it->moveForward(4));
    EXPECT_EQ(*static_cast<int*>(it->get()), 4);
    EXPECT_TRUE(it->moveBackward(2));
    EXPECT_EQ(v->getIteratorPosition(it), 2);
    // Removing under the iterator leaves it on the element that followed.
    v->removeIteratorPosElement(it, true);
    // An assertion that ends the test here, because get() returns null on an invalid iterator and
    // the next line dereferences it.
    ASSERT_TRUE(it->isValid());
    EXPECT_EQ(*static_cast<int*>(it->get()), 3);
    EXPECT_TRUE(it->moveForward(1));
    EXPECT_EQ(*static_cast<int*>(it->get()), 4);
    // Stepping from the last element to just past the end still counts as a successful move; only
    // a further step from there returns false. positionIterator then makes the same iterator
    // usable again.
    EXPECT_TRUE(it->moveForward(1));
    EXPECT_FALSE(it->isValid());
    EXPECT_FALSE(it->moveForward(1));
    v->positionIterator(it, 0);
    EXPECT_EQ(*static_cast<int*>(it->get()), 0);
    v->destroyIterator(it);
    EXPECT_EQ(contents(*v), (std::vector<int>{0, 1, 3, 4}));
}

TEST_P(VectorKinds, RemovingEveryElementThroughTheIteratorVisitsEachOnce) {
    fill(6);
    std::vector<int> seen;
    BiDirectionalIterator* it = v->createBiDirectionalIterator();
    // The loop has no step of its own: an unordered removal puts the last element under the
    // iterator. With 0 to 5 stored it sees 0, 5, 4, 3, 2, 1, and removing the final element leaves
    // it invalid, which ends the loop. Moving forward as well would skip elements.
    for (v->rewindIterator(it); it->isValid();) {
        seen.push_back(*static_cast<int*>(it->get()));
        v->removeIteratorPosElement(it, false);
    }
    v->destroyIterator(it);
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(v->getNumberOfElements(), 0);
}

TEST_P(VectorKinds, TwoIteratorsAtOnceAreBothAccountedFor) {
    fill(3);
    BiDirectionalIterator* a = v->createBiDirectionalIterator();
    BiDirectionalIterator* b = v->createBiDirectionalIterator();
    EXPECT_NE(a, b);
    v->destroyIterator(a);
    // Giving back one of two iterators is not enough; the answer turns true only when both have
    // returned.
    EXPECT_FALSE(v->allIteratorsAccountedFor());
    v->destroyIterator(b);
    EXPECT_TRUE(v->allIteratorsAccountedFor());
    // The cached iterator comes back first.
    EXPECT_EQ(v->createBiDirectionalIterator(), a);
    // The call above handed `a` out again, so it has to be given back a second time.
    v->destroyIterator(a);
}

TEST_P(VectorKinds, CloneCopiesTheElements) {
    fill(5);
    Vector* copy = v->clone();
    int changed = 99;
    // Changing the original after cloning shows that the copy has storage of its own: its element
    // 0 must still be 0, not 99.
    v->setElement(0, &changed);
    EXPECT_EQ(contents(*copy), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(iterate(*copy), (std::vector<int>{0, 1, 2, 3, 4}));
    // TearDown only handles `v`, so the test itself must shut down and delete the clone.
    copy->shutdown();
    Vector::deleteVector(copy);
}

TEST_P(VectorKinds, TruncateAndCompactKeepTheHeldElements) {
    fill(5);  // capacity 6 in blocks of 2
    // Three elements end in the middle of the second block of 2, so the next addition must
    // continue at index 3 without leaving a gap.
    v->truncate(3);
    EXPECT_EQ(contents(*v), (std::vector<int>{0, 1, 2}));
    int nine = 9;
    EXPECT_EQ(v->addElement(&nine), 3);
    EXPECT_EQ(contents(*v), (std::vector<int>{0, 1, 2, 9}));
    v->compact();
    EXPECT_EQ(contents(*v), (std::vector<int>{0, 1, 2, 9}));
    EXPECT_EQ(v->addElement(&nine), 4);
    EXPECT_EQ(iterate(*v), (std::vector<int>{0, 1, 2, 9, 9}));
    // Cutting down to nothing must leave a vector that can still grow, with the next element at
    // index 0.
    v->truncate(0);
    EXPECT_EQ(v->getNumberOfElements(), 0);
    EXPECT_EQ(v->addElement(&nine), 0);
    EXPECT_EQ(contents(*v), (std::vector<int>{9}));
}

TEST_P(VectorKinds, RemoveAllElementsKeepsTheStorage) {
    fill(5);
    v->removeAllElements();
    EXPECT_EQ(v->getNumberOfElements(), 0);
    // The second fill also checks that indices start again at 0, since it expects addElement to
    // return 0 to 4.
    fill(5);
    EXPECT_EQ(contents(*v), (std::vector<int>{0, 1, 2, 3, 4}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, VectorKinds, ::testing::Values(Vector::REALLOC_VECTOR, Vector::POOL_VECTOR));

TEST(Vector, CreateVectorPicksTheKindByStyle) {
    // Style 1 must give a PoolVector; 0 and the unlisted value 7 must give something else.
    for (int style : {0, 1, 7}) {
        Vector* v = Vector::createVector(Vector::VectorStyle(style));
        v->initialize(4, 1, 1, Container::GROW_BY_INCREMENT);
        // Only a PoolVector keeps element addresses while it grows.
        int x = 1;
        v->addElement(&x);
        void* first = v->getElement(0);
        // Starting from room for one element, these additions force growth many times over.
        for (int i = 0; i < 100; ++i) v->addElement(&x);
        // For the other styles nothing is claimed about the address, since a reallocation may or
        // may not move the storage.
        if (style == 1) {
            EXPECT_EQ(v->getElement(0), first);
        }
        EXPECT_EQ(dynamic_cast<PoolVector*>(v) != nullptr, style == 1) << style;
        v->shutdown();
        Vector::deleteVector(v);
    }
}

TEST(PoolVector, GrowsInBlocksAndKeepsAddresses) {
    PoolVector v;
    v.initialize(sizeof(int), 2, 2, Container::GROW_BY_INCREMENT);
    int x = 0;
    v.addElement(&x);
    void* first = v.getElement(0);
    for (x = 1; x < 5; ++x) v.addElement(&x);
    EXPECT_EQ(v.getElement(0), first);
    // Five elements need three blocks of 2. This must hold before the blocks are read below, so a
    // failure stops the test.
    ASSERT_EQ(v.getNumberOfBlocks(), 3);
    for (int b = 0; b < 3; ++b) EXPECT_EQ(v.getBlock(b)->capacity, 2);
    EXPECT_EQ(v.getBlock(2)->used, 1);
    // Three blocks of 2 cover indices 0 to 5, which makes 6 the first index outside them.
    EXPECT_EQ(v.getElement(6), nullptr);  // beyond every block
    v.shutdown();
}

TEST(PoolVector, AddElementsTakesTheCurrentBlocksRoomFirst) {
    PoolVector v;
    v.initialize(sizeof(int), 2, 2, Container::GROW_BY_INCREMENT);
    int x = 0;
    v.addElement(&x);
    // Returns the old count, 1. One of the three elements fills the free slot in block 0 and the
    // other two need a new block, giving 2 + 2.
    EXPECT_EQ(v.addElements(3), 1);
    ASSERT_EQ(v.getNumberOfBlocks(), 2);
    EXPECT_EQ(v.getBlock(0)->used, 2);
    EXPECT_EQ(v.getBlock(1)->used, 2);
    EXPECT_EQ(v.getNumberOfElements(), 4);
    v.shutdown();
}

TEST(PoolVector, AfterRemoveAllElementsAddElementsRefillsBlocksInOrder) {
    PoolVector v;
    v.initialize(sizeof(int), 2, 2, Container::GROW_BY_INCREMENT);
    for (int i = 0; i < 6; ++i) v.addElement(&i);  // blocks of 2, 2 and 2
    ASSERT_EQ(v.getNumberOfBlocks(), 3);
    v.removeAllElements();
    // The three emptied blocks are still there, so five elements spread over them as 2 + 2 + 1.
    // Index 4 is then the first slot of block 2, as the storage comparison below checks.
    EXPECT_EQ(v.addElements(5), 0);
    EXPECT_EQ(v.getBlock(0)->used, 2);
    EXPECT_EQ(v.getBlock(1)->used, 2);
    EXPECT_EQ(v.getBlock(2)->used, 1);
    EXPECT_EQ(v.getCurrentBlock(), 2);
    EXPECT_EQ(v.getElement(4), v.getBlock(2)->storage);
    v.shutdown();
}

// A count that would take the vector past INT_MAX elements is refused whole: nothing is added,
// the old count comes back, and the vector goes on as before (the next element lands right after
// the stored ones, inside the storage).
struct HugeAddCase {
    int stored;
    int requested;
};

class VectorHugeAdd : public ::testing::TestWithParam<std::tuple<Vector::VectorStyle, HugeAddCase>> {};

TEST_P(VectorHugeAdd, IsRefusedAndTheVectorStaysUsable) {
    const auto [kind, c] = GetParam();
    Vector* v = Vector::createVector(kind);
    v->initialize(sizeof(int), 4, 4, Container::GROW_BY_INCREMENT);
    for (int i = 0; i < c.stored; ++i) v->addElement(&i);
    EXPECT_EQ(v->addElements(c.requested), c.stored);
    // A successful addElements returns the old count too, so the return value alone does not show
    // a refusal; the unchanged count does.
    EXPECT_EQ(v->getNumberOfElements(), c.stored);
    const int next = 99;
    EXPECT_EQ(v->addElement(&next), c.stored);
    EXPECT_EQ(*static_cast<int*>(v->getElement(c.stored)), next);
    std::vector<int> expected;
    for (int i = 0; i < c.stored; ++i) expected.push_back(i);
    expected.push_back(next);
    EXPECT_EQ(iterate(*v), expected);
    v->shutdown();
    Vector::deleteVector(v);
}

// 1 + INT_MAX and 3 + (INT_MAX - 2) both pass INT_MAX by one, and 2 + INT_MAX passes it by two, so
// no sum fits in an int.
INSTANTIATE_TEST_SUITE_P(Kinds, VectorHugeAdd,
                         ::testing::Combine(::testing::Values(Vector::REALLOC_VECTOR, Vector::POOL_VECTOR),
                                            ::testing::Values(HugeAddCase{1, INT_MAX}, HugeAddCase{3, INT_MAX - 2},
                                                              HugeAddCase{2, INT_MAX})));

TEST(ReallocVector, StorageIsCountedUnderItsOwnTag) {
    // Other code may hold memory under the same tag, so the test compares differences from this
    // reading: 16 elements of 8 bytes must add exactly 128.
    const MemoryCounters before = memoryTagCounters("ReallocVector");
    ReallocVector v;
    v.initialize(8, 16, 16, Container::GROW_BY_INCREMENT);
    EXPECT_EQ(memoryTagCounters("ReallocVector").liveBytes - before.liveBytes, 128);
    v.shutdown();
    EXPECT_EQ(memoryTagCounters("ReallocVector").liveBytes, before.liveBytes);
}

}  // namespace
