#pragma once
// What outside code holds of one GUI dialog, between the manager's lockDialog and unlockDialog
// (GUIManagerAPI.h). Used by slot: the operations stay in this order, and there is no virtual
// destructor (dialogs belong to the manager). Main thread only.
class GUIAction;

class GUIDialogAPI {
public:
    virtual void setActive(bool active) = 0;                                // 0: show on top, or hide
    virtual bool isActive() = 0;                                            // 1: on the shown stack
    virtual const char* getVariable(const char* name) = 0;                  // 2: text variables only
    virtual void setVariableInt(const char* name, int value) = 0;           // 3: as "%d" through slot 4
    virtual void setVariable(const char* name, const char* value) = 0;      // 4
    virtual void addAction(GUIAction* action) = 0;                          // 5: the dialog's GUI owns it

protected:
    ~GUIDialogAPI() = default;
};
