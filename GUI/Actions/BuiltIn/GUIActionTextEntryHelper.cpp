/*
 * Connects script commands to a text entry that several helpers share. The run method picks a
 * command from the first argument; beginning an entry records the String variable and makes this
 * helper the entry's owner, after which the entry calls back with each text to show. Ending it
 * puts the finished text into the owner's variable and drops the link. The entry's owner and the
 * helper's edited variable must therefore change together.
 */
#include "GUI/Actions/BuiltIn/GUIActionTextEntryHelper.h"

#include "GUI/Actions/BuiltIn/GUIActionArguments.h"
#include "GUI/Actions/BuiltIn/GUITextEntry.h"
#include "GUI/Core/GUI.h"
#include "GUI/Variables/GUIVariableFloat.h"
#include "GUI/Variables/GUIVariableManager.h"
#include "GUI/Variables/GUIVariableString.h"
#include "Platform/Strings.h"
#include "GUI/Script/GUIScriptNumber.h"
#include "GUI/Variables/GUINumberConversion.h"

GUIActionTextEntryHelper::GUIActionTextEntryHelper(GUITextEntry* sharedEntry)
    : editedVariable(nullptr), entry(sharedEntry) {}

GUIActionTextEntryHelper::~GUIActionTextEntryHelper() {
    // The entry outlives the dialogs' GUIs: an entry left open by this action must not keep
    // pointing at it or at its GUI's variable.
    if (entry && entry->getOwner() == this) entry->end(false);
}

void GUIActionTextEntryHelper::initialize(GUIParser*) {
    name = "GUI_ACTION_TEXT_ENTRY_HELPER";
    initialized = true;
}

// Runs already inside the entry's begin, so the edited variable has to be set before that call.
// The text includes the caret mark.
void GUIActionTextEntryHelper::showText(const char* text) {
    if (editedVariable) editedVariable->setVariableValue(text);
}

void GUIActionTextEntryHelper::run(GUI* gui) {
    if (!gui || !entry) return;
    // The command is copied because get returns a pointer into the arguments object, which ends
    // with the inner block. Each command then reads the call again with a template of its own
    // length.
    char command[GUIActionArguments::mARGUMENT_SIZE];
    {
        const GUIActionArguments arguments(gui, "$param0");
        safe_strncpy(command, arguments.get(0), sizeof(command));
    }
    if (StringsIdentical(command, "BEGINENTRY")) {
        beginEntry(gui);
    } else if (StringsIdentical(command, "ENDENTRY")) {
        endEntry(gui);
    } else if (StringsIdentical(command, "SETPARAMS")) {
        setParams(gui);
    } else if (StringsIdentical(command, "ISEDITING")) {
        isEditing(gui);
    }
}

void GUIActionTextEntryHelper::beginEntry(GUI* gui) {
    const GUIActionArguments arguments(gui, "$param0 $param1");
    GUIVariable* variable = gui->getVariableManager()->getVariable(arguments.get(1));
    // Only a declared String variable can be edited.
    if (!variable || !variable->isOfType(GUIVariableString::mGUI_VARIABLE_TYPE)) return;
    // Another helper's entry is taken over: it stops editing its variable.
    if (GUIActionTextEntryHelper* previous = entry->getOwner()) {
        if (previous != this) previous->editedVariable = nullptr;
    }
    editedVariable = static_cast<GUIVariableString*>(variable);
    // The plain text is taken out first, since begin puts the caret form into this same variable:
    // "Ab" is then shown as "AbI".
    char text[GUIVariableString::mVALUE_SIZE];
    safe_strncpy(text, editedVariable->getCurrentValue(), sizeof(text));
    entry->begin(this, text);
}

void GUIActionTextEntryHelper::endEntry(GUI* gui) {
    const GUIActionArguments arguments(gui, "$param0 $param1");
    // Only exactly 1 accepts the edit; any other number makes the entry go back to the text it
    // began with.
    const float accept = tokenToFloat(arguments.get(1), gui, true, 1.0f);
    if (!entry->isEditing()) return;
    // The entry is shared by every dialog: the text goes to the variable being edited, which
    // may belong to another dialog's helper.
    GUIActionTextEntryHelper* owner = entry->getOwner();
    // The owner is fetched before this call because end clears it. The returned text has no caret,
    // so writing it back also removes the mark from the variable. With the style NUMERIC alone it
    // is clamped as well: for a range of 1 to 10, "25" comes back as "10".
    const char* text = entry->end(accept == 1.0f);
    if (owner && owner->editedVariable) owner->editedVariable->setVariableValue(text);
    if (owner) owner->editedVariable = nullptr;
    editedVariable = nullptr;
}

// These settings stay in the shared entry and begin does not reset them, so they hold for later
// entries of other dialogs too. Style and length filter the starting text, so they must be set
// before BEGINENTRY to affect it.
void GUIActionTextEntryHelper::setParams(GUI* gui) {
    const GUIActionArguments arguments(gui, "$param0 $param1 $param2 $param3");
    const char* setting = arguments.get(1);
    if (StringsIdentical(setting, "STYLE")) {
        entry->setStyle(arguments.get(2));
    } else if (StringsIdentical(setting, "LENGTH")) {
        const char* value = arguments.get(2);
        const bool number = isdigitx(static_cast<unsigned char>(value[0])) ||
                            (value[0] == '-' && isdigitx(static_cast<unsigned char>(value[1])));
        // Anything that does not start as a number, such as the placeholder of an argument left
        // out, gives -1: no limit beyond the entry's own buffer.
        entry->setMaxLength(number ? truncateToInt(scriptNumber(value)) : -1);
    } else if (StringsIdentical(setting, "NUMRANGE")) {
        entry->setRange(truncateToInt(tokenToFloat(arguments.get(2), gui, true, 0.0f)),
                        truncateToInt(tokenToFloat(arguments.get(3), gui, true, 0.0f)));
    }
}

void GUIActionTextEntryHelper::isEditing(GUI* gui) {
    const GUIActionArguments arguments(gui, "$param0 $param1 $param2");
    const char* target = arguments.get(1);
    bool editing = false;
    if (StringsIdentical(target, "ANY")) {
        // ANY covers whichever variable this helper is editing, but not an entry owned by another
        // dialog's helper.
        editing = entry->isEditing() && entry->getOwner() == this;
    } else if (entry->isEditing() && editedVariable) {
        // A helper whose entry was taken over has no edited variable left, so it answers 0 for
        // every name.
        editing = StringsIdentical(editedVariable->getName(), target);
    }
    GUIVariable* result = gui->getVariableManager()->getVariable(arguments.get(2));
    if (result && result->isOfType(GUIVariableFloat::mGUI_VARIABLE_TYPE)) {
        static_cast<GUIVariableFloat*>(result)->setCurrentValue(editing ? 1.0f : 0.0f);
    }
}
