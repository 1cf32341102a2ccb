/*
 * Looks up the variable named by the first argument and changes it according to the second; an
 * unknown name is ignored, so this action creates no variables.
 */
#include "GUI/Actions/BuiltIn/GUIActionSetVariable.h"

#include "GUI/Actions/BuiltIn/GUIActionArguments.h"
#include "GUI/Core/GUI.h"
#include "GUI/Variables/GUIVariableManager.h"
#include "GUI/Variables/GUIVariableNumeric.h"
#include "Platform/Strings.h"

void GUIActionSetVariable::initialize(GUIParser*) {
    name = "GUI_ACTION_SET_VARIABLE";
    initialized = true;
}

void GUIActionSetVariable::run(GUI* gui) {
    if (!gui) return;
    const GUIActionArguments arguments(gui, "$param0 $param1");
    GUIVariable* variable = gui->getVariableManager()->getVariable(arguments.get(0));
    if (!variable) return;
    const char* value = arguments.get(1);
    if (StringsIdenticalInsensitive(value, "NULL")) {
        variable->setVariableValue("");
    } else if (StringsIdentical(value, "RANDOM")) {
        // The type is tested before the cast because SetRandom() belongs to numeric variables; for
        // another kind RANDOM does nothing and is not stored as text.
        if (variable->isOfType(GUIVariableNumeric::mGUI_VARIABLE_TYPE)) {
            static_cast<GUIVariableNumeric*>(variable)->SetRandom();
        }
    } else {
        variable->setVariableValue(value);
    }
}
