/*
 * Reads the action's single argument and hands it to the engine as a sound name, doing nothing
 * when the arguments cannot be read or the name is empty.
 */
#include "Engine/MarlinSoundAction.h"

#include "Engine/Engine.h"

MarlinSoundAction::MarlinSoundAction(Engine* engine) : mEngine(engine) {
    // Named from the start: the manager matches registered actions by name.
    name = "GUI_ACTION_MARLIN_SOUND";
    initialized = true;
}

void MarlinSoundAction::initialize(GUIParser*) {
    name = "GUI_ACTION_MARLIN_SOUND";
    initialized = true;
}

void MarlinSoundAction::run(GUI* gui) {
    char buffer[mTEMPLATE_SIZE];
    char sound[mARGUMENT_SIZE];
    GUIParser* parser = beginArguments(gui, buffer, "$param0");
    if (parser == nullptr || *readArgument(parser, sound) == 0)
        return;
    mEngine->playMenuSound(sound);
}

// The copy shares the engine pointer, so the engine must outlive the clones.
GUIAction* MarlinSoundAction::clone() { return new MarlinSoundAction(*this); }
