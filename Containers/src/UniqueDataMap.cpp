/*
 * Maps blocks of data to small indexes, giving data with equal bytes the same index. addData
 * compares dataSize bytes with each stored entry in turn and appends through insertData when none
 * matches. Only pointers are stored, so callers must keep the data alive and unchanged.
 */
#include "Containers/StringTable.h"
#include "Containers/src/ContainerMemory.h"
#include "Platform/Strings.h"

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
    // Frees the pointer array only; the data itself stays with the caller.
    freex(entries);
    entries = nullptr;
    count = 0;
    capacity = 0;
    dataSize = 0;
    initialized = false;
}
