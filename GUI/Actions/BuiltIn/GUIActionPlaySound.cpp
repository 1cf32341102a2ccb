/*
 * Takes a name and a number from the call and hands only the name to the shared sound function;
 * without a GUI nothing is played.
 */
#include "GUI/Actions/BuiltIn/GUIActionPlaySound.h"

#include "GUI/Actions/BuiltIn/GUIActionArguments.h"
#include "GUI/Actions/BuiltIn/GUISoundPlayer.h"
#include "GUI/Core/GUI.h"
#include "Platform/Strings.h"

void GUIActionPlaySound::initialize(GUIParser*) {
    name = "GUI_ACTION_PLAY_SOUND";
    initialized = true;
}

void GUIActionPlaySound::run(GUI* gui) {
    if (!gui) return;
    const GUIActionArguments arguments(gui, "$param0 $param1");
    (void)atoix(arguments.get(1));  // read as a number and not used
    GUIPlaySoundAsync(arguments.get(0));
}
