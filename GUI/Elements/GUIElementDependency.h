#pragma once
// Makes a generic's look and behaviour follow one GUI variable (block GUI_DEPENDENCY). Each
// evaluation reads the variable, picks the two states around its value and builds one
// GUIElementState from them: the lower state filled in from the upper one, or with
// STATE_SELECTION_LINEAR a blend in proportion to where the value lies between their tags.
#include "GUI/Elements/GUIElementAttribute.h"
#include "GUI/Elements/GUIElementState.h"
#include "GUI/Elements/GUIVariableLink.h"

class GUIElementStateRecord;

class GUIElementDependency : public GUIElementAttribute {
public:
    explicit GUIElementDependency(GUI* owner) : GUIElementAttribute(owner) {}
    ~GUIElementDependency() override;

    bool parse() override;
    // Null when the block gave no GUI_ELEMENT_STATE; otherwise the state for the variable's
    // current value, rebuilt now (valid until the next call).
    const GUIElementState* getCurrentState();

    // The driving value: a Float's value, an Integer's, a movie's status; 0 for any other type
    // and for a name that no variable has.
    float readValue();

    const char* getVariableName() const { return variableName; }
    bool isLinear() const { return linear; }
    int getStateCount() const { return stateCount; }
    const GUIElementStateRecord* getStateRecord(int index) const {
        return index >= 0 && index < stateCount ? states[index] : nullptr;
    }

private:
    void clear();

    char* variableName = nullptr;
    GUIVariableLink variable;
    bool linear = false;
    bool hasStates = false;
    GUIElementStateRecord** states = nullptr;
    int stateCount = 0;
    int stateCapacity = 0;
    GUIElementState current;
};
