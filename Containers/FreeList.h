#pragma once
// A registry of blocks that the caller creates and hands in, with an in-use flag per block. The
// GUI and audio libraries keep pools of their own objects this way and visit every block with an
// ALL_BLOCKS iterator to free them at shutdown.
#include "Containers/Container.h"

struct FreeListEntry {
    bool inUse;
    void* block;
};

struct FreeListTable {
    int32_t freeCount;
    int32_t entryCount;
    int32_t entryCapacity;
    FreeListEntry* entries;
};

class CONTAINERS_API FreeList {
public:
    CONTAINERS_TAGGED_NEW

    enum TraversalStyle : int32_t { ALLOCATED_BLOCKS = 0, FREE_BLOCKS = 1, ALL_BLOCKS = 2 };
    // The entry array grows by this many entries.
    static const int mENTRY_GROWTH = 50;

    // Unlike the containers, the constructor allocates (the table).
    FreeList();
    ~FreeList();
    // The destructor frees the table: a copy would free it twice.
    FreeList(const FreeList&) = delete;
    FreeList& operator=(const FreeList&) = delete;

    void populate(void* block);
    // The block of the lowest entry not in use, now in use; null when none is free.
    void* allocate();
    // Marks the first entry holding the block as free. A block that was never populated, or is
    // already free, changes nothing.
    void release(void* block);

    ForwardIterator* createIterator(const TraversalStyle& style);
    void rewindIterator(ForwardIterator* iterator) const;
    void destroyIterator(ForwardIterator* iterator);
    bool allIteratorsAccountedFor() const { return iteratorCount == 0; }

    int getNumberOfEntries() const { return table->entryCount; }
    int getNumberOfFreeBlocks() const { return table->freeCount; }
    int getEntryCapacity() const { return table->entryCapacity; }

protected:
    int32_t iteratorCount;
    FreeListTable* table;
};
