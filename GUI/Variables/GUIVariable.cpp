/*
 * Supplies what variables have in common: the type test, the NAME keyword, the change mark, and a
 * console binding that is searched for on first need and then kept.
 */
#include "GUI/Variables/GUIVariable.h"

#include "GUI/Library/Services.h"
#include "GUI/Script/GUIParser.h"
#include "Platform/Memory.h"
#include "Platform/Strings.h"

const char* const GUIVariable::mGUI_VARIABLE_TYPE = "Variable";

void* GUIVariable::operator new(size_t size) { return mallocx(size, "GUI::New"); }

void GUIVariable::operator delete(void* block) { freex(block); }

GUIVariable::GUIVariable() : modified(false), bindingLookedUp(false), consoleVariable(nullptr) {
    name[0] = '\0';
}

GUIVariable::~GUIVariable() = default;

bool GUIVariable::isOfType(const char* type) const {
    return type && StringsIdenticalInsensitive(type, mGUI_VARIABLE_TYPE);
}

bool GUIVariable::processToken(const char* token, GUIParser* parser) {
    if (!token || !StringsIdentical(token, "NAME")) return false;
    const char* value = parser ? parser->getNextToken() : nullptr;
    // NAME at the end of the text keeps the old name but still counts as a known keyword.
    if (value) setName(value);
    return true;
}

bool GUIVariable::Modified() { return modified; }

void GUIVariable::checkEnvironment() {
    consoleVariable = services.findConsoleVariable(name);
    // Set even when nothing was found, so a miss is not searched for again on later reads. A name
    // given after this point does not move the binding.
    bindingLookedUp = true;
}

bool GUIVariable::ensureBinding() {
    if (!bindingLookedUp) checkEnvironment();
    return consoleVariable != nullptr;
}

void GUIVariable::setName(const char* text) { safe_strncpy(name, text ? text : "", sizeof(name)); }
