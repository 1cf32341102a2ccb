/*
 * Exercises a doubly linked list, a stack and a queue, mostly storing the caller's pointers and in
 * two cases copies. The fixture gives a test a fresh list and, at teardown, checks that its
 * iterators went back before shutting the list down. Elements are mostly addresses of the
 * fixture's integers, so the checks compare pointers, not the values behind them. An iterator is
 * created by its container, placed with rewind or fastforward, moved while valid, then destroyed
 * through the same container. Memory checks compare counter snapshots, so they depend on
 * differences and not on absolute values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Containers/LinkedList.h"
#include "Platform/Memory.h"

namespace {

// Exposes the ends of the list for the checks that need them.
class ProbedList : public LinkedList {
public:
    LinkedListNode* headNode() const { return head; }
    LinkedListNode* tailNode() const { return tail; }
};

class LinkedListTest : public ::testing::Test {
protected:
    void SetUp() override { list.initialize(2, 2, Container::GROW_BY_INCREMENT); }
    void TearDown() override {
        EXPECT_TRUE(list.allIteratorsAccountedFor());
        list.shutdown();
    }
    // Creates and destroys its own iterator, so the iterator accounting is left as it was found.
    // An empty list gives an empty vector, since the iterator is not valid after positioning.
    std::vector<int*> walk(bool backwards = false) {
        std::vector<int*> out;
        BiDirectionalIterator* it = list.createBiDirectionalIterator();
        if (backwards) {
            for (list.fastforwardIterator(it); it->isValid(); it->moveBackward(1))
                out.push_back(static_cast<int*>(it->get()));
        } else {
            for (list.rewindIterator(it); it->isValid(); it->moveForward(1)) out.push_back(static_cast<int*>(it->get()));
        }
        list.destroyIterator(it);
        return out;
    }
    // Checks the links both ways against the count.
    void expectConsistent() {
        auto forward = walk(), backward = walk(true);
        EXPECT_EQ(static_cast<int>(forward.size()), list.getNumberOfElements());
        // A wrong previous link can leave the forward order intact, so the backward walk is turned
        // round and must match element by element.
        std::vector<int*> reversed(backward.rbegin(), backward.rend());
        EXPECT_EQ(forward, reversed);
    }
    ProbedList list;
    int e[5] = {1, 2, 3, 4, 5};
};

TEST_F(LinkedListTest, EmptyList) {
    EXPECT_TRUE(list.removeAllElements());
    EXPECT_EQ(list.getNumberOfElements(), 0);
    BiDirectionalIterator* it = list.createBiDirectionalIterator();
    list.rewindIterator(it);
    EXPECT_FALSE(it->isValid());
    EXPECT_FALSE(list.removeIteratorPosElement(it));
    list.destroyIterator(it);
    EXPECT_FALSE(list.removeElement(&e[0]));
}

TEST_F(LinkedListTest, AddsAtBothEndsAndAtIterators) {
    list.addToBackOfList(&e[2]);
    list.addToFrontOfList(&e[0]);
    list.addToBackOfList(&e[4]);
    BiDirectionalIterator* it = list.createBiDirectionalIterator();
    list.rewindIterator(it);
    EXPECT_EQ(list.addAfterIteratorPos(it, &e[1]).code(), 0x81090002u);
    EXPECT_EQ(it->get(), &e[0]);  // the iterator stays on its node
    // Steps from e[0] over the new e[1] to e[2], which works only if the inserted node is linked
    // in.
    it->moveForward(2);
    EXPECT_TRUE(list.addBeforeIteratorPos(it, &e[3]).success(1));
    EXPECT_EQ(it->get(), &e[2]);
    list.fastforwardIterator(it);
    list.addAfterIteratorPos(it, &e[0]);  // after the tail: becomes the tail
    list.destroyIterator(it);
    // The order grows as 0 2 4, then 0 1 2 4, then 0 1 3 2 4, and last 0 again at the end; one
    // pointer may be stored twice.
    EXPECT_EQ(walk(), (std::vector<int*>{&e[0], &e[1], &e[3], &e[2], &e[4], &e[0]}));
    EXPECT_EQ(list.getBackElement(), &e[0]);
    expectConsistent();
}

TEST_F(LinkedListTest, OperationsAtAnIteratorNotOnANodeChangeNothing) {
    list.addToBackOfList(&e[0]);
    BiDirectionalIterator* it = list.createBiDirectionalIterator();  // not rewound
    EXPECT_EQ(it->get(), nullptr);
    EXPECT_FALSE(it->isValid());
    // An iterator that was not placed and a null one give the same failure code, and neither
    // insert adds a node.
    EXPECT_EQ(list.addBeforeIteratorPos(it, &e[1]).code(), 0x49090001u);
    EXPECT_TRUE(list.addAfterIteratorPos(it, &e[1]).fail(1));
    EXPECT_FALSE(list.removeIteratorPosElement(it));
    EXPECT_EQ(list.addBeforeIteratorPos(nullptr, &e[1]).code(), 0x49090001u);
    EXPECT_FALSE(list.removeIteratorPosElement(nullptr));
    list.destroyIterator(it);
    EXPECT_EQ(list.getNumberOfElements(), 1);
}

TEST_F(LinkedListTest, RemovingTheLastNodeUnderAnIterator) {
    for (int& x : e) list.addToBackOfList(&x);
    BiDirectionalIterator* it = list.createBiDirectionalIterator();
    list.fastforwardIterator(it);
    LinkedListNode* previous = list.tailNode()->previous;
    // Removal moves the iterator to the following node. The tail has none, so the iterator ends up
    // off the list while the node before becomes the tail.
    EXPECT_TRUE(list.removeIteratorPosElement(it));
    EXPECT_FALSE(it->isValid());
    EXPECT_EQ(list.tailNode(), previous);
    // Removing the head under an iterator leaves it on the new head.
    list.rewindIterator(it);
    EXPECT_TRUE(list.removeIteratorPosElement(it));
    EXPECT_EQ(it->get(), &e[1]);
    // The new head must not keep a link to the removed node, or a backward walk would run into it.
    EXPECT_EQ(list.headNode()->previous, nullptr);
    list.destroyIterator(it);
    EXPECT_EQ(walk(), (std::vector<int*>{&e[1], &e[2], &e[3]}));
    expectConsistent();
}

TEST_F(LinkedListTest, RemoveElementFindsTheFirstMatch) {
    list.addToBackOfList(&e[0]);
    list.addToBackOfList(&e[1]);
    list.addToBackOfList(&e[0]);
    // The search runs from the front and drops one match per call: 0 1 0 becomes 1 0, then 1, and
    // the third call finds nothing.
    EXPECT_TRUE(list.removeElement(&e[0]));
    EXPECT_EQ(walk(), (std::vector<int*>{&e[1], &e[0]}));
    EXPECT_TRUE(list.removeElement(&e[0]));
    EXPECT_FALSE(list.removeElement(&e[0]));
    expectConsistent();
}

TEST_F(LinkedListTest, IteratorMovesAndTheirReturns) {
    for (int i = 0; i < 3; ++i) list.addToBackOfList(&e[i]);
    BiDirectionalIterator* it = list.createBiDirectionalIterator();
    list.rewindIterator(it);
    it->moveForward(1);  // the last-but-one node
    // True means that each step had a node to leave, not that the iterator ended on one: from e[1]
    // the first step reaches e[2] and the second leaves the list.
    EXPECT_TRUE(it->moveForward(2));
    EXPECT_FALSE(it->isValid());
    EXPECT_FALSE(it->moveForward(1));
    list.rewindIterator(it);
    EXPECT_TRUE(it->moveForward(-1));  // a list iterator treats n <= 0 as no move
    // For a count that moves nothing, backward returns false where forward returns true, so the
    // return value does not tell whether the iterator moved.
    EXPECT_FALSE(it->moveBackward(-1));
    EXPECT_EQ(it->get(), &e[0]);
    EXPECT_FALSE(it->moveBackward(2));  // one step off the front, then none to take
    list.destroyIterator(it);
}

TEST_F(LinkedListTest, TwoIteratorsAtOnce) {
    list.addToBackOfList(&e[0]);
    const MemoryCounters before = memoryTagCounters("LinkedList");
    BiDirectionalIterator* first = list.createBiDirectionalIterator();
    BiDirectionalIterator* second = list.createBiDirectionalIterator();
    EXPECT_NE(first, second);
    // The cached iterator and one more, both from the allocator under the list's file name.
    EXPECT_EQ(memoryTagCounters("LinkedList").allocations - before.allocations, 2u);
    // The second iterator is the extra one and is freed at once; the first is the cached one,
    // which the list keeps for the next create.
    list.destroyIterator(second);
    EXPECT_EQ(memoryTagCounters("LinkedList").frees - before.frees, 1u);
    EXPECT_FALSE(list.allIteratorsAccountedFor());
    list.destroyIterator(first);
    EXPECT_TRUE(list.allIteratorsAccountedFor());
    // The usual create, walk, destroy cycle allocates nothing more.
    const MemoryCounters settled = memoryTotalCounters();
    for (int i = 0; i < 3; ++i) walk();
    EXPECT_EQ(memoryTotalCounters().allocations, settled.allocations);
}

TEST(LinkedList, CopiedElementsAreSearchedByTheirCopysAddress) {
    LinkedList list;
    list.initializeCopyElements(sizeof(int), 2, 2, Container::GROW_BY_INCREMENT);
    int source = 3;
    list.addToBackOfList(&source);
    // Matching is by address, not by content: the copy also holds 3, but it lives in the node, so
    // the caller's address finds nothing.
    EXPECT_FALSE(list.removeElement(&source));
    void* copy = list.getFrontElement();
    EXPECT_NE(copy, &source);
    EXPECT_TRUE(list.removeElement(copy));
    list.shutdown();
}

TEST(LinkedList, ListsShareACallersManager) {
    ElementNodeManager shared;
    shared.initialize(ElementNodeManager::LIST_NODES, 4, 4, Container::GROW_BY_INCREMENT);
    LinkedList a, b;
    a.initialize(&shared);
    b.initialize(&shared);
    EXPECT_EQ(shared.getNumberOfSubscribers(), 2);
    int x = 1, y = 2;
    for (int i = 0; i < 10; ++i) {
        a.addToBackOfList(&x);
        b.addToFrontOfList(&y);
    }
    EXPECT_EQ(a.getNumberOfElements(), 10);
    EXPECT_EQ(b.getFrontElement(), &y);
    a.shutdown();
    EXPECT_EQ(shared.getNumberOfSubscribers(), 1);
    // The shared pool lives on for the other list.
    b.addToBackOfList(&x);
    EXPECT_EQ(b.getNumberOfElements(), 11);
    // The lists go first, since their nodes belong to the manager's pool.
    b.shutdown();
    shared.shutdown();
}

TEST(LinkedList, ShutdownAndInitializeAgain) {
    LinkedList list;
    const MemoryCounters before = memoryTotalCounters();
    int x = 1;
    for (int round = 0; round < 2; ++round) {
        list.initialize(1, 1, Container::GROW_TO_FIT);
        for (int i = 0; i < 20; ++i) list.addToBackOfList(&x);
        // The list holds on to its cached iterator after destroyIterator, so the memory check at
        // the end also covers its release by shutdown.
        ForwardIterator* it = list.createIterator();
        list.destroyIterator(it);
        list.shutdown();
        EXPECT_EQ(list.getNumberOfElements(), 0);
    }
    EXPECT_EQ(memoryTotalCounters().liveBytes, before.liveBytes);
}

TEST(Stack, LastInFirstOut) {
    Stack stack;
    stack.initialize(2, 2, Container::GROW_BY_INCREMENT);
    int e1 = 1, e2 = 2, e3 = 3;
    EXPECT_EQ(stack.pop(), nullptr);
    EXPECT_EQ(stack.read(), nullptr);
    stack.push(&e1);
    stack.push(&e2);
    stack.push(&e3);
    EXPECT_EQ(stack.read(), &e3);
    std::vector<void*> walked;
    ForwardIterator* it = stack.createIterator();
    for (stack.rewindIterator(it); it->isValid(); it->moveForward(1)) walked.push_back(it->get());
    stack.destroyIterator(it);
    EXPECT_EQ(walked, (std::vector<void*>{&e3, &e2, &e1}));
    EXPECT_EQ(stack.pop(), &e3);
    EXPECT_EQ(stack.pop(), &e2);
    EXPECT_EQ(stack.pop(), &e1);
    EXPECT_EQ(stack.pop(), nullptr);
    EXPECT_EQ(stack.getNumberOfElements(), 0);
    stack.shutdown();
}

TEST(Stack, CopiedElementsAreReadBeforeTheNextPush) {
    Stack stack;
    stack.initializeCopyElements(sizeof(double), 1, 1, Container::GROW_BY_INCREMENT);
    for (double d : {1.5, 2.5}) stack.push(&d);
    // The popped address lies in a node that has been given back, and the next push may reuse it,
    // so the value is read at once.
    EXPECT_EQ(*static_cast<double*>(stack.pop()), 2.5);
    EXPECT_EQ(*static_cast<double*>(stack.read()), 1.5);
    stack.shutdown();
}

TEST(Queue, FirstInFirstOut) {
    Queue queue;
    queue.initialize(2, 2, Container::GROW_BY_TWICE_CAPACITY);
    int e1 = 1, e2 = 2, e3 = 3;
    EXPECT_EQ(queue.get(), nullptr);
    queue.put(&e1);
    queue.put(&e2);
    queue.put(&e3);
    EXPECT_EQ(queue.read(), &e1);
    EXPECT_EQ(queue.get(), &e1);
    EXPECT_EQ(queue.get(), &e2);
    // Put in while e3 is still waiting, so it must come out behind it.
    queue.put(&e1);
    EXPECT_EQ(queue.get(), &e3);
    EXPECT_EQ(queue.get(), &e1);
    EXPECT_EQ(queue.get(), nullptr);
    queue.shutdown();
}

}  // namespace
