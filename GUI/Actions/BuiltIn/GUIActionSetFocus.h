#pragma once
// GUI_ACTION_SET_FOCUS name: moves the focus to a generic, named directly or by a String
// variable holding its name.
#include "GUI/Actions/GUIAction.h"

class GUIActionSetFocus : public GUIAction {
public:
    void initialize(GUIParser* parser) override;
    void run(GUI* gui) override;
};
