/*
 * Looks up the variable named by the first argument and passes the second, still as text, to the
 * add or append method that fits the variable's type.
 */
#include "GUI/Actions/BuiltIn/GUIActionAddVariable.h"

#include "GUI/Actions/BuiltIn/GUIActionArguments.h"
#include "GUI/Core/GUI.h"
#include "GUI/Variables/GUIVariableManager.h"
#include "GUI/Variables/GUIVariableNumeric.h"
#include "GUI/Variables/GUIVariableString.h"
#include "Platform/Strings.h"

void GUIActionAddVariable::initialize(GUIParser*) {
    name = "GUI_ACTION_ADD_VARIABLE";
    initialized = true;
}

void GUIActionAddVariable::run(GUI* gui) {
    if (!gui) return;
    const GUIActionArguments arguments(gui, "$param0 $param1");
    GUIVariable* variable = gui->getVariableManager()->getVariable(arguments.get(0));
    if (!variable) return;
    // The type test makes the cast valid; a variable of neither type is left as it is.
    if (variable->isOfType(GUIVariableNumeric::mGUI_VARIABLE_TYPE)) {
        static_cast<GUIVariableNumeric*>(variable)->addValueToVariable(arguments.get(1));
    } else if (variable->isOfType(GUIVariableString::mGUI_VARIABLE_TYPE)) {
        static_cast<GUIVariableString*>(variable)->appendValueToVariable(arguments.get(1));
    }
}
