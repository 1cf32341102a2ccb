#include "GUI/Actions/BuiltIn/GUIActionSetVolume.h"

#include "GUI/Actions/BuiltIn/GUIActionArguments.h"
#include "GUI/Core/GUI.h"
#include "Platform/Strings.h"

void GUIActionSetVolume::initialize(GUIParser*) {
    name = "GUI_ACTION_SET_VOLUME";
    initialized = true;
}

void GUIActionSetVolume::run(GUI* gui) {
    if (!gui) return;
    const GUIActionArguments arguments(gui, "$param0");
    const char* volume = arguments.get(0);
    (void)(StringsIdenticalInsensitive(volume, "BGMVolume") || StringsIdenticalInsensitive(volume, "EffectVolume"));
}
