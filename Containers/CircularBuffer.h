#pragma once
// Variable-size records in one fixed region used as a ring: when space runs out, new records
// overwrite the oldest ones.
#include "Containers/Container.h"

#pragma pack(push, 1)
// One per record slot, at the start of its slot. The slots form a circular doubly linked ring in
// address order, the highest slot linking back to the lowest.
struct BlockHeader {
    uint8_t free;       // 1 when the slot holds no record
    int32_t size;       // bytes of the whole slot, header included
    int32_t usable;     // bytes available for data
    char* data;         // aligned start of the data
    BlockHeader* next;
    BlockHeader* previous;
};
#pragma pack(pop)

class CONTAINERS_API CircularBuffer : public Container {
public:
    // The alignment of the region and of slot headers.
    static const int mSTANDARD_MEMORY_ALIGNMENT;
    static const int mSLOT_HEADER_SIZE = static_cast<int>(sizeof(BlockHeader));
    // A slot is split when its usable bytes exceed the record by more than this (24 on the
    // 32-bit platform: 4 bytes of rounding and a header less its flag byte).
    static const int mSPLIT_THRESHOLD = 4 + mSLOT_HEADER_SIZE - 1;

    CircularBuffer();
    ~CircularBuffer() override;

    // A data alignment below 1 stands for 1.
    void initialize(int size, int dataAlignment);
    // The caller's region, its start rounded up to 4 and the size reduced by the bytes skipped.
    // With ownsMemory the region is freed with freex at shutdown.
    void initialize(void* memory, int size, int dataAlignment, bool ownsMemory);
    // Stores a copy of the record, discarding the oldest records as needed. A record larger than
    // getMaximumRecordSize() (or a negative size, or null data) is refused: false, nothing changes.
    bool addElement(const void* data, int bytes);
    // The usable bytes of a single free slot spanning the whole region.
    int getMaximumRecordSize() const;
    void shutdown();

    ForwardIterator* createIterator() override;
    void destroyIterator(ForwardIterator* iterator) override;
    void rewindIterator(ForwardIterator* iterator) const override;
    virtual BiDirectionalIterator* createBiDirectionalIterator();
    virtual void fastforwardIterator(BiDirectionalIterator* iterator) const;

protected:
    void setUpRegion(void* memory, int bytes, int alignment);
    void discard(BlockHeader* slot);

    bool initialized;
    BlockHeader* oldest;
    BlockHeader* writePosition;
    bool ownsMemory;
    char* memory;
    int32_t size;
    int32_t dataAlignment;
    bool cachedIteratorInUse;
    BiDirectionalIterator* cachedIterator;
    // The pointer an owned region is freed by (the aligned start may lie past it).
    void* region;
};
