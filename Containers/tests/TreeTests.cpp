/*
 * Checks a binary search tree and its splaying subclass against known shapes, a std::map and one
 * very deep chain. Most cases store small integers cast to pointers as key and value, so the
 * comparison callback orders the pointer values themselves and nothing behind them may be read.
 * The splaying find, add and remove bring nodes to the root, while calls qualified with
 * BinaryTree:: pick the base versions; several tests mix both on one tree. After a change of
 * shape, the in-order walk and the structure check show that the ordering still holds.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <vector>

#include "Containers/Trees.h"

namespace {

// Keys and values are small integers stored by reference as pointer values.
BinaryTree::TreeUserDataComparisonResult compareSmall(const void* a, const void* b) {
    const intptr_t x = reinterpret_cast<intptr_t>(a), y = reinterpret_cast<intptr_t>(b);
    return x == y ? BinaryTree::EQUAL : (x > y ? BinaryTree::GREATER_THAN : BinaryTree::LESS_THAN);
}

// Reads through the pointers, as copied keys need; compareSmall would order the addresses of the
// copies instead.
BinaryTree::TreeUserDataComparisonResult compareInts(const void* a, const void* b) {
    const int x = *static_cast<const int*>(a), y = *static_cast<const int*>(b);
    return x == y ? BinaryTree::EQUAL : (x > y ? BinaryTree::GREATER_THAN : BinaryTree::LESS_THAN);
}

void* small(intptr_t n) { return reinterpret_cast<void*>(n); }

class TreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        tree.initialize(compareSmall, 4, 4, Container::GROW_BY_INCREMENT);
        // The base add does not rotate, so this order fixes the shape: 5 at the root, 3 and 8
        // below it, 1 and 4 below 3.
        for (intptr_t k : {5, 3, 8, 1, 4}) tree.BinaryTree::add(small(k), small(k));
    }
    void TearDown() override {
        EXPECT_TRUE(tree.allIteratorsAccountedFor());
        tree.shutdown();
    }
    std::vector<intptr_t> walk(BinaryTree::TraversalStyle style, bool backwards = false,
                               BinaryTree::IteratorType type = BinaryTree::VALUES) {
        std::vector<intptr_t> out;
        BiDirectionalIterator* it = tree.createIterator(style, type);
        if (backwards) {
            for (tree.fastforwardIterator(it); it->isValid(); it->moveBackward(1))
                out.push_back(reinterpret_cast<intptr_t>(it->get()));
        } else {
            for (tree.rewindIterator(it); it->isValid(); it->moveForward(1))
                out.push_back(reinterpret_cast<intptr_t>(it->get()));
        }
        tree.destroyIterator(it);
        return out;
    }
    std::string traversal(BinaryTree::TraversalStyle style) {
        // Has to start as an empty string, because the traversal text is appended to what the
        // buffer holds.
        char buffer[256] = "";
        tree.generateLegitimateTraversal(style, buffer);
        return buffer;
    }
    SplayTree tree;
};

TEST_F(TreeTest, TraversalOrdersBothWays) {
    struct Case {
        BinaryTree::TraversalStyle style;
        std::vector<intptr_t> order;
        const char* text;
    };
    for (const Case& c : {Case{BinaryTree::IN_ORDER, {1, 3, 4, 5, 8}, "1 3 4 5 8 "},
                          Case{BinaryTree::PRE_ORDER, {5, 3, 1, 4, 8}, "5 3 1 4 8 "},
                          Case{BinaryTree::POST_ORDER, {1, 4, 3, 8, 5}, "1 4 3 8 5 "}}) {
        EXPECT_EQ(walk(c.style), c.order) << c.style;
        std::vector<intptr_t> reversed(c.order.rbegin(), c.order.rend());
        EXPECT_EQ(walk(c.style, true), reversed) << c.style;
        EXPECT_EQ(traversal(c.style), c.text);
    }
    // Height counts nodes on the longest path, here 5, 3 and 1.
    EXPECT_EQ(tree.getHeight(), 3);
    EXPECT_EQ(walk(BinaryTree::IN_ORDER, false, BinaryTree::KEYS), (std::vector<intptr_t>{1, 3, 4, 5, 8}));
}

TEST_F(TreeTest, BoundedTraversalTextStopsAtAWholeNumber) {
    char buffer[8] = "";
    // The text up to 4 and its terminator take 7 of the 8 bytes; the 5 and its space would need
    // two more, so they are left out whole.
    tree.generateLegitimateTraversal(BinaryTree::IN_ORDER, buffer, sizeof(buffer));
    EXPECT_STREQ(buffer, "1 3 4 ");
    char appended[32] = "> ";
    tree.generateLegitimateTraversal(BinaryTree::PRE_ORDER, appended, sizeof(appended));
    EXPECT_STREQ(appended, "> 5 3 1 4 8 ");
}

TEST_F(TreeTest, EqualKeysAreKeptAndTheUpperOneRemovedFirst) {
    tree.BinaryTree::add(small(3), small(33));
    EXPECT_EQ(tree.getNumberOfElements(), 6);
    // The walk lists values, so the new node shows as 33. An equal key goes to the left of the one
    // already there, which puts 33 before 3.
    EXPECT_EQ(walk(BinaryTree::IN_ORDER), (std::vector<intptr_t>{1, 33, 3, 4, 5, 8}));
    // The search from the root meets the older node first, so its value 3 goes and 33 stays.
    tree.BinaryTree::remove(small(3));
    EXPECT_EQ(walk(BinaryTree::IN_ORDER), (std::vector<intptr_t>{1, 33, 4, 5, 8}));
    EXPECT_TRUE(tree.verifyStructure());
}

TEST_F(TreeTest, RemovingTheRootTakesItsSuccessor) {
    TreeNode* root = tree.getRoot();
    // The successor is the next key in order, 8. Its key and value move into the root node and its
    // own node is the one removed, so a kept node pointer may afterwards stand for another key.
    tree.BinaryTree::remove(small(5));
    EXPECT_EQ(tree.getRoot(), root);  // the root node stays and takes the successor's key and value
    EXPECT_EQ(reinterpret_cast<intptr_t>(tree.getManager()->getKey(root)), 8);
    EXPECT_EQ(walk(BinaryTree::IN_ORDER), (std::vector<intptr_t>{1, 3, 4, 8}));
    EXPECT_EQ(tree.getNumberOfElements(), 4);
    tree.BinaryTree::remove(small(42));  // missing: nothing happens
    EXPECT_EQ(tree.getNumberOfElements(), 4);
    for (intptr_t k : {1, 8, 3, 4}) tree.BinaryTree::remove(small(k));
    EXPECT_EQ(tree.getRoot(), nullptr);
    EXPECT_EQ(tree.getHeight(), 0);
}

TEST_F(TreeTest, FindAndItsMissMarker) {
    const void* value = nullptr;
    EXPECT_TRUE(tree.BinaryTree::find(small(4), &value));
    EXPECT_EQ(value, small(4));
    EXPECT_FALSE(tree.BinaryTree::find(small(7), &value));
    // A miss overwrites the output with this marker instead of null, so callers must go by the
    // return value.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(value), 0xDEADBEEFu);
    EXPECT_TRUE(tree.doesKeyExist(small(8)));
    EXPECT_FALSE(tree.doesKeyExist(small(9)));
    const void* key = nullptr;
    EXPECT_TRUE(tree.BinaryTree::findContainerKeyPointer(small(1), &key));
    EXPECT_EQ(key, small(1));
}

TEST_F(TreeTest, SplayingFindMovesTheNodeToTheRoot) {
    void* value = nullptr;
    EXPECT_TRUE(tree.find(small(1), &value));
    EXPECT_EQ(value, small(1));
    // Finding 1 brings it from the lowest level to the root; the rotations change the shape but
    // must keep the in-order sequence.
    EXPECT_EQ(tree.getManager()->getKey(tree.getRoot()), small(1));
    EXPECT_TRUE(tree.verifyStructure());
    EXPECT_EQ(walk(BinaryTree::IN_ORDER), (std::vector<intptr_t>{1, 3, 4, 5, 8}));
    for (intptr_t k : {4, 8, 3, 5}) {
        void* found;
        EXPECT_TRUE(tree.findContainerKeyPointer(small(k), &found));
        EXPECT_EQ(found, small(k));
        EXPECT_EQ(tree.getManager()->getKey(tree.getRoot()), small(k));
        EXPECT_TRUE(tree.verifyStructure());
        EXPECT_EQ(walk(BinaryTree::IN_ORDER), (std::vector<intptr_t>{1, 3, 4, 5, 8}));
    }
    EXPECT_FALSE(tree.find(small(6), &value));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(value), 0xDEADBEEFu);
}

TEST_F(TreeTest, SplayingAddAndRemove) {
    tree.add(small(6), small(6));
    EXPECT_EQ(tree.getManager()->getKey(tree.getRoot()), small(6));
    tree.remove(small(3));
    EXPECT_TRUE(tree.verifyStructure());
    EXPECT_EQ(walk(BinaryTree::IN_ORDER), (std::vector<intptr_t>{1, 4, 5, 6, 8}));
    tree.remove(small(99));
    EXPECT_EQ(tree.getNumberOfElements(), 5);
}

TEST(BinaryTree, EmptyTree) {
    BinaryTree tree;
    tree.initialize(compareSmall, 1, 1, Container::GROW_BY_INCREMENT);
    const void* value = nullptr;
    EXPECT_FALSE(tree.find(small(1), &value));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(value), 0xDEADBEEFu);
    EXPECT_EQ(tree.getHeight(), 0);
    ForwardIterator* it = tree.createIterator();
    tree.rewindIterator(it);
    EXPECT_FALSE(it->isValid());
    EXPECT_EQ(it->get(), nullptr);
    tree.destroyIterator(it);
    tree.shutdown();
}

TEST(BinaryTree, CopiedKeysAndValuesSurviveRemovalsAndMatchAReferenceMap) {
    SplayTree tree;
    tree.initializeCopyKeysAndValues(compareInts, sizeof(int), sizeof(double), 2, 8, Container::GROW_BY_TWICE_CAPACITY);
    std::map<int, double> reference;
    std::mt19937 random(7);
    for (int i = 0; i < 2000; ++i) {
        int key = static_cast<int>(random() % 500);
        double value = key * 0.5;
        // Roughly a third of the rounds remove a key, present or not; removing a missing key does
        // nothing in either container.
        if (random() % 3 == 0) {
            if (random() % 2)
                tree.remove(&key);
            else
                tree.BinaryTree::remove(&key);
            reference.erase(key);
        } else if (!reference.count(key)) {
            // Added only when absent, because the tree would keep both equal keys while the map
            // holds one. Splaying and plain calls are mixed at random on the same tree.
            if (random() % 2)
                tree.add(&key, &value);
            else
                tree.BinaryTree::add(&key, &value);
            reference[key] = value;
        } else {
            void* found;
            ASSERT_TRUE(tree.find(&key, &found));
            EXPECT_EQ(*static_cast<double*>(found), value);
        }
    }
    ASSERT_TRUE(tree.verifyStructure());
    EXPECT_EQ(tree.getNumberOfElements(), static_cast<int>(reference.size()));
    BiDirectionalIterator* it = tree.createIterator(BinaryTree::IN_ORDER, BinaryTree::KEYS);
    tree.rewindIterator(it);
    for (const auto& [key, value] : reference) {
        // Stops here if the tree runs out before the map, since get would then give null to
        // dereference.
        ASSERT_TRUE(it->isValid());
        EXPECT_EQ(*static_cast<int*>(it->get()), key);
        it->moveForward(1);
    }
    EXPECT_FALSE(it->isValid());
    tree.destroyIterator(it);
    tree.shutdown();
}

TEST(BinaryTree, AChainAsDeepAsTheTreeIsLargeWalksWithoutRecursion) {
    // Splaying adds of ascending keys leave a chain of left children, built in linear time.
    SplayTree tree;
    tree.initialize(compareSmall, 1024, 1024, Container::GROW_BY_INCREMENT);
    const int n = 200000;
    // Each new key is the largest, so it becomes the root with the old tree as its left child.
    // After n adds the tree is n levels deep, and a recursive walk would need a stack frame per
    // level.
    for (intptr_t k = 1; k <= n; ++k) tree.add(small(k), small(k));
    EXPECT_EQ(tree.getHeight(), n);
    EXPECT_TRUE(tree.verifyStructure());
    BiDirectionalIterator* it = tree.createIterator(BinaryTree::POST_ORDER, BinaryTree::KEYS);
    tree.rewindIterator(it);
    // Post-order starts at the bottom of the chain, key 1, and ends at the root, key n.
    EXPECT_EQ(it->get(), small(1));
    tree.fastforwardIterator(it);
    EXPECT_EQ(it->get(), small(n));
    tree.destroyIterator(it);
    tree.shutdown();  // frees the chain
}

TEST(BinaryTree, ASharedManagerOutlivesTheTree) {
    VariableKeySizeValueNodeManager manager;
    manager.initialize(KeyValueNodeManager::TREE_NODES, 2, 2, Container::GROW_BY_INCREMENT);
    BinaryTree tree;
    tree.initialize(compareSmall, &manager);
    EXPECT_EQ(manager.getNumberOfSubscribers(), 1);
    tree.add(small(1), small(2));
    // Unsubscribes the tree but leaves the manager running even with no subscriber left; the
    // caller shuts it down.
    tree.shutdown();
    EXPECT_EQ(manager.getNumberOfSubscribers(), 0);
    void* node = manager.allocateNode();  // still usable
    EXPECT_NE(node, nullptr);
    manager.shutdown();
}

}  // namespace
