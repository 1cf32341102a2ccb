/*
 * Keeps one heap copy of each distinct string, so that equal strings share a single pointer.
 * addString searches the SplayTree that serves as storage, links a new node by hand when nothing
 * matches, and returns the stored copy; the style given to initialize decides whether case counts.
 * The copies belong to the table and stay valid until shutdown, which frees them before it shuts
 * the tree down.
 */
#include "Containers/StringTable.h"

#include "Containers/src/ContainerMemory.h"
#include "Platform/Strings.h"

namespace {

BinaryTree::TreeUserDataComparisonResult resultOf(int difference) {
    if (difference == 0) return BinaryTree::EQUAL;
    return difference > 0 ? BinaryTree::GREATER_THAN : BinaryTree::LESS_THAN;
}

BinaryTree::TreeUserDataComparisonResult compareSensitive(const void* a, const void* b) {
    return resultOf(strcmpx(static_cast<const char*>(a), static_cast<const char*>(b)));
}

BinaryTree::TreeUserDataComparisonResult compareInsensitive(const void* a, const void* b) {
    return resultOf(stricmpx(static_cast<const char*>(a), static_cast<const char*>(b)));
}

}  // namespace

StringTable::StringTable() : initialized(false), tree(new SplayTree()) {}

StringTable::~StringTable() { delete tree; }

void StringTable::initialize(const StringCompareStyle& style, int initialNodes, int growIncrement,
                             const GrowthStyle& growth) {
    // Any style but CASE_SENSITIVE gives the case-blind comparison, under which adding "Abc" and
    // then "abc" returns the first copy both times.
    tree->initialize(style == CASE_SENSITIVE ? compareSensitive : compareInsensitive, initialNodes, growIncrement,
                     growth);
    initialized = true;
}

const char* StringTable::addString(const char* string) {
    if (!string) return nullptr;
    // One descent finds either the equal string or the place where the copy goes; the tree is
    // not splayed.
    TreeNode* parent = nullptr;
    TreeNode* at = tree->root;
    bool right = false;
    while (at) {
        const BinaryTree::TreeUserDataComparisonResult result = tree->compare(string, tree->manager->getKey(at));
        if (result == BinaryTree::EQUAL) return static_cast<const char*>(tree->manager->getValue(at));
        parent = at;
        // Remember the side taken, since at is null when the loop ends and the new node must hang
        // on that side of parent.
        right = result == BinaryTree::GREATER_THAN;
        at = right ? at->right : at->left;
    }
    char* copy = strdupx(string);
    auto* node = static_cast<TreeNode*>(tree->manager->KeyValueNodeManager::allocateNode());
    tree->manager->setKey(node, copy);
    // One copy serves as key for the comparisons and as value for the result, so it must be freed
    // only once.
    tree->manager->setValue(node, copy);
    node->left = nullptr;
    node->right = nullptr;
    node->parent = parent;
    if (!parent)
        tree->root = node;
    else if (right)
        parent->right = node;
    else
        parent->left = node;
    ++tree->count;
    return copy;
}

int StringTable::getNumberOfStrings() const { return tree->getNumberOfElements(); }

ForwardIterator* StringTable::createIterator() { return tree->createIterator(); }

void StringTable::destroyIterator(ForwardIterator* iterator) { tree->destroyIterator(iterator); }

void StringTable::rewindIterator(ForwardIterator* iterator) const { tree->rewindIterator(iterator); }

void StringTable::shutdown() {
    if (tree->getManager()) {
        ForwardIterator* it = tree->createIterator();
        // The strings are reached through the nodes, so they are freed before the tree is shut
        // down.
        for (tree->rewindIterator(it); it->isValid(); it->moveForward(1)) freex(it->get());
        tree->destroyIterator(it);
        tree->shutdown();
    }
    initialized = false;
}
