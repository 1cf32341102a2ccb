/*
 * Holds the fixed table of button escapes and finds the row whose name begins a given text, by a
 * linear scan in which the first match wins.
 */
#include "GUI/Elements/GUIButtonTable.h"

#include "Platform/Strings.h"

namespace {
// Each id equals its row index. Width and height are not derived from the texture rectangle:
// TRI_BUTTON is 22 wide over a rectangle 21 wide. A new row goes before the empty one and needs
// mROW_COUNT raised.
const GUIButtonEscape kRows[GUIButtonTable::mROW_COUNT] = {
    {0, "N", 0, 0, 0, 0, 0, 0, nullptr},
    {1, "X_BUTTON", 22, 22, 105, 85, 127, 107, "buttons.psi"},
    {2, "TRI_BUTTON", 22, 22, 70, 108, 91, 129, "buttons.psi"},
    {3, "SQUARE_BUTTON", 22, 22, 91, 108, 110, 128, "buttons.psi"},
    {4, "CIRCLE_BUTTON", 22, 22, 110, 107, 129, 127, "buttons.psi"},
    {5, "START_BUTTON", 25, 21, 1, 90, 26, 111, "buttons.psi"},
    {6, "SELECT_BUTTON", 25, 21, 1, 66, 26, 88, "buttons.psi"},
    {7, "DPAD_UP", 16, 17, 54, 110, 69, 127, "buttons.psi"},
    {8, "DPAD_DOWN", 16, 17, 38, 110, 52, 127, "buttons.psi"},
    {9, "DPAD_LEFT", 18, 16, 1, 112, 19, 127, "buttons.psi"},
    {10, "DPAD_RIGHT", 18, 16, 20, 112, 37, 127, "buttons.psi"},
    {11, "R1_BUTTON", 30, 18, 29, 66, 59, 84, "buttons.psi"},
    {12, "R2_BUTTON", 28, 23, 94, 0, 124, 18, "buttons.psi"},
    {13, "R3_BUTTON", 21, 21, 84, 84, 105, 107, "buttons.psi"},
    {14, "L1_BUTTON", 30, 18, 29, 86, 59, 104, "buttons.psi"},
    {15, "L2_BUTTON", 28, 23, 94, 30, 124, 48, "buttons.psi"},
    {16, "L3_BUTTON", 21, 21, 62, 85, 83, 108, "buttons.psi"},
    {17, "", 0, 0, 0, 0, 0, 0, nullptr},
};
}  // namespace

const GUIButtonEscape* GUIButtonTable::rows() { return kRows; }

const GUIButtonEscape* GUIButtonTable::match(const char* text) {
    for (const GUIButtonEscape& row : kRows) {
        // Stop before comparing: an empty name has length 0 and would match every text.
        if (row.name[0] == '\0') break;
        // Only the name's length is compared, so "next" matches row 0, "N".
        if (strnicmpx(text, row.name, strlenx(row.name)) == 0) return &row;
    }
    return nullptr;
}
