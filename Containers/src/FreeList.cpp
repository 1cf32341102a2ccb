/*
 * Tracks which blocks of a caller-supplied set are in use. Blocks are registered with populate;
 * allocate then hands out the first free one and release marks it free again, both by scanning one
 * table of entries. freeCount equals the number of entries not in use, so flag and count must
 * change together. The destructor releases only the table, not the blocks themselves.
 */
#include "Containers/FreeList.h"

#include <cstring>

#include "Containers/src/ContainerMemory.h"

namespace {

class FreeListIterator : public ForwardIterator {
public:
    void* get() override {
        incGetCounter();
        return isValid() ? table->entries[index].block : nullptr;
    }
    bool isValid() const override { return table && index >= 0 && index < table->entryCount; }
    bool moveForward(int steps) override {
        resetGetCounter();
        if (steps < 0) return false;
        for (int i = 0; i < steps; ++i) {
            // With three entries in ALL_BLOCKS style, the step off the last one sets index to 3
            // and still returns true; the step after it returns false.
            if (!isValid()) return false;
            index = next(index + 1);
        }
        return true;
    }
    // The first entry of the iterator's style at `from` or after it; entryCount when none.
    int next(int from) const {
        int i = from;
        if (style == FreeList::ALL_BLOCKS) return i;
        // Flags are read at each step, so a block allocated or released ahead of the iterator
        // changes what the walk meets.
        const bool wantInUse = style == FreeList::ALLOCATED_BLOCKS;
        while (i < table->entryCount && table->entries[i].inUse != wantInUse) ++i;
        return i;
    }

    bool attached = false;
    FreeList::TraversalStyle style = FreeList::ALL_BLOCKS;
    int32_t index = -1;
    // Iterators hold the table and an index, not the address of an entry, so a walk survives
    // populate moving the entries when it reallocates them.
    const FreeListTable* table = nullptr;
};

}  // namespace

void* FreeList::operator new(size_t size) { return mallocx(size, containers::NEW_TAG); }
void FreeList::operator delete(void* block) { freex(block); }

FreeList::FreeList() : iteratorCount(0) {
    table = static_cast<FreeListTable*>(mallocx(sizeof(FreeListTable), "FreeList", 20));
    table->freeCount = 0;
    table->entryCount = 0;
    table->entryCapacity = 0;
    table->entries = nullptr;
}

FreeList::~FreeList() {
    freex(table->entries);
    freex(table);
}

void FreeList::populate(void* block) {
    if (table->entryCount >= table->entryCapacity) {
        const int capacity = table->entryCapacity + mENTRY_GROWTH;
        table->entries =
            static_cast<FreeListEntry*>(reallocx(table->entries, static_cast<size_t>(capacity) * sizeof(FreeListEntry)));
        for (int i = table->entryCapacity; i < capacity; ++i) {
            table->entries[i].inUse = false;
            table->entries[i].block = nullptr;
        }
        table->entryCapacity = capacity;
    }
    table->entries[table->entryCount].inUse = false;
    table->entries[table->entryCount].block = block;
    ++table->entryCount;
    ++table->freeCount;
}

void* FreeList::allocate() {
    for (int i = 0; i < table->entryCount; ++i) {
        FreeListEntry& entry = table->entries[i];
        if (!entry.inUse) {
            entry.inUse = true;
            --table->freeCount;
            return entry.block;
        }
    }
    return nullptr;
}

void FreeList::release(void* block) {
    // An unknown address matches nothing and is ignored. Register each block once, because the
    // scan stops at the first match.
    for (int i = 0; i < table->entryCount; ++i) {
        FreeListEntry& entry = table->entries[i];
        if (entry.block == block) {
            // Releasing a free block again would count it free twice.
            if (entry.inUse) {
                entry.inUse = false;
                ++table->freeCount;
            }
            return;
        }
    }
}

ForwardIterator* FreeList::createIterator(const TraversalStyle& style) {
    auto* it = new FreeListIterator();
    it->attached = true;
    it->style = style;
    it->table = table;
    // An index of -1 is not valid, so the iterator needs a rewind before use.
    it->index = -1;
    ++iteratorCount;
    return it;
}

void FreeList::rewindIterator(ForwardIterator* iterator) const {
    auto* it = static_cast<FreeListIterator*>(iterator);
    if (!it) return;
    it->table = table;
    it->index = it->next(0);
    it->resetGetCounter();
}

void FreeList::destroyIterator(ForwardIterator* iterator) {
    if (!iterator) return;
    static_cast<FreeListIterator*>(iterator)->attached = false;
    delete iterator;
    --iteratorCount;
}
