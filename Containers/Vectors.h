#pragma once
// Growable arrays of fixed-size elements. A ReallocVector keeps its elements in one block that
// moves as it grows; a PoolVector keeps them in a chain of blocks that never move, which is what
// lets the node pools hand out node addresses. Elements are byte copies of what the caller passes.
#include "Containers/Container.h"

class CONTAINERS_API Vector : public Container {
public:
    // Any value other than POOL_VECTOR selects a ReallocVector.
    enum VectorStyle : int32_t { REALLOC_VECTOR = 0, POOL_VECTOR = 1 };

    // An uninitialized vector of the given kind (null when the allocation fails); the owner calls
    // initialize after creation and shutdown before deleteVector.
    static Vector* createVector(const VectorStyle& style);
    static void deleteVector(Vector* vector);

    // One implementation here covers both kinds, but destroying and rewinding are left to the
    // subclasses, so hand an iterator back to the vector that made it.
    ForwardIterator* createIterator() override;

    virtual void initialize(int elementSize, int initialCapacity, int growIncrement, const GrowthStyle& style) = 0;
    virtual void shutdown() = 0;
    // The element arrives as an untyped pointer, so it must point at as many readable bytes as the
    // element size given to initialize.
    virtual int addElement(const void* element) = 0;
    // Refused (nothing added, the count returned as it is) when the vector would pass INT_MAX
    // elements.
    virtual int addElements(int count) = 0;
    virtual int fillToCapacity() = 0;
    virtual void removeElement(int index, bool preserveOrder) = 0;
    virtual void removeIteratorPosElement(ForwardIterator* iterator, bool preserveOrder) = 0;
    virtual void setElement(int index, const void* element) = 0;
    // How long the returned pointer stays good depends on the kind: growth can move a
    // ReallocVector's elements, so through this interface fetch the pointer again after adding.
    virtual void* getElement(int index) = 0;
    virtual const void* getElement(int index) const = 0;
    virtual int getNumberOfElements() const = 0;
    virtual void removeAllElements() = 0;
    virtual void ensureCapacity(int minimumCapacity) = 0;
    virtual void compact() = 0;
    virtual void truncate(int length) = 0;
    virtual Vector* clone() const = 0;
    virtual BiDirectionalIterator* createBiDirectionalIterator() = 0;
    virtual void positionIterator(ForwardIterator* iterator, int index) = 0;
    virtual int getIteratorPosition(ForwardIterator* iterator) = 0;
};

class CONTAINERS_API ReallocVector : public Vector {
public:
    ReallocVector();
    ~ReallocVector() override;

    void destroyIterator(ForwardIterator* iterator) override;
    void rewindIterator(ForwardIterator* iterator) const override;

    void initialize(int elementSize, int initialCapacity, int growIncrement, const GrowthStyle& style) override;
    void shutdown() override;
    int addElement(const void* element) override;
    int addElements(int count) override;
    int fillToCapacity() override;
    void removeElement(int index, bool preserveOrder) override;
    void removeIteratorPosElement(ForwardIterator* iterator, bool preserveOrder) override;
    void setElement(int index, const void* element) override;
    // The index is widened before the multiplication because the byte offset can pass the range of
    // int: index 100000000 with 24-byte elements is offset 2400000000. The index is not checked
    // against count.
    void* getElement(int index) override { return storage + static_cast<size_t>(index) * elementSize; }
    const void* getElement(int index) const override { return storage + static_cast<size_t>(index) * elementSize; }
    int getNumberOfElements() const override { return count; }
    // Only the count drops; storage and capacity stay for reuse, and nothing is run on the
    // discarded elements.
    void removeAllElements() override { count = 0; }
    void ensureCapacity(int minimumCapacity) override;
    void compact() override;
    void truncate(int length) override;
    Vector* clone() const override;
    BiDirectionalIterator* createBiDirectionalIterator() override;
    void positionIterator(ForwardIterator* iterator, int index) override;
    int getIteratorPosition(ForwardIterator* iterator) override;

    int getCapacity() const { return capacity; }

protected:
    void resizeStorage(int newCapacity);

    bool initialized;
    char* storage;
    int32_t growIncrement;
    int32_t elementSize;
    int32_t capacity;
    int32_t count;
    GrowthStyle growthStyle;
    bool cachedIteratorInUse;
    BiDirectionalIterator* cachedIterator;
};

// One block of a PoolVector.
struct PoolBlock {
    int32_t used;
    int32_t capacity;
    // The elements sit behind this pointer and not inside the record, so moving the record leaves
    // their addresses unchanged.
    char* storage;
};

class CONTAINERS_API PoolVector : public Vector {
public:
    PoolVector();
    ~PoolVector() override;

    void destroyIterator(ForwardIterator* iterator) override;
    void rewindIterator(ForwardIterator* iterator) const override;

    void initialize(int elementSize, int initialCapacity, int growIncrement, const GrowthStyle& style) override;
    void shutdown() override;
    int addElement(const void* element) override;
    int addElements(int count) override;
    int fillToCapacity() override;
    void removeElement(int index, bool preserveOrder) override;
    void removeIteratorPosElement(ForwardIterator* iterator, bool preserveOrder) override;
    void setElement(int index, const void* element) override;
    // Blocks are separate allocations, so one multiplication from a common base cannot find an
    // element as it does in ReallocVector.
    void* getElement(int index) override;
    const void* getElement(int index) const override;
    int getNumberOfElements() const override { return count; }
    // Clearing count alone would not do here, since each block carries its own used figure as
    // well.
    void removeAllElements() override;
    void ensureCapacity(int minimumCapacity) override;
    void compact() override;
    void truncate(int length) override;
    Vector* clone() const override;
    BiDirectionalIterator* createBiDirectionalIterator() override;
    void positionIterator(ForwardIterator* iterator, int index) override;
    int getIteratorPosition(ForwardIterator* iterator) override;

    int getCapacity() const { return capacity; }
    int getNumberOfBlocks() const;
    // The block record at `index` (a test and diagnostics aid; not checked).
    const PoolBlock* getBlock(int index) const;
    int getCurrentBlock() const { return currentBlock; }

protected:
    PoolBlock* block(int index) const;
    int blockCount() const;
    void appendBlock(int elements);
    void* slotAddress(int index) const;

    bool initialized;
    int32_t growIncrement;
    int32_t elementSize;
    int32_t count;
    int32_t capacity;
    GrowthStyle growthStyle;
    bool cachedIteratorInUse;
    BiDirectionalIterator* cachedIterator;
    int32_t currentBlock;
    // This list may itself move as it grows; that relocates the block records, not the element
    // storage they point to.
    ReallocVector* blocks;
};
