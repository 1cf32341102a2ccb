#pragma once
// GUI_ACTION_MARLIN_SOUND: the engine's action that every menu receives (the dialog manager
// clones the registered one into each dialog). One argument, the sound's name: "menu_move"
// plays sounds/menu_move.wav; a name with an extension is a path in the data folder.
#include "GUI/Actions/GUIAction.h"

class Engine;

class MarlinSoundAction : public GUIAction {
public:
    explicit MarlinSoundAction(Engine* engine);

    void initialize(GUIParser* parser) override;
    void run(GUI* gui) override;
    GUIAction* clone() override;

private:
    Engine* mEngine;
};
