/*
 * Keeps key/value pairs in linked nodes that a node manager allocates, fills and takes back,
 * ordered by the caller's comparison callback. One of the initialize forms must supply the
 * callback and manager before anything is added, and shutdown returns the nodes and lets go of the
 * manager. Keyed operations descend from the root, comparing the caller's key with each node's.
 * Iterators, removeAll and the traversal text share the step functions at the top, so code that
 * relinks nodes must keep parent and child links in agreement. An iterator points at no node until
 * it is rewound or fast-forwarded.
 */
#include <cstdio>
#include <cstring>

#include "Containers/Trees.h"
#include "Containers/src/ContainerMemory.h"

// Every walk below uses the parent links instead of recursion: a tree fed ascending keys is a
// chain as long as the tree is large.

namespace {

TreeNode* leftmost(TreeNode* node) {
    while (node && node->left) node = node->left;
    return node;
}

TreeNode* rightmost(TreeNode* node) {
    while (node && node->right) node = node->right;
    return node;
}

// The last node of a subtree in pre-order: prefer the right child, else the left, to a leaf.
TreeNode* preOrderLast(TreeNode* node) {
    while (node && (node->right || node->left)) node = node->right ? node->right : node->left;
    return node;
}

// The first node of a subtree in post-order: prefer the left child, else the right, to a leaf.
TreeNode* postOrderFirst(TreeNode* node) {
    while (node && (node->left || node->right)) node = node->left ? node->left : node->right;
    return node;
}

// Without a right subtree, the successor is the first ancestor reached from its left side.
// Climbing out of the rightmost node runs past the root and gives null.
TreeNode* nextInOrder(TreeNode* node) {
    if (node->right) return leftmost(node->right);
    TreeNode* parent = node->parent;
    while (parent && node == parent->right) {
        node = parent;
        parent = parent->parent;
    }
    return parent;
}

TreeNode* previousInOrder(TreeNode* node) {
    if (node->left) return rightmost(node->left);
    TreeNode* parent = node->parent;
    while (parent && node == parent->left) {
        node = parent;
        parent = parent->parent;
    }
    return parent;
}

// Children come first, then the nearest ancestor whose right subtree is still to be visited.
// Coming up from a right child, or to a parent without one, means that parent's subtree is
// finished.
TreeNode* nextPreOrder(TreeNode* node) {
    if (node->left) return node->left;
    if (node->right) return node->right;
    TreeNode* parent = node->parent;
    while (parent) {
        if (node == parent->left && parent->right) return parent->right;
        node = parent;
        parent = parent->parent;
    }
    return nullptr;
}

// A right child with a left sibling follows the whole of that sibling's subtree, so its
// predecessor is the last node there and not the parent.
TreeNode* previousPreOrder(TreeNode* node) {
    TreeNode* parent = node->parent;
    if (!parent) return nullptr;
    if (node == parent->left || !parent->left) return parent;
    return preOrderLast(parent->left);
}

// A parent comes after both of its subtrees, so from a left child the walk goes down to the first
// leaf of the right sibling's subtree before returning to the parent.
TreeNode* nextPostOrder(TreeNode* node) {
    TreeNode* parent = node->parent;
    if (!parent) return nullptr;
    if (node == parent->right || !parent->right) return parent;
    return postOrderFirst(parent->right);
}

// Post-order read backwards is node, right, left, which makes this nextPreOrder with the sides
// swapped.
TreeNode* previousPostOrder(TreeNode* node) {
    if (node->right) return node->right;
    if (node->left) return node->left;
    TreeNode* parent = node->parent;
    while (parent) {
        if (node == parent->right && parent->left) return parent->left;
        node = parent;
        parent = parent->parent;
    }
    return nullptr;
}

// An empty tree gives null in each order, and a traversal value outside the enum is treated as
// in-order, here and in lastOf and step alike.
TreeNode* firstOf(TreeNode* root, BinaryTree::TraversalStyle traversal) {
    switch (traversal) {
    case BinaryTree::PRE_ORDER:
        return root;
    case BinaryTree::POST_ORDER:
        return postOrderFirst(root);
    default:
        return leftmost(root);
    }
}

TreeNode* lastOf(TreeNode* root, BinaryTree::TraversalStyle traversal) {
    switch (traversal) {
    case BinaryTree::PRE_ORDER:
        return preOrderLast(root);
    case BinaryTree::POST_ORDER:
        return root;
    default:
        return rightmost(root);
    }
}

TreeNode* step(TreeNode* node, BinaryTree::TraversalStyle traversal, bool forward) {
    switch (traversal) {
    case BinaryTree::PRE_ORDER:
        return forward ? nextPreOrder(node) : previousPreOrder(node);
    case BinaryTree::POST_ORDER:
        return forward ? nextPostOrder(node) : previousPostOrder(node);
    default:
        return forward ? nextInOrder(node) : previousInOrder(node);
    }
}

class TreeIterator : public BiDirectionalIterator {
public:
    // A stored null and a finished walk both read as null, so loops should test isValid instead of
    // the result.
    void* get() override {
        incGetCounter();
        if (!current) return nullptr;
        return type == BinaryTree::KEYS ? manager->getKey(current) : manager->getValue(current);
    }
    bool isValid() const override { return current != nullptr; }
    bool moveForward(int steps) override { return move(steps, true); }
    bool moveBackward(int steps) override { return move(steps, false); }

