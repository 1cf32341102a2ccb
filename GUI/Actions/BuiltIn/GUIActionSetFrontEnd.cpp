#include "GUI/Actions/BuiltIn/GUIActionSetFrontEnd.h"

#include "GUI/Actions/BuiltIn/GUIActionArguments.h"
#include "GUI/Core/GUI.h"
#include "Platform/Strings.h"

// Sets the name and the ready flag; run() returns without changing anything in the GUI.
void GUIActionSetFrontEnd::initialize(GUIParser*) {
    name = "GUI_ACTION_SET_FRONT_END";
    initialized = true;
}

void GUIActionSetFrontEnd::run(GUI* gui) {
    if (!gui) return;
    (void)gui;
}
