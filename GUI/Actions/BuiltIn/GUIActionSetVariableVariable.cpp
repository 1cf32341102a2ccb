/*
 * Looks up both arguments as variable names and lets the target take over the source's value.
 */
#include "GUI/Actions/BuiltIn/GUIActionSetVariableVariable.h"

#include "GUI/Actions/BuiltIn/GUIActionArguments.h"
#include "GUI/Core/GUI.h"
#include "GUI/Variables/GUIVariable.h"
#include "GUI/Variables/GUIVariableManager.h"
#include "Platform/Strings.h"

void GUIActionSetVariableVariable::initialize(GUIParser*) {
    name = "GUI_ACTION_SET_VARIABLE_VARIABLE";
    initialized = true;
}

void GUIActionSetVariableVariable::run(GUI* gui) {
    if (!gui) return;
    const GUIActionArguments arguments(gui, "$param0 $param1");
    GUIVariableManager* variables = gui->getVariableManager();
    GUIVariable* target = variables->getVariable(arguments.get(0));
    const GUIVariable* source = variables->getVariable(arguments.get(1));
    // Both must exist: a misspelt source leaves the target unchanged, and its name is not used as
    // text.
    if (target && source) target->setVariableToVariable(source);
}