    // True means that each step began on a node, not that the iterator still stands on one: a
    // single step forward from the last node returns true and leaves current null. Two steps from
    // there return false.
    bool move(int steps, bool forward) {
        resetGetCounter();
        if (steps < 0) return false;
        for (int i = 0; i < steps; ++i) {
            if (!current) return false;
            current = step(current, traversal, forward);
        }
        return true;
    }

    bool attached = false;
    BinaryTree::TraversalStyle traversal = BinaryTree::IN_ORDER;
    BinaryTree::IteratorType type = BinaryTree::VALUES;
    TreeNode* root = nullptr;
    // Null before positioning and after running off either end. No move leads back from null; only
    // rewindIterator or fastforwardIterator does.
    TreeNode* current = nullptr;
    KeyValueNodeManager* manager = nullptr;
};

}  // namespace

BinaryTree::BinaryTree()
    : root(nullptr), compare(nullptr), ownsManager(false), manager(nullptr), initialized(false), count(0) {}

// Releases nothing. Nodes, the manager subscription and an owned manager are given up in shutdown,
// which has to run first.
BinaryTree::~BinaryTree() = default;

// The root is simply reset, so a tree already in use needs shutdown before it is initialized
// again. A shared manager must stay alive until this tree's shutdown, which hands the nodes back
// to it.
void BinaryTree::initialize(CompareFunction function, KeyValueNodeManager* shared) {
    root = nullptr;
    count = 0;
    compare = function;
    manager = shared;
    ownsManager = false;
    manager->addSubscriber();
    initialized = true;
}

void BinaryTree::initializeOwned(CompareFunction function, KeyValueNodeManager* owned) {
    initialize(function, owned);
    // Must follow initialize, which clears the flag; otherwise shutdown would leave the manager
    // undeleted.
    ownsManager = true;
}

void BinaryTree::initialize(CompareFunction function, int initialNodes, int growIncrement, const GrowthStyle& style) {
    auto* own = new VariableKeySizeValueNodeManager();
    own->initialize(KeyValueNodeManager::TREE_NODES, initialNodes, growIncrement, style);
    initializeOwned(function, own);
}

// The forms that take a key size use the uniform-key manager, the others the variable-key one.
// Each manager is initialized before the tree subscribes to it.
void BinaryTree::initializeCopyKeys(CompareFunction function, int keySize, int initialNodes, int growIncrement,
                                    const GrowthStyle& style) {
    auto* own = new UniformKeySizeValueNodeManager();
    own->initializeCopyKeys(KeyValueNodeManager::TREE_NODES, keySize, initialNodes, growIncrement, style);
    initializeOwned(function, own);
}

void BinaryTree::initializeCopyValues(CompareFunction function, int valueSize, int initialNodes, int growIncrement,
                                      const GrowthStyle& style) {
    auto* own = new VariableKeySizeValueNodeManager();
    own->initializeCopyValues(KeyValueNodeManager::TREE_NODES, valueSize, initialNodes, growIncrement, style);
    initializeOwned(function, own);
}

void BinaryTree::initializeCopyKeysAndValues(CompareFunction function, int keySize, int valueSize, int initialNodes,
                                             int growIncrement, const GrowthStyle& style) {
    auto* own = new UniformKeySizeValueNodeManager();
    own->initializeCopyKeysAndValues(KeyValueNodeManager::TREE_NODES, keySize, valueSize, initialNodes, growIncrement,
                                     style);
    initializeOwned(function, own);
}

void BinaryTree::shutdown() {
    if (manager) {
        // Nodes go back while the manager is still subscribed and alive. A shared manager is then
        // only unsubscribed, since other trees may be using it.
        removeAll();
        manager->removeSubscriber();
        if (ownsManager) {
            manager->shutdown();
            delete manager;
        }
        manager = nullptr;
    }
    compare = nullptr;
    ownsManager = false;
    initialized = false;
}

void BinaryTree::add(const void* key, const void* value) { insertNode(key, value, nullptr); }

