/*
 * The action reads no arguments: run only passes true to setExitGUI on the GUI it is given.
 */
#include "GUI/Actions/BuiltIn/GUIActionExit.h"

#include "GUI/Actions/BuiltIn/GUIActionArguments.h"
#include "GUI/Core/GUI.h"
#include "Platform/Strings.h"

void GUIActionExit::initialize(GUIParser*) {
    name = "GUI_ACTION_EXIT";
    initialized = true;
}

void GUIActionExit::run(GUI* gui) {
    if (!gui) return;
    gui->setExitGUI(true);
}
