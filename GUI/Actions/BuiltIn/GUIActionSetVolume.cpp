#include "GUI/Actions/BuiltIn/GUIActionSetVolume.h"

#include "GUI/Actions/BuiltIn/GUIActionArguments.h"
#include "GUI/Core/GUI.h"

void GUIActionSetVolume::initialize(GUIParser*) {
    name = "GUI_ACTION_SET_VOLUME";
    initialized = true;
}

void GUIActionSetVolume::run(GUI* gui) {
    if (!gui) return;
    // The argument is read so that the call consumes it as any action does; the volumes
    // themselves (BGMVolume, EffectVolume) are engine console variables that menus set directly.
    const GUIActionArguments arguments(gui, "$param0");
    (void)arguments;
}
