/*
 * Maps a command word to the loop controls of a numeric variable. Variables of another kind,
 * missing ones and unknown commands are left alone.
 */
#include "GUI/Actions/BuiltIn/GUIActionVCRVariable.h"

#include "GUI/Actions/BuiltIn/GUIActionArguments.h"
#include "GUI/Core/GUI.h"
#include "GUI/Variables/GUIVariableManager.h"
#include "GUI/Variables/GUIVariableNumeric.h"
#include "Platform/Strings.h"

void GUIActionVCRVariable::initialize(GUIParser*) {
    name = "GUI_ACTION_VCR_VARIABLE";
    initialized = true;
}

void GUIActionVCRVariable::run(GUI* gui) {
    if (!gui) return;
    const GUIActionArguments arguments(gui, "$param0 $param1");
    GUIVariable* variable = gui->getVariableManager()->getVariable(arguments.get(0));
    // The type test must come before the cast, since the loop functions exist on the numeric
    // class.
    if (!variable || !variable->isOfType(GUIVariableNumeric::mGUI_VARIABLE_TYPE)) return;
    GUIVariableNumeric* numeric = static_cast<GUIVariableNumeric*>(variable);
    const char* command = arguments.get(1);
    // Five commands share three functions: the flag tells PLAY from REVERSE in playLoop(), and
    // REWIND from FASTFORWARD in rewindLoop().
    if (StringsIdentical(command, "PAUSE")) {
        numeric->pauseLoop();
    } else if (StringsIdentical(command, "PLAY")) {
        numeric->playLoop(true);
    } else if (StringsIdentical(command, "REVERSE")) {
        numeric->playLoop(false);
    } else if (StringsIdentical(command, "REWIND")) {
        numeric->rewindLoop(true);
    } else if (StringsIdentical(command, "FASTFORWARD")) {
        numeric->rewindLoop(false);
    }
}
