#pragma once
// One GUI_ELEMENT_STATE block of a dependency: the value it is tagged with (DEPENDS_VALUE) and
// the attribute values it gives. The record owns every object it read; a generic that takes one
// of them only borrows it.
#include "GUI/Elements/GUIElementState.h"

class GUI;
class GUIElementTextWindow;

class GUIElementStateRecord {
public:
    explicit GUIElementStateRecord(GUI* owner) : gui(owner) {}
    ~GUIElementStateRecord();
    GUIElementStateRecord(const GUIElementStateRecord&) = delete;
    GUIElementStateRecord& operator=(const GUIElementStateRecord&) = delete;

    // Reads the block up to its END; false (reading nothing) when already read.
    bool parse();

    bool isParsed() const { return parsed; }
    // A state without DEPENDS_VALUE is tagged 0.
    float getDependsValue() const { return dependsValue; }
    const GUIElementState& getState() const { return state; }
    // Read and kept, never applied to the generic.
    GUIElementTextWindow* getTextWindow() const { return textWindow; }

private:
    void releaseObjects();

    GUI* gui;
    bool parsed = false;
    float dependsValue = 0.0f;
    GUIElementState state;
    GUIElementTextWindow* textWindow = nullptr;
};
