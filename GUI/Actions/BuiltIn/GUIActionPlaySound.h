#pragma once
// GUI_ACTION_PLAY_SOUND name number: plays a sound file (or a system sound alias) without
// waiting; the number is read and not used.
#include "GUI/Actions/GUIAction.h"

class GUIActionPlaySound : public GUIAction {
public:
    void initialize(GUIParser* parser) override;
    void run(GUI* gui) override;
};
