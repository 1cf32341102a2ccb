#pragma once
// Base of the attribute objects a generic carries (caption, caption drawer, frame, text window,
// input map, dependency). Each is created by the block that names it and reads that block at
// once; `dirty` says its drawing must be rebuilt.
class GUI;

class GUIElementAttribute {
public:
    explicit GUIElementAttribute(GUI* owner) : gui(owner) {}
    virtual ~GUIElementAttribute() = default;
    GUIElementAttribute(const GUIElementAttribute&) = delete;
    GUIElementAttribute& operator=(const GUIElementAttribute&) = delete;

    // Reads the attribute's block up to its END from the GUI's parser.
    virtual bool parse() = 0;
    // Not const: the caption asks its variables, and reading a variable may change it.
    virtual bool isDirty() { return dirty; }

    void setDirty(bool value) { dirty = value; }
    bool isParsed() const { return parsed; }
    GUI* getGUI() const { return gui; }

protected:
    bool dirty = true;
    bool parsed = false;
    GUI* gui;
};
