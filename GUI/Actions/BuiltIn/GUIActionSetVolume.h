#pragma once
// GUI_ACTION_SET_VOLUME name: kept so that scripts calling it find it; it has no effect here,
// since the volumes are engine console variables that menus bind directly.
#include "GUI/Actions/GUIAction.h"

class GUIActionSetVolume : public GUIAction {
public:
    void initialize(GUIParser* parser) override;
    void run(GUI* gui) override;
};
