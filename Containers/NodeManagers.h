#pragma once
// Node pools. A DataDispenser hands out fixed-size nodes from a PoolVector and takes them back
// onto a free list; the node managers wrap a dispenser and know where the element, key and value
// lie inside a node, so that lists, trees and hash tables can share one pool.
//
// Node layout on 64-bit builds: link words are pointer-sized, and every slot starts at a multiple
// of the pointer size so that stored pointers (and the free-list link) stay aligned. Slot sizes of
// copied data are rounded up to a multiple of 4 as on the 32-bit platform, where the layout is
// unchanged.
#include <cstring>

#include "Containers/Container.h"

class PoolVector;

class CONTAINERS_API DataDispenser {
public:
    CONTAINERS_TAGGED_NEW

    DataDispenser();
    ~DataDispenser();

    // The node size is rounded up to a multiple of the slot alignment (4 on the 32-bit
    // platform, the pointer size here: a free node holds a pointer link). At least 1 node.
    void initialize(int nodeSize, int initialNodes, int growIncrement, const Container::GrowthStyle& style);
    // Never returns null: an empty free list grows the pool by its growth style.
    void* dispenseData() {
        if (!freeHead) grow();
        void* node = freeHead;
        std::memcpy(&freeHead, node, sizeof(freeHead));
        return node;
    }
    // The node becomes the next one handed out; its first word is overwritten with the link.
    void returnData(void* node) {
        if (!node) return;
        std::memcpy(node, &freeHead, sizeof(freeHead));
        freeHead = node;
    }
    void shutdown();
    void addSubscriber() { ++subscribers; }
    void removeSubscriber() { --subscribers; }
    int getNumberOfSubscribers() const { return subscribers; }
    int getNodeSize() const { return nodeSize; }
    const PoolVector* getPool() const { return pool; }

protected:
    // Adds a block of nodes to the pool (by its growth style) and threads them onto the free list.
    void grow();

    bool initialized;
    int32_t nodeSize;
    int32_t subscribers;
    void* freeHead;
    PoolVector* pool;
};

class CONTAINERS_API ContainerNodeManager {
public:
    CONTAINERS_TAGGED_NEW

    ContainerNodeManager() : subscribers(0) {}
    virtual ~ContainerNodeManager();
    virtual void* allocateNode() = 0;
    virtual void freeNode(void* node) = 0;

    void addSubscriber() { ++subscribers; }
    void removeSubscriber() { --subscribers; }
    int getNumberOfSubscribers() const { return subscribers; }

protected:
    int32_t subscribers;
};

class CONTAINERS_API ElementNodeManager : public ContainerNodeManager {
public:
    // LIST_NODES start with the previous and next links of a LinkedListNode; any other value
    // gives nodes without link words.
    enum ContainerType : int32_t { LIST_NODES = 0, PLAIN_NODES = 1 };

    ElementNodeManager();
    ~ElementNodeManager() override;

    void initialize(const ContainerType& type, int initialNodes, int growIncrement, const Container::GrowthStyle& style);
    // Copied elements when elementSize > 0, else reference elements.
    void initializeCopyElements(const ContainerType& type, int elementSize, int initialNodes, int growIncrement,
                                const Container::GrowthStyle& style);
    void shutdown();
    void* allocateNode() override { return dispenser->dispenseData(); }
    void freeNode(void* node) override { dispenser->returnData(node); }

    void setElement(void* node, const void* element) const {
        char* slot = static_cast<char*>(node) + elementOffset;
        if (copyElements) {
            if (element) std::memcpy(slot, element, static_cast<size_t>(elementSize));
        } else {
            std::memcpy(slot, &element, sizeof(element));
        }
    }
    void* getElement(void* node) const {
        char* slot = static_cast<char*>(node) + elementOffset;
        if (copyElements) return slot;
        void* stored;
        std::memcpy(&stored, slot, sizeof(stored));
        return stored;
    }
    bool isManagerForType(const ContainerType& type) const { return containerType == type; }
    bool copiesElements() const { return copyElements; }
    int getElementOffset() const { return elementOffset; }
    const DataDispenser* getDispenser() const { return dispenser; }

protected:
    bool initialized;
    ContainerType containerType;
    bool copyElements;
    int32_t elementSize;
    int32_t elementOffset;
    DataDispenser* dispenser;
};

