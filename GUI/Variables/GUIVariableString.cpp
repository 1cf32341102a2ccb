#include "GUI/Variables/GUIVariableString.h"

#include "GUI/Script/GUIParser.h"
#include "Interfaces/ConsoleVariable.h"
#include "Platform/Strings.h"

const char* const GUIVariableString::mGUI_VARIABLE_TYPE = "String";

// Compared as far as the value holds, so that an over-long console text does not count as a
// change on every read.
bool GUIVariableString::differsFromValue(const char* console) const {
    return console && strncmpx(console, value, mVALUE_SIZE - 1) != 0;
}

GUIVariableString::GUIVariableString() { value[0] = '\0'; }

bool GUIVariableString::isOfType(const char* type) const {
    if (type && StringsIdenticalInsensitive(type, mGUI_VARIABLE_TYPE)) return true;
    return GUIVariable::isOfType(type);
}

bool GUIVariableString::processToken(const char* token, GUIParser* parser) {
    bool known = false;
    if (token && StringsIdentical(token, "VALUE")) {
        token = parser ? parser->getNextToken() : nullptr;
        if (token) setVariableValue(token);
        known = true;
    }
    return GUIVariable::processToken(token, parser) || known;
}

void GUIVariableString::setVariableValue(const char* text) {
    modified = true;
    safe_strncpy(value, text ? text : "", sizeof(value));
    updateCVarIfExists();
}

void GUIVariableString::appendValueToVariable(const char* text) {
    safe_strncat(value, text ? text : "", sizeof(value));
    modified = true;
    updateCVarIfExists();
}

void GUIVariableString::setVariableToVariable(const GUIVariable* source) {
    if (!source || !source->isOfType(mGUI_VARIABLE_TYPE)) return;
    // The source's current text may come from its console binding, which a read refreshes.
    GUIVariableString* text = const_cast<GUIVariableString*>(static_cast<const GUIVariableString*>(source));
    setVariableValue(text->getCurrentValue());
}

void GUIVariableString::initializeCurrentValue() {}

const char* GUIVariableString::getCurrentValue() {
    updateGUIVarFromCVarIfExists();
    return value;
}

// Both directions copy the console text into the variable: a bound String variable always
// shows the console text, and text the GUI sets is replaced by it at once.
void GUIVariableString::updateCVarIfExists() {
    if (!ensureBinding() || !consoleVariable->isKind(ConsoleVariable::KIND_STRING)) return;
    const char* console = consoleVariable->getString();
    if (differsFromValue(console)) {
        safe_strncpy(value, console, sizeof(value));
        modified = true;
    }
}

void GUIVariableString::updateGUIVarFromCVarIfExists() {
    if (!ensureBinding() || !consoleVariable->isKind(ConsoleVariable::KIND_STRING)) return;
    const char* console = consoleVariable->getString();
    if (differsFromValue(console)) setVariableValue(console);
}
