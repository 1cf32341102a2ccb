#pragma once
// GUI_ACTION_ADD_VARIABLE name amount: adds to a numeric variable, appends to a String one.
#include "GUI/Actions/GUIAction.h"

class GUIActionAddVariable : public GUIAction {
public:
    void initialize(GUIParser* parser) override;
    void run(GUI* gui) override;
};
