/*
 * Keeps a fixed table of input names, each with a growing list of codes, in static storage. build
 * fills it once through addCode, and find searches it from the front; before build, find knows no
 * name.
 */
#include "Input/GUIInputNameTable.h"

#include "Platform/Membank.h"
#include "Platform/Memory.h"
#include "Platform/Strings.h"

namespace {

struct NameEntry {
    char name[GUIInputNameTable::mNAME_CAPACITY];
    int codeCount;
    int codeCapacity;
    int* codes;
};

NameEntry gEntries[GUIInputNameTable::mCAPACITY];
int gEntryCount = 0;
bool gBuilt = false;

// A name added again gains another code instead of a second entry. Entries start zeroed as
// statics, so the first code grows the capacity from 0 to 4.
void addCode(const char* name, int code) {
    NameEntry* entry = nullptr;
    for (int i = 0; i < gEntryCount; ++i) {
        if (StringsIdentical(gEntries[i].name, name)) entry = &gEntries[i];
    }
    if (!entry) {
        if (gEntryCount >= GUIInputNameTable::mCAPACITY) return;  // table full: the name is refused
        entry = &gEntries[gEntryCount++];
        safe_strncpy(entry->name, name, sizeof(entry->name));
    }
    if (entry->codeCount == entry->codeCapacity) {
        entry->codeCapacity += 4;
        entry->codes = static_cast<int*>(
            reallocx(entry->codes, sizeof(int) * static_cast<size_t>(entry->codeCapacity)));
    }
    entry->codes[entry->codeCount++] = code;
}

}  // namespace

void GUIInputNameTable::build() {
    if (gBuilt) return;
    gBuilt = true;
    // The table outlives every GUI: place it with the long-lived allocations.
    MembankPushUsageHint();
    MembankGiveUsageHint(1);
    addCode("UP", 11);
    addCode("DOWN", 12);
    addCode("LEFT", 13);
    addCode("RIGHT", 14);
    addCode("CANCEL", 15);
    addCode("ACCEPT", 16);
    // CLICK and RCLICK must stay equal to GUIGeneric's mKEY_CLICK (9) and mKEY_RCLICK (10).
    addCode("CLICK", 9);
    addCode("RCLICK", 10);
    addCode("MWUP", 8);
    addCode("MWDOWN", 7);
    addCode("PAGEUP", 17);
    addCode("PAGEDOWN", 18);
    MembankPopUsageHint();
}

// The returned array belongs to the table and must not be freed; count may be null.
const int* GUIInputNameTable::find(const char* name, int* count) {
    for (int i = 0; i < gEntryCount; ++i) {
        if (StringsIdentical(gEntries[i].name, name)) {
            if (count) *count = gEntries[i].codeCount;
            return gEntries[i].codes;
        }
    }
    if (count) *count = 0;
    return nullptr;
}
