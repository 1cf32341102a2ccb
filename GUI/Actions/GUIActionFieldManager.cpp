/*
 * Turns a script call into one getField or setField call on the deriving class. run fills the
 * member array from the parser, then the first argument picks the path: a get hands over the
 * variable itself, a set first turns the third argument into text. Both use the fourth argument as
 * the index.
 */
#include "GUI/Actions/GUIActionFieldManager.h"

#include "GUI/Core/GUI.h"
#include "GUI/Script/GUIParser.h"
#include "GUI/Variables/GUINumberConversion.h"
#include "GUI/Variables/GUIVariableFloat.h"
#include "GUI/Variables/GUIVariableInteger.h"
#include "GUI/Variables/GUIVariableManager.h"
#include "GUI/Variables/GUIVariableString.h"
#include "Platform/Strings.h"

void GUIActionFieldManager::run(GUI* gui) {
    if (!gui) return;
    char buffer[mTEMPLATE_SIZE];
    GUIParser* parser = beginArguments(gui, buffer, "$param0 $param1 $param2 $param3");
    for (char* argument : arguments) readArgument(parser, argument);

    if (StringsIdentical(arguments[0], "GETFIELD")) {
        runGetField(gui);
    } else if (StringsIdentical(arguments[0], "SETFIELD")) {
        runSetField(gui);
    }
}

void GUIActionFieldManager::runGetField(GUI* gui) {
    char field[mFIELD_SIZE];
    // The name sits on the stack because getField may lead to another run of this action, which
    // refills the argument array.
    safe_strncpy(field, arguments[1], sizeof(field));
    GUIVariable* variable = gui->getVariableManager()->getVariable(arguments[2]);
    const int index = truncateToInt(tokenToFloat(arguments[3], gui, true, 0.0f));
    getField(field, variable, index);
}

void GUIActionFieldManager::runSetField(GUI* gui) {
    char field[mFIELD_SIZE];
    safe_strncpy(field, arguments[1], sizeof(field));
    char value[mFIELD_SIZE];
    GUIVariable* variable = gui->getVariableManager()->getVariable(arguments[2]);
    // Without a variable of that name the token itself is the value. A Float 2.0 gives "2.000000",
    // an Integer 2 gives "2", and a variable of another type an empty value.
    if (!variable) {
        safe_snprintf(value, sizeof(value), "%s", arguments[2]);
    } else if (variable->isOfType(GUIVariableString::mGUI_VARIABLE_TYPE)) {
        safe_strncpy(value, static_cast<GUIVariableString*>(variable)->getCurrentValue(), sizeof(value));
    } else if (variable->isOfType(GUIVariableFloat::mGUI_VARIABLE_TYPE)) {
        safe_snprintf(value, sizeof(value), "%f", static_cast<GUIVariableFloat*>(variable)->getCurrentValue());
    } else if (variable->isOfType(GUIVariableInteger::mGUI_VARIABLE_TYPE)) {
        safe_snprintf(value, sizeof(value), "%d", static_cast<GUIVariableInteger*>(variable)->getCurrentValue());
    } else {
        value[0] = '\0';
    }
    const int index = truncateToInt(tokenToFloat(arguments[3], gui, true, 0.0f));
    setField(field, value, index);
}
