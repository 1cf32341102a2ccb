#pragma once
// GUI_ACTION_REFRESH: asks for the definition to be loaded again and closes the GUI; the dialog
// layer hides it as after GUI_ACTION_EXIT, and the request stays readable.
#include "GUI/Actions/GUIAction.h"

class GUIActionRefresh : public GUIAction {
public:
    void initialize(GUIParser* parser) override;
    void run(GUI* gui) override;
};
