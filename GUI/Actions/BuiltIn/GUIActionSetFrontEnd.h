#pragma once
// GUI_ACTION_SET_FRONT_END: kept so that scripts calling it find it; it has no effect here.
#include "GUI/Actions/GUIAction.h"

class GUIActionSetFrontEnd : public GUIAction {
public:
    void initialize(GUIParser* parser) override;
    void run(GUI* gui) override;
};
