#pragma once
// GUI_ACTION_SET_VOLUME name: recognises the volume names BGMVolume and EffectVolume; volumes
// themselves are the engine's console variables, so nothing else happens here.
#include "GUI/Actions/GUIAction.h"

class GUIActionSetVolume : public GUIAction {
public:
    void initialize(GUIParser* parser) override;
    void run(GUI* gui) override;
};
