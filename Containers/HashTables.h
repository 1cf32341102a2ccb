#pragma once
// Chained hash tables over the bytes of their keys: one LinkedList per bucket in a ReallocVector,
// list nodes and key/value nodes drawn from node managers, key equality decided by a callback.
// A table starts with 23 buckets and changes its bucket count only through reHash.
#include "Containers/Container.h"
#include "Containers/LinkedList.h"
#include "Containers/NodeManagers.h"
#include "Containers/Vectors.h"

class CONTAINERS_API HashTable : public Container {
public:
    // Iterators of any other type read null.
    enum IteratorType : int32_t { KEYS = 0, VALUES = 1 };
    typedef bool (*EqualFunction)(const void* key, const void* storedKey);

    static const int mINITIAL_BUCKETS = 23;
    // reHash refuses a bucket count above this (each bucket is a list object of its own).
    static const int mMAXIMUM_BUCKETS = 1 << 24;

    using Container::createIterator;

    // Leaves the iterator on the next pair.
    virtual void removeIteratorPosElement(ForwardIterator* iterator) = 0;
    virtual void removeAllValues() = 0;
    virtual int getNumberOfElements() const = 0;
    virtual void reHash(float loadFactor) = 0;
    virtual BiDirectionalIterator* createIterator(const IteratorType& type) = 0;
    virtual float getLoadFactor() const = 0;
    virtual void generateReport(const char* fileName) const = 0;

    // The word sum of a key's bytes: keySize / 4 little-endian 32-bit words, then a 16-bit
    // half-word when 2 bytes remain, then the last byte.
    static uint32_t generateNumericalRepresentation(int keySize, const void* key);
    static uint32_t getHash(uint32_t representation, int bucketCount) {
        return bucketCount > 0 ? representation % static_cast<uint32_t>(bucketCount) : 0;
    }
};

// Keys of any size: each call gives the key's size.
class CONTAINERS_API StandardHashTable : public HashTable {
public:
    StandardHashTable();
    ~StandardHashTable() override;

    ForwardIterator* createIterator() override;
    void destroyIterator(ForwardIterator* iterator) override;
    void rewindIterator(ForwardIterator* iterator) const override;
    void removeIteratorPosElement(ForwardIterator* iterator) override;
    void removeAllValues() override;
    int getNumberOfElements() const override { return count; }
    // The bucket count becomes count / loadFactor (at least 1). A load factor that is not
    // positive, or a bucket count above mMAXIMUM_BUCKETS, leaves the table as it is.
    void reHash(float loadFactor) override;
    BiDirectionalIterator* createIterator(const IteratorType& type) override;
    float getLoadFactor() const override;
    // A file that cannot be created is skipped silently.
    void generateReport(const char* fileName) const override;

    // The key/value manager must hold HASH_NODES.
    virtual void initialize(EqualFunction equal, KeyValueNodeManager* keyValueManager,
                            ElementNodeManager* elementManager);
    virtual void initialize(EqualFunction equal, KeyValueNodeManager* keyValueManager);
    virtual void initialize(EqualFunction equal, int initialNodes, int growIncrement, const GrowthStyle& style);
    virtual void initializeCopyValues(EqualFunction equal, int valueSize, int initialNodes, int growIncrement,
                                      const GrowthStyle& style);
    virtual void shutdown();
    virtual void setValue(int keySize, const void* key, const void* value);
    virtual void* getValue(int keySize, const void* key) const;
    virtual bool removeValue(int keySize, const void* key);
    virtual bool doesKeyExist(int keySize, const void* key) const;

    int getNumberOfBuckets() const;

protected:
    friend struct HashTableOps;

    bool initialized;
    int32_t count;
    ReallocVector* buckets;
    bool ownsElementManager;
    ElementNodeManager* elementManager;
    bool ownsKeyValueManager;
    KeyValueNodeManager* keyValueManager;
    bool cachedIteratorInUse;
    BiDirectionalIterator* cachedIterator;
    EqualFunction equal;
};

// One key size for the whole table.
class CONTAINERS_API UniformKeySizeHashTable : public HashTable {
public:
    UniformKeySizeHashTable();
    ~UniformKeySizeHashTable() override;

    ForwardIterator* createIterator() override;
    void destroyIterator(ForwardIterator* iterator) override;
    void rewindIterator(ForwardIterator* iterator) const override;
    void removeIteratorPosElement(ForwardIterator* iterator) override;
    void removeAllValues() override;
    int getNumberOfElements() const override { return count; }
    void reHash(float loadFactor) override;
    BiDirectionalIterator* createIterator(const IteratorType& type) override;
    float getLoadFactor() const override;
    void generateReport(const char* fileName) const override;

    // Key size 4, reference keys and values.
    void initialize(EqualFunction equal, int initialNodes, int growIncrement, const GrowthStyle& style);
    void initializeCopyKeys(EqualFunction equal, int keySize, int initialNodes, int growIncrement,
                            const GrowthStyle& style);
    void initializeCopyValues(EqualFunction equal, int valueSize, int initialNodes, int growIncrement,
                              const GrowthStyle& style);
    void initializeCopyKeysAndValues(EqualFunction equal, int keySize, int valueSize, int initialNodes,
                                     int growIncrement, const GrowthStyle& style);
    void initialize(EqualFunction equal, UniformKeySizeValueNodeManager* keyValueManager);
    void initialize(EqualFunction equal, UniformKeySizeValueNodeManager* keyValueManager,
                    ElementNodeManager* elementManager);
    void shutdown();
    void setValue(const void* key, const void* value);
    void* getValue(const void* key) const;
    bool removeValue(const void* key);
    bool doesKeyExist(const void* key) const;

    int getNumberOfBuckets() const;
    int getKeySize() const { return keySize; }

protected:
    friend struct HashTableOps;

    bool initialized;
    int32_t keySize;
    int32_t count;
    ReallocVector* buckets;
    bool ownsElementManager;
    ElementNodeManager* elementManager;
    bool ownsKeyValueManager;
    UniformKeySizeValueNodeManager* keyValueManager;
    bool cachedIteratorInUse;
    BiDirectionalIterator* cachedIterator;
    EqualFunction equal;
};
