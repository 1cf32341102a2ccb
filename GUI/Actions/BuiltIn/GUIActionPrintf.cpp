/*
 * Resolves its one argument through tokenToString() and prints either the bare text or the name
 * with its value.
 */
#include "GUI/Actions/BuiltIn/GUIActionPrintf.h"

#include "GUI/Actions/BuiltIn/GUIActionArguments.h"
#include "GUI/Core/GUI.h"
#include "GUI/Library/Services.h"
#include "Platform/Strings.h"

void GUIActionPrintf::initialize(GUIParser*) {
    name = "GUI_ACTION_PRINTF";
    initialized = true;
}

void GUIActionPrintf::run(GUI* gui) {
    if (!gui) return;
    const GUIActionArguments arguments(gui, "$param0");
    const char* argument = arguments.get(0);
    const char* shown = tokenToString(argument, gui);
    // Text that names no variable comes back unchanged, so equal strings select the short form.
    if (!shown || StringsIdentical(shown, argument)) {
        services.consolePrintf("GUI_PRINTF [%s]\n", argument);
    } else {
        services.consolePrintf("GUI_PRINTF [%s is %s]\n", argument, shown);
    }
}
