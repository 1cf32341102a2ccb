#pragma once
// GUI_ACTION_VCR_VARIABLE name command: tape controls of a numeric variable (PAUSE, PLAY,
// REVERSE, REWIND, FASTFORWARD).
#include "GUI/Actions/GUIAction.h"

class GUIActionVCRVariable : public GUIAction {
public:
    void initialize(GUIParser* parser) override;
    void run(GUI* gui) override;
};
