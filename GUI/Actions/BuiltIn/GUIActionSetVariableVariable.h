#pragma once
// GUI_ACTION_SET_VARIABLE_VARIABLE target source: copies the value between variables of the
// same kind.
#include "GUI/Actions/GUIAction.h"

class GUIActionSetVariableVariable : public GUIAction {
public:
    void initialize(GUIParser* parser) override;
    void run(GUI* gui) override;
};
