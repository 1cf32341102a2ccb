/*
 * Implements a hash table in which every key has the same size, fixed at initialization and held
 * in keySize, so keyed calls take only the key. The initializers either build a key/value node
 * manager or adopt the caller's, read the key size from it, set up the list-node manager and
 * finish with HashTableOps::start. From then on HashTableOps does the work on buckets, nodes and
 * iterators, with this object passed in. The ownership flags record which managers the table made
 * itself.
 */
#include "Containers/src/HashTableOps.h"

UniformKeySizeHashTable::UniformKeySizeHashTable()
    : initialized(false),
      keySize(0),
      count(0),
      buckets(nullptr),
      ownsElementManager(false),
      elementManager(nullptr),
      ownsKeyValueManager(false),
      keyValueManager(nullptr),
      cachedIteratorInUse(false),
      cachedIterator(nullptr),
      equal(nullptr) {}

UniformKeySizeHashTable::~UniformKeySizeHashTable() = default;

void UniformKeySizeHashTable::initialize(EqualFunction function, int initialNodes, int growIncrement,
                                         const GrowthStyle& style) {
    // Asks for reference keys of 4 bytes, and a value size of 0 because values aren't copied.
    initializeCopyKeysAndValues(function, -4, 0, initialNodes, growIncrement, style);
}

void UniformKeySizeHashTable::initializeCopyKeys(EqualFunction function, int size, int initialNodes, int growIncrement,
                                                 const GrowthStyle& style) {
    initializeCopyKeysAndValues(function, size, 0, initialNodes, growIncrement, style);
}

void UniformKeySizeHashTable::initializeCopyValues(EqualFunction function, int valueSize, int initialNodes,
                                                   int growIncrement, const GrowthStyle& style) {
    initializeCopyKeysAndValues(function, -4, valueSize, initialNodes, growIncrement, style);
}

// A negative key size stands for reference keys of that many bytes (the initializers that take
// no key size use 4).
void UniformKeySizeHashTable::initializeCopyKeysAndValues(EqualFunction function, int size, int valueSize,
                                                          int initialNodes, int growIncrement,
                                                          const GrowthStyle& style) {
    auto* keyValues = new UniformKeySizeValueNodeManager();
    const KeyValueNodeManager::ContainerType type = KeyValueNodeManager::PLAIN_NODES;
    // The two sizes pick one of four manager setups. Size -4 with value size 16 copies values only
    // and passes on a key size of 4; size 8 with value size 0 copies keys only. A key size of 0
    // takes the copied-key path.
    if (size < 0) {
        if (valueSize > 0)
            keyValues->initializeCopyValues(type, -size, valueSize, initialNodes, growIncrement, style);
        else
            keyValues->initialize(type, -size, initialNodes, growIncrement, style);
    } else if (valueSize > 0) {
        keyValues->initializeCopyKeysAndValues(type, size, valueSize, initialNodes, growIncrement, style);
    } else {
        keyValues->initializeCopyKeys(type, size, initialNodes, growIncrement, style);
    }
    keyValueManager = keyValues;
    ownsKeyValueManager = true;
    // Ask the manager rather than keep size, which may be negative: for -4 the manager was set up
    // with 4. Hashing and lookups use this field.
    keySize = keyValues->getKeySize();
    elementManager = HashTableOps::newListNodes(initialNodes, growIncrement, style);
    ownsElementManager = true;
    HashTableOps::start(*this, function);
}

void UniformKeySizeHashTable::initialize(EqualFunction function, UniformKeySizeValueNodeManager* keyValues) {
    keyValueManager = keyValues;
    ownsKeyValueManager = false;
    // The key size is read once here, so the manager must be non-null and already know it; a later
    // change there wouldn't reach the table.
    keySize = keyValues->getKeySize();
    elementManager = HashTableOps::newListNodes(20, 20, GROW_BY_INCREMENT);
    ownsElementManager = true;
    HashTableOps::start(*this, function);
}

void UniformKeySizeHashTable::initialize(EqualFunction function, UniformKeySizeValueNodeManager* keyValues,
                                         ElementNodeManager* elements) {
    keyValueManager = keyValues;
    ownsKeyValueManager = false;
    keySize = keyValues->getKeySize();
    elementManager = elements;
    // Both managers stay the caller's, so they have to outlive the table's use of them.
    ownsElementManager = false;
    HashTableOps::start(*this, function);
}

void UniformKeySizeHashTable::shutdown() { HashTableOps::shutdown(*this); }

void UniformKeySizeHashTable::setValue(const void* key, const void* value) {
    HashTableOps::setValue(*this, keySize, key, value, false);
}

void* UniformKeySizeHashTable::getValue(const void* key) const { return HashTableOps::getValue(*this, keySize, key); }

bool UniformKeySizeHashTable::removeValue(const void* key) { return HashTableOps::removeValue(*this, keySize, key); }

bool UniformKeySizeHashTable::doesKeyExist(const void* key) const {
    // Null keys are turned away before bucketFor gets them. The test is on the node, so a key
    // whose value is null is still found.
    return key && HashTableOps::findNode(*this, HashTableOps::bucketFor(*this, keySize, key), key) != nullptr;
}

void UniformKeySizeHashTable::removeAllValues() { HashTableOps::removeAllValues(*this); }

void UniformKeySizeHashTable::reHash(float loadFactor) { HashTableOps::reHash(*this, loadFactor, keySize); }

float UniformKeySizeHashTable::getLoadFactor() const {
    // Both counts are cast so that 5 elements in 10 buckets give 0.5, not 0.
    return static_cast<float>(count) / static_cast<float>(HashTableOps::bucketCount(*this));
}

int UniformKeySizeHashTable::getNumberOfBuckets() const { return HashTableOps::bucketCount(*this); }

void UniformKeySizeHashTable::generateReport(const char* fileName) const {
    HashTableOps::generateReport(*this, fileName);
}

ForwardIterator* UniformKeySizeHashTable::createIterator() { return createIterator(VALUES); }

BiDirectionalIterator* UniformKeySizeHashTable::createIterator(const IteratorType& type) {
    return HashTableOps::createIterator(*this, type);
}

void UniformKeySizeHashTable::destroyIterator(ForwardIterator* iterator) {
    HashTableOps::destroyIterator(*this, iterator);
}

void UniformKeySizeHashTable::rewindIterator(ForwardIterator* iterator) const {
    HashTableOps::rewindIterator(*this, iterator);
}

void UniformKeySizeHashTable::removeIteratorPosElement(ForwardIterator* iterator) {
    HashTableOps::removeIteratorPosElement(*this, iterator);
}
