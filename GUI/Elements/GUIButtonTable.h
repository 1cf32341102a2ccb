#pragma once
// The controller-button escapes a caption may carry: a backslash followed by one of these names
// (compared ignoring case). Row 0, "N", is the line break; the others take part in line layout
// by their width only and are removed from the text (nothing is drawn for them).
struct GUIButtonEscape {
    int id;
    char name[20];
    int width, height;
    int textureLeft, textureTop, textureRight, textureBottom;
    const char* textureName;
};

namespace GUIButtonTable {

constexpr int mROW_COUNT = 18;  // the last row, with an empty name, ends the table
constexpr int mLINE_BREAK_ID = 0;

const GUIButtonEscape* rows();
// The first row whose name `text` starts with (ignoring case), or null.
const GUIButtonEscape* match(const char* text);

}  // namespace GUIButtonTable
