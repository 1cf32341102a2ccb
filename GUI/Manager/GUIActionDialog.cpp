#include "GUI/Manager/GUIActionDialog.h"

#include "GUI/Core/GUI.h"
#include "GUI/Manager/GUIManager.h"
#include "GUI/Actions/BuiltIn/GUIActionArguments.h"
#include "Platform/Strings.h"

namespace {

// Copies a token that may be null; the names and paths this action handles are at most 255
// characters, longer ones are truncated.
void copyToken(char* dest, size_t size, const char* token) { safe_strncpy(dest, token ? token : "", size); }

}  // namespace

GUIActionDialog::GUIActionDialog(GUIManager* owner) : manager(owner) {}

void GUIActionDialog::initialize(GUIParser*) {
    name = "GUI_ACTION_DIALOG";
    initialized = true;
}

void GUIActionDialog::run(GUI* gui) {
    if (!gui || !manager) return;
    // Every argument is read before anything runs: opening a dialog runs script calls, which
    // switch the parser to other texts.
    const GUIActionArguments arguments(gui, "$param0 $param1 $param2 $param3");
    char operation[256];
    char argument[256];
    copyToken(operation, sizeof(operation), arguments.get(0));
    copyToken(argument, sizeof(argument), tokenToString(arguments.get(1), gui));

    if (StringsIdentical(operation, "LOADACTION")) {
        if (!gui->findAction(argument)) {
            GUIAction* registered = manager->findRegisteredAction(argument);
            // Every action of this library clones to null; there is then nothing to add.
            if (registered) {
                GUIAction* copy = registered->clone();
                if (copy) gui->addAction(copy);
            }
        }
    } else if (StringsIdentical(operation, "OPENMENU")) {
        const int id = manager->openDialog(argument);
        manager->showDialog(id, true);
    } else if (StringsIdentical(operation, "CLOSEMENU")) {
        const int id = manager->findDialog(argument);
        if (id != 0) manager->showDialog(id, false);
    } else if (StringsIdentical(operation, "SETVARIABLE")) {
        char variableName[256];
        char value[256];
        copyToken(variableName, sizeof(variableName), tokenToString(arguments.get(2), gui));
        copyToken(value, sizeof(value), tokenToString(arguments.get(3), gui));
        manager->setDialogVariable(manager->findDialog(argument), variableName, value);
    }
}
