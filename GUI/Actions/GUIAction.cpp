/*
 * Gives actions allocation, name comparison and the path from a call's arguments to usable values.
 * A run method starts with beginArguments, which points the GUI's parser at the caller's copy of a
 * placeholder template, then calls readArgument once per argument. The copied tokens can then go
 * through tokenToFloat or tokenToString, which look for a variable of that name before taking the
 * token literally.
 */
#include "GUI/Actions/GUIAction.h"

#include "GUI/Core/GUI.h"
#include "GUI/Script/GUIParser.h"
#include "GUI/Variables/GUIVariableFloat.h"
#include "GUI/Variables/GUIVariableManager.h"
#include "GUI/Variables/GUIVariableString.h"
#include "Platform/Memory.h"
#include "Platform/Strings.h"
#include "GUI/Script/GUIScriptNumber.h"

namespace {
char conversionBuffer[32];

// Accepts "5" and "-5" but not ".5", "+5" or leading white space; an empty token fails at its
// terminator.
bool startsWithNumber(const char* token) {
    if (token[0] == '-') ++token;
    return token[0] >= '0' && token[0] <= '9';
}
}  // namespace

void* GUIAction::operator new(size_t size) { return mallocx(size, "GUI::New"); }

void GUIAction::operator delete(void* block) { freex(block); }

GUIAction::GUIAction() : name(nullptr), initialized(false) {}

GUIAction::~GUIAction() = default;

void GUIAction::Destroy() { delete this; }

GUIAction* GUIAction::clone() { return nullptr; }

bool GUIAction::isSameActionName(const char* other) const {
    return name && other && StringsIdentical(name, other);
}

bool GUIAction::isSameActionName(const GUIAction* other) const {
    return other && isSameActionName(other->name);
}

float GUIAction::tokenToFloat(const char* token, GUI* gui, bool allowNumber, float fallback) {
    if (!token) return fallback;
    // A Float variable named "5" wins over the number 5; without a GUI just the number reading is
    // left.
    if (gui) {
        GUIVariable* variable = gui->getVariableManager()->getVariable(token);
        if (variable && variable->isOfType(GUIVariableFloat::mGUI_VARIABLE_TYPE)) {
            return static_cast<GUIVariableFloat*>(variable)->getCurrentValue();
        }
    }
    if (!allowNumber) return fallback;
    if (startsWithNumber(token)) return scriptNumber(token);
    return fallback;
}

const char* GUIAction::tokenToString(const char* token, GUI* gui) {
    if (!token) return nullptr;
    if (!gui) return token;
    GUIVariable* variable = gui->getVariableManager()->getVariable(token);
    if (!variable) return token;
    if (variable->isOfType(GUIVariableString::mGUI_VARIABLE_TYPE)) {
        return static_cast<GUIVariableString*>(variable)->getCurrentValue();
    }
    if (variable->isOfType(GUIVariableFloat::mGUI_VARIABLE_TYPE)) {
        const float value = static_cast<GUIVariableFloat*>(variable)->getCurrentValue();
        // Values beyond what a whole number holds are written with "%f" (cut to the buffer).
        const bool inRange = value > -9.0e18f && value < 9.0e18f;
        // The range test guards the cast, which is undefined for a float that long long cannot
        // hold; NaN fails it too. 3.0 survives the round trip and gives "3", while 2.5 comes back
        // as 2 and gives "2.500000".
        if (inRange && static_cast<float>(static_cast<long long>(value)) == value) {
            safe_snprintf(conversionBuffer, sizeof(conversionBuffer), "%lld", static_cast<long long>(value));
        } else {
            safe_snprintf(conversionBuffer, sizeof(conversionBuffer), "%f", value);
        }
        return conversionBuffer;
    }
    return token;
}

GUIParser* GUIAction::beginArguments(GUI* gui, char* buffer, const char* templateText) {
    GUIParser* parser = gui->getParser();
    safe_strncpy(buffer, templateText, mTEMPLATE_SIZE);
    parser->setParseData(buffer, -1);
    return parser;
}

const char* GUIAction::readArgument(GUIParser* parser, char* out) {
    const char* token = parser->getNextToken();
    // Copied at once because the next token overwrites the parser's buffer.
    safe_strncpy(out, token ? token : "", mARGUMENT_SIZE);
    return out;
}
