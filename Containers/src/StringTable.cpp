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
        right = result == BinaryTree::GREATER_THAN;
        at = right ? at->right : at->left;
    }
    char* copy = strdupx(string);
    auto* node = static_cast<TreeNode*>(tree->manager->KeyValueNodeManager::allocateNode());
    tree->manager->setKey(node, copy);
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
        for (tree->rewindIterator(it); it->isValid(); it->moveForward(1)) freex(it->get());
        tree->destroyIterator(it);
        tree->shutdown();
    }
    initialized = false;
}

void* UniqueDataMap::operator new(size_t size) { return mallocx(size, containers::NEW_TAG); }
void UniqueDataMap::operator delete(void* block) { freex(block); }

UniqueDataMap::UniqueDataMap() : initialized(false), dataSize(0), count(0), capacity(0), entries(nullptr) {}

UniqueDataMap::~UniqueDataMap() = default;

void UniqueDataMap::initialize(int size) {
    dataSize = size > 0 ? size : 0;
    count = 0;
    capacity = 0;
    entries = nullptr;
    initialized = true;
}

int UniqueDataMap::addData(void* data) {
    if (!data) return -1;
    for (int i = 0; i < count; ++i)
        if (memcmpx(entries[i], data, static_cast<size_t>(dataSize)) == 0) return i;
    return insertData(data);
}

int UniqueDataMap::insertData(void* data) {
    if (count == capacity) reallocDataMap();
    entries[count] = data;
    return count++;
}

void UniqueDataMap::reallocDataMap() {
    const int grown = capacity + mENTRY_GROWTH;
    auto** bigger = static_cast<void**>(mallocx(static_cast<size_t>(grown) * sizeof(void*), containers::NEW_TAG));
    for (int i = 0; i < grown; ++i) bigger[i] = i < count ? entries[i] : nullptr;
    freex(entries);
    entries = bigger;
    capacity = grown;
}

void UniqueDataMap::shutdown() {
    freex(entries);
    entries = nullptr;
    count = 0;
    capacity = 0;
    dataSize = 0;
    initialized = false;
}
