#pragma once
// GUI_ACTION_EXIT: the GUI asks its dialog to close (ON_CLOSE runs once).
#include "GUI/Actions/GUIAction.h"

class GUIActionExit : public GUIAction {
public:
    void initialize(GUIParser* parser) override;
    void run(GUI* gui) override;
};
