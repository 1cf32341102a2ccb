/*
 * Turns its argument into the name of a generic and passes that to the GUI as the new focus.
 * Variables are looked up first, so a variable wins over a generic of the same name.
 */
#include "GUI/Actions/BuiltIn/GUIActionSetFocus.h"

#include "GUI/Actions/BuiltIn/GUIActionArguments.h"
#include "GUI/Core/GUI.h"
#include "GUI/Variables/GUIVariableManager.h"
#include "GUI/Variables/GUIVariableString.h"
#include "Platform/Strings.h"

void GUIActionSetFocus::initialize(GUIParser*) {
    name = "GUI_ACTION_SET_FOCUS";
    initialized = true;
}

void GUIActionSetFocus::run(GUI* gui) {
    if (!gui) return;
    const GUIActionArguments arguments(gui, "$param0");
    const char* target = arguments.get(0);
    if (GUIVariable* variable = gui->getVariableManager()->getVariable(target)) {
        // A variable that is not a String names no generic: nothing happens.
        if (!variable->isOfType(GUIVariableString::mGUI_VARIABLE_TYPE)) return;
        // The variable's current text now replaces the argument as the target.
        target = static_cast<GUIVariableString*>(variable)->getCurrentValue();
    }
    gui->setFocus(target);
}
