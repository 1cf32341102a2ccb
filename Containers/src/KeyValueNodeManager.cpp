/*
 * Works out how a tree or hash node is laid out in memory and sets up the dispenser for nodes of
 * that size. A node has a header, then a key slot, then a value slot; a slot has room for the
 * copied bytes or, when nothing is copied, for a pointer. The public initializers differ mainly in
 * the sizes they pass to initializeDataBank. The destructor does not release the dispenser, so
 * shutdown has to run first.
 */
#include <cstring>

#include "Containers/NodeManagers.h"
#include "Containers/src/ContainerMemory.h"

namespace {

int headerSize(KeyValueNodeManager::ContainerType type) {
    switch (type) {
    case KeyValueNodeManager::TREE_NODES:
        return static_cast<int>(3 * sizeof(void*));  // parent, left, right
    case KeyValueNodeManager::HASH_NODES:
        return 4;  // the key size of a standard hash table's pair
    default:
        return 0;
    }
}

// A size of 0 means the item is not copied, so the slot has the size of a pointer; a 6-byte item
// takes 8 bytes.
int slotSize(int size) { return size > 0 ? containers::roundUp(size, 4) : static_cast<int>(sizeof(void*)); }

}  // namespace

KeyValueNodeManager::KeyValueNodeManager()
    : initialized(false),
      containerType(TREE_NODES),
      copyKeys(false),
      copyValues(false),
      keySize(0),
      valueSize(0),
      keyOffset(0),
      valueOffset(0),
      dispenser(nullptr) {}

KeyValueNodeManager::~KeyValueNodeManager() = default;

void KeyValueNodeManager::initializeDataBank(const ContainerType& type, int keyBytes, int valueBytes, int initialNodes,
                                             int growIncrement, const Container::GrowthStyle& style) {
    containerType = type;
    copyKeys = keyBytes > 0;
    copyValues = valueBytes > 0;
    keySize = copyKeys ? keyBytes : 0;
    valueSize = copyValues ? valueBytes : 0;
    // Both offsets are rounded up so that key and value start on a slot boundary. With 8-byte
    // pointers a tree header is 24 bytes; if SLOT_ALIGNMENT were 8, a 6-byte key would start at 24
    // and the value at 32.
    keyOffset = containers::roundUp(headerSize(type), containers::SLOT_ALIGNMENT);
    valueOffset = containers::roundUp(keyOffset + slotSize(keySize), containers::SLOT_ALIGNMENT);
    dispenser = new DataDispenser();
    dispenser->initialize(valueOffset + slotSize(valueSize), initialNodes < 1 ? 1 : initialNodes, growIncrement, style);
    dispenser->addSubscriber();
    subscribers = 0;
    initialized = true;
}

// Ends the subscription taken in initializeDataBank before closing the dispenser; the null test
// lets a second call pass without effect on it.
void KeyValueNodeManager::shutdown() {
    if (dispenser) {
        dispenser->removeSubscriber();
        dispenser->shutdown();
        delete dispenser;
        dispenser = nullptr;
    }
    initialized = false;
}

UniformKeySizeValueNodeManager::UniformKeySizeValueNodeManager() : uniformKeySize(0) {}

void UniformKeySizeValueNodeManager::initialize(const ContainerType& type, int size, int initialNodes,
                                                int growIncrement, const Container::GrowthStyle& style) {
    // Kept apart from keySize, which initializeDataBank sets to 0 here because the keys are not
    // copied.
    uniformKeySize = size;
    initializeDataBank(type, 0, 0, initialNodes, growIncrement, style);
}

void UniformKeySizeValueNodeManager::initializeCopyKeys(const ContainerType& type, int size, int initialNodes,
                                                        int growIncrement, const Container::GrowthStyle& style) {
    uniformKeySize = size;
    initializeDataBank(type, size, 0, initialNodes, growIncrement, style);
}

void UniformKeySizeValueNodeManager::initializeCopyValues(const ContainerType& type, int size, int valueBytes,
                                                          int initialNodes, int growIncrement,
                                                          const Container::GrowthStyle& style) {
    uniformKeySize = size;
    initializeDataBank(type, 0, valueBytes, initialNodes, growIncrement, style);
}

void UniformKeySizeValueNodeManager::initializeCopyKeysAndValues(const ContainerType& type, int size, int valueBytes,
                                                                 int initialNodes, int growIncrement,
                                                                 const Container::GrowthStyle& style) {
    uniformKeySize = size;
    initializeDataBank(type, size, valueBytes, initialNodes, growIncrement, style);
}

// Keys of varying length are not copied into the node: the key size passed on is 0, so the slot
// has room for a pointer.
void VariableKeySizeValueNodeManager::initialize(const ContainerType& type, int initialNodes, int growIncrement,
                                                 const Container::GrowthStyle& style) {
    initializeDataBank(type, 0, 0, initialNodes, growIncrement, style);
}

void VariableKeySizeValueNodeManager::initializeCopyValues(const ContainerType& type, int valueBytes, int initialNodes,
                                                           int growIncrement, const Container::GrowthStyle& style) {
    initializeDataBank(type, 0, valueBytes, initialNodes, growIncrement, style);
}
