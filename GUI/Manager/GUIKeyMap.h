#pragma once
// The engine's key numbers (the launcher's numbering) that mean something to the GUI, and the
// GUI input codes they become on press and release. -1 stands for "no code".
struct GUIKeyMapEntry {
    int key;
    int pressCode;
    int releaseCode;
};

class GUIKeyMap {
public:
    // The entry of `key`, or null when the GUI gives the key no meaning.
    static const GUIKeyMapEntry* find(int key);
    // The code for a press (`down`) or release of a mapped key; -1 when there is none.
    static int codeFor(const GUIKeyMapEntry& entry, bool down) { return down ? entry.pressCode : entry.releaseCode; }
};