TreeNode* BinaryTree::insertNode(const void* key, const void* value, TreeNode** firstEqual) {
    // The qualified name calls the base class version directly, bypassing any override. The nodes
    // are freed the same way, which keeps the two calls paired.
    auto* node = static_cast<TreeNode*>(manager->KeyValueNodeManager::allocateNode());
    manager->setKey(node, key);
    manager->setValue(node, value);
    node->left = nullptr;
    node->right = nullptr;
    node->parent = nullptr;
    ++count;
    if (!root) {
        root = node;
        return node;
    }
    // Compare with the caller's key (not the stored copy) so that callbacks see what they were given.
    TreeNode* at = root;
    for (;;) {
        // The caller's key is the first argument, so GREATER_THAN sends it right. Equal keys go
        // left: adding 5, 3, 5 makes the second 5 the right child of 3, and in-order it comes
        // before the first 5.
        const TreeUserDataComparisonResult result = compare(key, manager->getKey(at));
        if (result == GREATER_THAN) {
            if (!at->right) {
                at->right = node;
                break;
            }
            at = at->right;
        } else {
            // Only a null slot is filled, so the caller must clear it beforehand. The later equal
            // nodes on the path then leave the topmost one in place.
            if (result == EQUAL && firstEqual && !*firstEqual) *firstEqual = at;
            if (!at->left) {
                at->left = node;
                break;
            }
            at = at->left;
        }
    }
    node->parent = at;
    return node;
}

// With duplicates this stops at the equal node nearest the root, so remove takes out one entry per
// call and find reports that entry's value.
TreeNode* BinaryTree::findNode(const void* key) const {
    TreeNode* at = root;
    while (at) {
        const TreeUserDataComparisonResult result = compare(key, manager->getKey(at));
        if (result == EQUAL) return at;
        at = result == GREATER_THAN ? at->right : at->left;
    }
    return nullptr;
}

void BinaryTree::removeNode(TreeNode* z) {
    // y is the node that gets unlinked: z itself if it has at most one child, else its in-order
    // successor. The successor has no left child, so y has at most one child x to move up.
    // Removing 5 with children 3 and 8, where 8 has left child 6, unlinks 6 and writes its key and
    // value into the node that held 5.
    TreeNode* y = (!z->left || !z->right) ? z : treeMinimum(z->right);
    TreeNode* x = y->left ? y->left : y->right;
    if (x) x->parent = y->parent;
    if (!y->parent)
        root = x;
    else if (y == y->parent->left)
        y->parent->left = x;
    else
        y->parent->right = x;
    if (y != z) {
        // This has to happen before y is freed, as its slots are read here. The successor's entry
        // now lives at z's address, so a node pointer or iterator that stood on y is stale even
        // though its key remains in the tree.
        manager->setKey(z, manager->getKey(y));
        manager->setValue(z, manager->getValue(y));
    }
    manager->KeyValueNodeManager::freeNode(y);
    --count;
}

void BinaryTree::remove(const void* key) {
    TreeNode* z = findNode(key);
    if (z) removeNode(z);
}

void BinaryTree::removeAll() {
    // Post-order: each node goes back after both of its subtrees.
    TreeNode* node = postOrderFirst(root);
    while (node) {
        // The successor is taken while the node's parent link is still readable. It depends only
        // on the parent and on nodes not yet freed, so no links need clearing on the way.
        TreeNode* next = nextPostOrder(node);
        manager->KeyValueNodeManager::freeNode(node);
        node = next;
    }
    root = nullptr;
    count = 0;
}

bool BinaryTree::doesKeyExist(const void* key) { return findNode(key) != nullptr; }

bool BinaryTree::find(const void* key, const void** value) {
    TreeNode* node = findNode(key);
    // The marker is not null, so callers must test the return value and not the output. Passing a
    // null output turns this into a plain existence test.
    if (value) *value = node ? manager->getValue(node) : reinterpret_cast<const void*>(mNOT_FOUND_MARKER);
    return node != nullptr;
}

bool BinaryTree::findContainerKeyPointer(const void* key, const void** storedKey) {
    TreeNode* node = findNode(key);
    // The stored key can differ from the one asked for while comparing EQUAL: under a callback
    // that ignores case, asking for "ABC" can give back a stored "abc".
    if (storedKey) *storedKey = node ? manager->getKey(node) : reinterpret_cast<const void*>(mNOT_FOUND_MARKER);
    return node != nullptr;
}

int BinaryTree::getNumberOfElements() const { return count; }

