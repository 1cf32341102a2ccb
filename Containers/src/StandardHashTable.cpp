/*
 * Implements a hash table whose keys may differ in size, so the caller passes the key size on each
 * keyed call. The work on buckets, nodes and iterators is done by HashTableOps, which is handed
 * this object. Each initialize path sets the two node managers and their ownership flags and then
 * ends in HashTableOps::start; one of them must run before the table is used.
 */
#include "Containers/src/HashTableOps.h"

StandardHashTable::StandardHashTable()
    : initialized(false),
      count(0),
      buckets(nullptr),
      ownsElementManager(false),
      elementManager(nullptr),
      ownsKeyValueManager(false),
      keyValueManager(nullptr),
      cachedIteratorInUse(false),
      cachedIterator(nullptr),
      equal(nullptr) {}

StandardHashTable::~StandardHashTable() = default;

// Both managers belong to the caller, which the two false flags record.
void StandardHashTable::initialize(EqualFunction function, KeyValueNodeManager* keyValues, ElementNodeManager* elements) {
    keyValueManager = keyValues;
    ownsKeyValueManager = false;
    elementManager = elements;
    ownsElementManager = false;
    HashTableOps::start(*this, function);
}

void StandardHashTable::initialize(EqualFunction function, KeyValueNodeManager* keyValues) {
    keyValueManager = keyValues;
    ownsKeyValueManager = false;
    // With no element manager passed in, the table makes its own, with 20 initial nodes and a
    // growth increment of 20, and marks it as owned.
    elementManager = HashTableOps::newListNodes(20, 20, GROW_BY_INCREMENT);
    ownsElementManager = true;
    HashTableOps::start(*this, function);
}

void StandardHashTable::initialize(EqualFunction function, int initialNodes, int growIncrement,
                                   const GrowthStyle& style) {
    // Goes through initializeCopyValues with a value size of 0, so both share one setup path.
    initializeCopyValues(function, 0, initialNodes, growIncrement, style);
}

void StandardHashTable::initializeCopyValues(EqualFunction function, int valueSize, int initialNodes,
                                             int growIncrement, const GrowthStyle& style) {
    auto* keyValues = new VariableKeySizeValueNodeManager();
    keyValues->initializeCopyValues(KeyValueNodeManager::HASH_NODES, valueSize, initialNodes, growIncrement, style);
    keyValueManager = keyValues;
    ownsKeyValueManager = true;
    elementManager = HashTableOps::newListNodes(initialNodes, growIncrement, style);
    ownsElementManager = true;
    HashTableOps::start(*this, function);
}

void StandardHashTable::shutdown() { HashTableOps::shutdown(*this); }

void StandardHashTable::setValue(int keySize, const void* key, const void* value) {
    HashTableOps::setValue(*this, keySize, key, value, true);
}

void* StandardHashTable::getValue(int keySize, const void* key) const {
    return HashTableOps::getValue(*this, keySize, key);
}

bool StandardHashTable::removeValue(int keySize, const void* key) {
    return HashTableOps::removeValue(*this, keySize, key);
}

bool StandardHashTable::doesKeyExist(int keySize, const void* key) const {
    // A null key is answered with false before any hashing. Looking for the node rather than the
    // value means a key stored with a null value still counts as present.
    return key && HashTableOps::findNode(*this, HashTableOps::bucketFor(*this, keySize, key), key) != nullptr;
}

void StandardHashTable::removeAllValues() { HashTableOps::removeAllValues(*this); }

void StandardHashTable::reHash(float loadFactor) { HashTableOps::reHash(*this, loadFactor, -1); }

float StandardHashTable::getLoadFactor() const {
    // Average elements per bucket: 30 elements in 20 buckets give 1.5. The casts keep the fraction
    // that integer division would drop.
    return static_cast<float>(count) / static_cast<float>(HashTableOps::bucketCount(*this));
}

int StandardHashTable::getNumberOfBuckets() const { return HashTableOps::bucketCount(*this); }

void StandardHashTable::generateReport(const char* fileName) const { HashTableOps::generateReport(*this, fileName); }

ForwardIterator* StandardHashTable::createIterator() { return createIterator(VALUES); }

BiDirectionalIterator* StandardHashTable::createIterator(const IteratorType& type) {
    return HashTableOps::createIterator(*this, type);
}

void StandardHashTable::destroyIterator(ForwardIterator* iterator) { HashTableOps::destroyIterator(*this, iterator); }

void StandardHashTable::rewindIterator(ForwardIterator* iterator) const {
    HashTableOps::rewindIterator(*this, iterator);
}

void StandardHashTable::removeIteratorPosElement(ForwardIterator* iterator) {
    HashTableOps::removeIteratorPosElement(*this, iterator);
}
