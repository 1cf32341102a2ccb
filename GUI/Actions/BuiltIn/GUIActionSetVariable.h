#pragma once
// GUI_ACTION_SET_VARIABLE name value: NULL (any case) empties the variable, RANDOM picks a
// random value of a numeric one, anything else is set as text.
#include "GUI/Actions/GUIAction.h"

class GUIActionSetVariable : public GUIAction {
public:
    void initialize(GUIParser* parser) override;
    void run(GUI* gui) override;
};