// Height counts nodes, not links: 0 for an empty tree, 1 for a lone root.
int BinaryTree::getHeight() const {
    // The depth of the deepest node, found with one walk in pre-order.
    int height = 0, depth = 0;
    TreeNode* node = root;
    if (!node) return 0;
    depth = 1;
    for (;;) {
        if (depth > height) height = depth;
        if (node->left) {
            node = node->left;
            ++depth;
        } else if (node->right) {
            node = node->right;
            ++depth;
        } else {
            TreeNode* parent = node->parent;
            --depth;
            // depth already refers to parent here and drops by one with each further climb. Moving
            // to the right sibling adds one again: from a left leaf at depth 3 it goes to 2, then
            // back to 3 for the sibling.
            while (parent && (node == parent->right || !parent->right)) {
                node = parent;
                parent = parent->parent;
                --depth;
            }
            if (!parent) return height;
            node = parent->right;
            ++depth;
        }
    }
}

bool BinaryTree::verifyStructure(TreeNode* top) const {
    if (!top) return true;
    if (!top->parent && top != root) return false;
    TreeNode* last = lastOf(top, PRE_ORDER);
    for (TreeNode* node = top; node; node = nextPreOrder(node)) {
        if (node != top && !node->parent) return false;
        // Both children's parent links are checked before the walk enters them, so nextPreOrder
        // climbs only over links already verified.
        if (node->left && node->left->parent != node) return false;
        if (node->right && node->right->parent != node) return false;
        // Stop when the walk leaves the subtree of `top`.
        if (node == last) break;
    }
    return true;
}

TreeNode* BinaryTree::treeMinimum(TreeNode* node) const { return leftmost(node); }

ForwardIterator* BinaryTree::createIterator() { return createIterator(IN_ORDER, VALUES); }

// The manager is captured now, so create iterators after the tree is initialized and drop them
// before shutdown. Each one counts as outstanding until destroyIterator is called.
BiDirectionalIterator* BinaryTree::createIterator(const TraversalStyle& traversal, const IteratorType& type) {
    auto* it = new TreeIterator();
    it->attached = true;
    it->traversal = traversal;
    it->type = type == KEYS ? KEYS : VALUES;
    it->manager = manager;
    iteratorCreated();
    return it;
}

void BinaryTree::destroyIterator(ForwardIterator* iterator) {
    if (!iterator) return;
    static_cast<TreeIterator*>(iterator)->attached = false;
    delete iterator;
    iteratorDestroyed();
}

void BinaryTree::rewindIterator(ForwardIterator* iterator) const {
    auto* it = static_cast<TreeIterator*>(iterator);
    if (!it) return;
    // The root is read afresh because adding or removing may have replaced it; rewinding is how an
    // iterator is made usable again after the tree changes.
    it->root = root;
    it->current = firstOf(root, it->traversal);
    it->resetGetCounter();
}

void BinaryTree::fastforwardIterator(ForwardIterator* iterator) const {
    auto* it = static_cast<TreeIterator*>(iterator);
    if (!it) return;
    it->root = root;
    it->current = lastOf(root, it->traversal);
    it->resetGetCounter();
}

void BinaryTree::generateLegitimateTraversal(const TraversalStyle& traversal, char* buffer) const {
    if (!buffer) return;
    // Existing text, 12 characters per node and the terminator: an empty buffer and two nodes give
    // 25. The size is computed, not measured, so the caller must really have that much.
    const size_t room = std::strlen(buffer) + static_cast<size_t>(count) * mTRAVERSAL_CHARACTERS_PER_NODE + 1;
    generateLegitimateTraversal(traversal, buffer, room);
}

void BinaryTree::generateLegitimateTraversal(const TraversalStyle& traversal, char* buffer, size_t bufferSize) const {
    if (!buffer || bufferSize == 0) return;
    size_t length = strnlen(buffer, bufferSize);
    if (length == bufferSize) return;  // not terminated within the buffer: leave it alone
    for (TreeNode* node = firstOf(root, traversal); node; node = step(node, traversal, true)) {
        char number[mTRAVERSAL_CHARACTERS_PER_NODE + 1];
        // The value slot's pointer bits are read as an integer and narrowed to int; the value is
        // not dereferenced.
        const int value = static_cast<int>(reinterpret_cast<intptr_t>(manager->getValue(node)));
        const int written = std::snprintf(number, sizeof(number), "%d ", value);
        // Equality also stops, which keeps a byte for the terminator. With bufferSize 6 and values
        // 12 and 345, "12 " fits, but 3 + 4 exceeds 6, so the text stays "12 ".
        if (written < 0 || length + static_cast<size_t>(written) >= bufferSize) break;  // truncated at a whole number
        std::memcpy(buffer + length, number, static_cast<size_t>(written) + 1);
        length += static_cast<size_t>(written);
    }
}
