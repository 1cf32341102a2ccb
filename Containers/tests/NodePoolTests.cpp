/*
 * Checks the storage layers beneath the containers: a dispenser that cuts blocks into equal slots,
 * node managers that place an element, or a key and a value, inside such a slot, and a free list
 * that tracks blocks supplied by the caller. A manager takes its nodes from its dispenser. With
 * reference storage the node holds the caller's pointer; with copied storage it holds the bytes
 * themselves. The two allocators choose differently: the dispenser hands out the last returned
 * slot first, the free list the lowest free entry.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Containers/FreeList.h"
#include "Containers/NodeManagers.h"
#include "Containers/Vectors.h"

namespace {

TEST(DataDispenser, HandsOutTheLastSlotFirstThenGrows) {
    DataDispenser d;
    d.initialize(16, 3, 3, Container::GROW_BY_INCREMENT);
    const PoolVector* pool = d.getPool();
    ASSERT_EQ(pool->getNumberOfBlocks(), 1);
    char* storage = pool->getBlock(0)->storage;
    // Three 16-byte slots start at offsets 0, 16 and 32, and the free chain runs from the last to
    // the first.
    EXPECT_EQ(d.dispenseData(), storage + 32);
    EXPECT_EQ(d.dispenseData(), storage + 16);
    EXPECT_EQ(d.dispenseData(), storage);
    EXPECT_EQ(pool->getNumberOfBlocks(), 1);
    // The fourth request finds the chain empty and adds a block. The assertion that follows stops
    // the test before block 1 is read if none was added.
    void* fourth = d.dispenseData();
    ASSERT_EQ(pool->getNumberOfBlocks(), 2);
    // The new block is threaded the same way: its last slot comes out first.
    EXPECT_EQ(fourth, pool->getBlock(1)->storage + 32);
    d.shutdown();
}

TEST(DataDispenser, AReturnedNodeIsTheNextHandedOut) {
    DataDispenser d;
    d.initialize(8, 4, 4, Container::GROW_BY_INCREMENT);
    void* a = d.dispenseData();
    void* b = d.dispenseData();
    d.returnData(a);
    EXPECT_EQ(d.dispenseData(), a);
    EXPECT_NE(d.dispenseData(), b);
    d.shutdown();
}

TEST(DataDispenser, NodeSizeKeepsPointersAlignedAndAtLeastOneNode) {
    DataDispenser d;
    // The 6-byte request is rounded up to a multiple of the pointer size, 8 with 8-byte pointers,
    // and a first count of 0 must still yield nodes.
    d.initialize(6, 0, 1, Container::GROW_TO_FIT);
    EXPECT_EQ(d.getNodeSize() % static_cast<int>(sizeof(void*)), 0);
    EXPECT_GE(d.getNodeSize(), 6);
    std::vector<void*> nodes;
    for (int i = 0; i < 20; ++i) nodes.push_back(d.dispenseData());
    for (void* n : nodes) EXPECT_EQ(reinterpret_cast<uintptr_t>(n) % sizeof(void*), 0u);
    d.shutdown();
}

TEST(ElementNodeManager, CopySizeZeroIsReferenceStorage) {
    ElementNodeManager ref, zero;
    ref.initialize(ElementNodeManager::LIST_NODES, 2, 2, Container::GROW_BY_INCREMENT);
    zero.initializeCopyElements(ElementNodeManager::LIST_NODES, 0, 2, 2, Container::GROW_BY_INCREMENT);
    EXPECT_FALSE(zero.copiesElements());
    EXPECT_EQ(zero.getDispenser()->getNodeSize(), ref.getDispenser()->getNodeSize());
    int value = 5;
    void* node = zero.allocateNode();
    zero.setElement(node, &value);
    // A copy size of 0 stores the caller's pointer, so the same address comes back and not one
    // inside the node.
    EXPECT_EQ(zero.getElement(node), &value);
    zero.freeNode(node);
    ref.shutdown();
    zero.shutdown();
}

TEST(ElementNodeManager, CopiedElementsLiveInTheNode) {
    ElementNodeManager m;
    m.initializeCopyElements(ElementNodeManager::LIST_NODES, 6, 2, 2, Container::GROW_BY_INCREMENT);
    EXPECT_TRUE(m.copiesElements());
    // The element follows two links: at offset 16 with 8-byte pointers, which makes the node 24
    // bytes.
    EXPECT_EQ(m.getElementOffset(), static_cast<int>(2 * sizeof(void*)));
    // The 6-byte element takes an 8-byte slot.
    EXPECT_EQ(m.getDispenser()->getNodeSize(), static_cast<int>(2 * sizeof(void*)) + 8);
    char source[6] = {1, 2, 3, 4, 5, 6};
    void* node = m.allocateNode();
    m.setElement(node, source);
    // Changing the source now must not reach the node, whose first byte stays 1.
    source[0] = 9;
    EXPECT_EQ(m.getElement(node), static_cast<char*>(node) + m.getElementOffset());
    EXPECT_EQ(static_cast<char*>(m.getElement(node))[0], 1);
    EXPECT_TRUE(m.isManagerForType(ElementNodeManager::LIST_NODES));
    EXPECT_FALSE(m.isManagerForType(ElementNodeManager::PLAIN_NODES));
    m.shutdown();
}

TEST(KeyValueNodeManager, LayoutPerContainerType) {
    struct Case {
        KeyValueNodeManager::ContainerType type;
        // Bytes the container keeps in front of the key. The real offset may be larger because of
        // padding, so this is checked as a lower bound.
        int header;
    };
    const int pointer = sizeof(void*);
    for (const Case c : {Case{KeyValueNodeManager::TREE_NODES, 3 * pointer},
                         Case{KeyValueNodeManager::HASH_NODES, 4}, Case{KeyValueNodeManager::PLAIN_NODES, 0}}) {
        UniformKeySizeValueNodeManager m;
        m.initializeCopyKeysAndValues(c.type, 6, 4, 1, 1, Container::GROW_BY_INCREMENT);
        EXPECT_GE(m.getKeyOffset(), c.header);
        EXPECT_EQ(m.getKeyOffset() % 4, 0);
        EXPECT_GE(m.getValueOffset(), m.getKeyOffset() + 8);  // 6 bytes round up to 8
        // Reports the size asked for, not the 8 bytes the key takes up in the node.
        EXPECT_EQ(m.getKeySize(), 6);
        void* node = m.allocateNode();
        const char key[6] = {'a', 'b', 'c', 'd', 'e', 'f'};
        const int value = 42;
        m.setKey(node, key);
        m.setValue(node, &value);
        EXPECT_EQ(std::string(static_cast<char*>(m.getKey(node)), 6), "abcdef");
        EXPECT_EQ(*static_cast<int*>(m.getValue(node)), 42);
        m.freeNode(node);
        m.shutdown();
    }
}

TEST(KeyValueNodeManager, ReferenceSlotsHoldTheCallersPointers) {
    VariableKeySizeValueNodeManager m;
    m.initialize(KeyValueNodeManager::HASH_NODES, 1, 1, Container::GROW_BY_INCREMENT);
    int key = 1, value = 2;
    void* node = m.allocateNode();
    m.setKey(node, &key);
    m.setValue(node, &value);
    EXPECT_EQ(m.getKey(node), &key);
    EXPECT_EQ(m.getValue(node), &value);
    m.shutdown();
}

TEST(ContainerNodeManager, SubscribersAreCounted) {
    ElementNodeManager m;
    m.initialize(ElementNodeManager::PLAIN_NODES, 1, 1, Container::GROW_BY_INCREMENT);
    EXPECT_EQ(m.getNumberOfSubscribers(), 0);
    m.addSubscriber();
    m.addSubscriber();
    m.removeSubscriber();
    EXPECT_EQ(m.getNumberOfSubscribers(), 1);
    // The dispenser's count follows the manager's: two added and one removed leave 1 in both.
    EXPECT_EQ(m.getDispenser()->getNumberOfSubscribers(), 1);
    m.shutdown();
}

TEST(FreeList, AllocateAndReleaseOneBlock) {
    FreeList list;
    int block = 0;
    EXPECT_EQ(list.allocate(), nullptr);
    list.populate(&block);
    EXPECT_EQ(list.allocate(), &block);
    EXPECT_EQ(list.allocate(), nullptr);
    list.release(&block);
    EXPECT_EQ(list.getNumberOfFreeBlocks(), 1);
    // A second release of the same block, and one of a stranger, change nothing.
    list.release(&block);
    int stranger = 0;
    list.release(&stranger);
    EXPECT_EQ(list.getNumberOfFreeBlocks(), 1);
    // If the repeated release had added an entry, the second allocate below would return a block
    // instead of null.
    EXPECT_EQ(list.allocate(), &block);
    EXPECT_EQ(list.allocate(), nullptr);
}

TEST(FreeList, GrowsItsEntriesByFifty) {
    FreeList list;
    // Sized in full up front, because the list keeps the addresses and a growing vector would move
    // its elements.
    std::vector<int> blocks(51);
    for (int i = 0; i < 50; ++i) list.populate(&blocks[i]);
    EXPECT_EQ(list.getEntryCapacity(), 50);
    list.populate(&blocks[50]);
    EXPECT_EQ(list.getEntryCapacity(), 100);
    EXPECT_EQ(list.getNumberOfEntries(), 51);
    // The lowest free entry comes first.
    EXPECT_EQ(list.allocate(), &blocks[0]);
    EXPECT_EQ(list.allocate(), &blocks[1]);
    // Entries 2 to 50 are free too, yet entry 0 is chosen because it is the lowest.
    list.release(&blocks[0]);
    EXPECT_EQ(list.allocate(), &blocks[0]);
}

TEST(FreeList, IteratorsVisitTheirStyleOfBlocks) {
    FreeList list;
    int blocks[4];
    for (int& b : blocks) list.populate(&b);
    list.allocate();  // blocks[0]
    list.allocate();  // blocks[1]
    list.release(&blocks[0]);
    auto walk = [&](FreeList::TraversalStyle style) {
        std::vector<void*> seen;
        ForwardIterator* it = list.createIterator(style);
        EXPECT_FALSE(list.allIteratorsAccountedFor());
        for (list.rewindIterator(it); it->isValid(); it->moveForward(1)) seen.push_back(it->get());
        list.destroyIterator(it);
        return seen;
    };
    // Blocks 0 and 1 were taken and 0 was released, so 1 is in use and 0, 2 and 3 are free, listed
    // in entry order.
    EXPECT_EQ(walk(FreeList::ALLOCATED_BLOCKS), (std::vector<void*>{&blocks[1]}));
    EXPECT_EQ(walk(FreeList::FREE_BLOCKS), (std::vector<void*>{&blocks[0], &blocks[2], &blocks[3]}));
    EXPECT_EQ(walk(FreeList::ALL_BLOCKS), (std::vector<void*>{&blocks[0], &blocks[1], &blocks[2], &blocks[3]}));
    EXPECT_TRUE(list.allIteratorsAccountedFor());
    // Nothing is in use after this, so rewinding finds no matching entry.
    list.release(&blocks[1]);
    ForwardIterator* it = list.createIterator(FreeList::ALLOCATED_BLOCKS);
    list.rewindIterator(it);
    EXPECT_EQ(it->get(), nullptr);  // no block in use
    list.destroyIterator(it);
}

}  // namespace
