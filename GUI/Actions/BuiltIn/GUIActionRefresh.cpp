/*
 * Logs the request, then sets two flags on the GUI, one for reloading and one for closing; run()
 * itself does neither job.
 */
#include "GUI/Actions/BuiltIn/GUIActionRefresh.h"

#include "GUI/Actions/BuiltIn/GUIActionArguments.h"
#include "GUI/Core/GUI.h"
#include "GUI/Library/Services.h"
#include "Platform/Strings.h"

void GUIActionRefresh::initialize(GUIParser*) {
    name = "GUI_ACTION_REFRESH";
    initialized = true;
}

void GUIActionRefresh::run(GUI* gui) {
    if (!gui) return;
    services.consolePrintf("refresh issued\n");
    gui->setReSource(true);
    gui->setExitGUI(true);
}