class CONTAINERS_API KeyValueNodeManager : public ContainerNodeManager {
public:
    // TREE_NODES: parent, left and right links; HASH_NODES: one 32-bit header word (the standard
    // hash table keeps the key's size there); any other value: no header.
    enum ContainerType : int32_t { TREE_NODES = 0, HASH_NODES = 1, PLAIN_NODES = 2 };

    KeyValueNodeManager();
    ~KeyValueNodeManager() override;

    void shutdown();
    void* allocateNode() override { return dispenser->dispenseData(); }
    void freeNode(void* node) override { dispenser->returnData(node); }

    void setKey(void* node, const void* key) const { setSlot(node, keyOffset, copyKeys, keySize, key); }
    void setValue(void* node, const void* value) const { setSlot(node, valueOffset, copyValues, valueSize, value); }
    void* getKey(void* node) const { return slotContent(node, keyOffset, copyKeys); }
    void* getValue(void* node) const { return slotContent(node, valueOffset, copyValues); }
    bool isManagerForType(const ContainerType& type) const { return containerType == type; }
    bool copiesKeys() const { return copyKeys; }
    bool copiesValues() const { return copyValues; }
    int getKeyOffset() const { return keyOffset; }
    int getValueOffset() const { return valueOffset; }
    const DataDispenser* getDispenser() const { return dispenser; }

protected:
    // Sizes > 0 mean copied slots, else reference slots.
    void initializeDataBank(const ContainerType& type, int keySize, int valueSize, int initialNodes, int growIncrement,
                            const Container::GrowthStyle& style);
    static void setSlot(void* node, int offset, bool copied, int size, const void* content) {
        char* slot = static_cast<char*>(node) + offset;
        if (copied) {
            if (content && content != slot) std::memcpy(slot, content, static_cast<size_t>(size));
        } else {
            std::memcpy(slot, &content, sizeof(content));
        }
    }
    static void* slotContent(void* node, int offset, bool copied) {
        char* slot = static_cast<char*>(node) + offset;
        if (copied) return slot;
        void* stored;
        std::memcpy(&stored, slot, sizeof(stored));
        return stored;
    }

    bool initialized;
    ContainerType containerType;
    bool copyKeys;
    bool copyValues;
    int32_t keySize;
    int32_t valueSize;
    int32_t keyOffset;
    int32_t valueOffset;
    DataDispenser* dispenser;
};

// Every key has one size, known even when keys are stored by reference.
class CONTAINERS_API UniformKeySizeValueNodeManager : public KeyValueNodeManager {
public:
    UniformKeySizeValueNodeManager();

    void initialize(const ContainerType& type, int keySize, int initialNodes, int growIncrement,
                    const Container::GrowthStyle& style);
    void initializeCopyKeys(const ContainerType& type, int keySize, int initialNodes, int growIncrement,
                            const Container::GrowthStyle& style);
    void initializeCopyValues(const ContainerType& type, int keySize, int valueSize, int initialNodes, int growIncrement,
                              const Container::GrowthStyle& style);
    void initializeCopyKeysAndValues(const ContainerType& type, int keySize, int valueSize, int initialNodes,
                                     int growIncrement, const Container::GrowthStyle& style);
    int getKeySize() const { return uniformKeySize; }

protected:
    int32_t uniformKeySize;
};

// Keys are always stored by reference.
class CONTAINERS_API VariableKeySizeValueNodeManager : public KeyValueNodeManager {
public:
    void initialize(const ContainerType& type, int initialNodes, int growIncrement, const Container::GrowthStyle& style);
    void initializeCopyValues(const ContainerType& type, int valueSize, int initialNodes, int growIncrement,
                              const Container::GrowthStyle& style);
};
