#pragma once
// GUI_ACTION_TEXT_ENTRY_HELPER command ...: BEGINENTRY var, ENDENTRY [accept], SETPARAMS
// (STYLE words, LENGTH n, NUMRANGE lo hi) and ISEDITING var|ANY result. Each dialog gets one,
// bound to its manager's single GUITextEntry, so one text is edited at a time across all
// dialogs.
#include "GUI/Actions/GUIAction.h"

class GUITextEntry;
class GUIVariableString;

class GUIActionTextEntryHelper : public GUIAction {
public:
    explicit GUIActionTextEntryHelper(GUITextEntry* entry);
    ~GUIActionTextEntryHelper() override;

    void initialize(GUIParser* parser) override;
    void run(GUI* gui) override;

    // Called by the entry after every change: the edited variable shows `text`.
    void showText(const char* text);
    GUIVariableString* getEditedVariable() const { return editedVariable; }

private:
    void beginEntry(GUI* gui);
    void endEntry(GUI* gui);
    void setParams(GUI* gui);
    void isEditing(GUI* gui);

    GUIVariableString* editedVariable;
    GUITextEntry* entry;
};
