/*
 * Hash table with linear probing that holds pointers to variables it does not own. Adding grows
 * the table before it passes half full, and find relies on the free slots this leaves.
 */
#include "GUI/Variables/GUIVariableNameIndex.h"

#include <cstdint>

#include "GUI/Variables/GUIVariable.h"
#include "Platform/Memory.h"
#include "Platform/Strings.h"

namespace {

// FNV-1a over the name's bytes.
uint32_t hashName(const char* name) {
    uint32_t hash = 2166136261u;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; ++p) {
        hash = (hash ^ *p) * 16777619u;
    }
    return hash;
}

}  // namespace

GUIVariableNameIndex::~GUIVariableNameIndex() { freex(slots); }

void GUIVariableNameIndex::add(GUIVariable* variable) {
    if (!variable || !variable->getName()) return;
    // At most half full, so a probe ends soon at a free slot.
    if ((used + 1) * 2 > capacity) grow();
    // The mask equals a remainder because the capacity is a power of two: hash 200 with 64 slots
    // gives slot 8.
    unsigned slot = hashName(variable->getName()) & (capacity - 1);
    while (slots[slot]) slot = (slot + 1) & (capacity - 1);
    slots[slot] = variable;
    ++used;
}

GUIVariable* GUIVariableNameIndex::find(const char* name) const {
    if (!name || capacity == 0) return nullptr;
    // Entries are never removed, so a free slot proves the name absent.
    for (unsigned slot = hashName(name) & (capacity - 1); slots[slot]; slot = (slot + 1) & (capacity - 1)) {
        if (StringsIdentical(slots[slot]->getName(), name)) return slots[slot];
    }
    return nullptr;
}

void GUIVariableNameIndex::grow() {
    GUIVariable** old = slots;
    const unsigned oldCapacity = capacity;
    capacity = capacity ? capacity * 2 : 64;
    slots = static_cast<GUIVariable**>(mallocx(sizeof(GUIVariable*) * capacity, "GUI::New"));
    for (unsigned i = 0; i < capacity; ++i) slots[i] = nullptr;
    used = 0;
    // Entries are placed anew because the mask has changed: hash 200 moves from slot 8 to 72 at
    // 128 slots.
    for (unsigned i = 0; i < oldCapacity; ++i) {
        if (old[i]) add(old[i]);
    }
    freex(old);
}
