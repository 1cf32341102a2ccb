#include "Manager/GUIKeyMap.h"

namespace {

// Ends with the record whose key is -1.
const GUIKeyMapEntry kKeyMap[] = {
    {241, 1, 2},   // mouse button 1
    {242, 5, 6},   // mouse button 2
    {243, 3, 4},   // mouse button 3
    {239, 7, -1},  // wheel, one way
    {240, 8, -1},  // wheel, the other way
    {128, 11, -1}, // up arrow
    {129, 12, -1}, // down arrow
    {130, 13, -1}, // left arrow
    {131, 14, -1}, // right arrow
    {27, 15, -1},  // Escape
    {13, 16, -1},  // Enter
    // Without these two the input names PAGEUP and PAGEDOWN, which scripts may use, would name
    // codes that no key ever gives.
    {150, 17, -1}, // Page Up
    {149, 18, -1}, // Page Down
    {-1, -1, -1},
};

}  // namespace

const GUIKeyMapEntry* GUIKeyMap::find(int key) {
    for (const GUIKeyMapEntry* entry = kKeyMap; entry->key != -1; ++entry) {
        if (entry->key == key) return entry;
    }
    return nullptr;
}
