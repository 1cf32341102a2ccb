#include "GUI/Actions/BuiltIn/GUIActionExecute.h"

#include "GUI/Actions/BuiltIn/GUIActionArguments.h"
#include "GUI/Core/GUI.h"
#include "GUI/Library/Services.h"
#include "GUI/Variables/GUIVariableFloat.h"
#include "GUI/Variables/GUIVariableManager.h"
#include "GUI/Variables/GUIVariableString.h"
#include "Interfaces/ConsoleVariable.h"
#include "Platform/Strings.h"

namespace {

// The GUI variable's type is tested first, then the console variable's kind, which selects the
// getter and the conversion. If either variable is not found, nothing changes.
void copyConsoleVariable(GUI* gui, const char* consoleName, const char* variableName) {
    ConsoleVariable* console = services.findConsoleVariable ? services.findConsoleVariable(consoleName) : nullptr;
    GUIVariable* variable = gui->getVariableManager()->getVariable(variableName);
    if (!console || !variable) return;

    if (variable->isOfType(GUIVariableString::mGUI_VARIABLE_TYPE)) {
        char text[64];
        if (console->isKind(ConsoleVariable::KIND_STRING)) {
            const char* value = console->getString();
            variable->setVariableValue(value ? value : "");
        } else if (console->isKind(ConsoleVariable::KIND_FLOAT)) {
            // Rounds to a whole number and pads it with spaces on the left to five characters:
            // 75.0 becomes "   75".
            safe_snprintf(text, sizeof(text), "%5.0f", static_cast<double>(console->getFloat()));
            variable->setVariableValue(text);
        } else if (console->isKind(ConsoleVariable::KIND_INTEGER)) {
            safe_snprintf(text, sizeof(text), "%d", console->getInteger());
            variable->setVariableValue(text);
        }
    } else if (variable->isOfType(GUIVariableFloat::mGUI_VARIABLE_TYPE)) {
        GUIVariableFloat* number = static_cast<GUIVariableFloat*>(variable);
        if (console->isKind(ConsoleVariable::KIND_FLOAT)) {
            number->setCurrentValue(console->getFloat());
        } else if (console->isKind(ConsoleVariable::KIND_BOOLEAN)) {
            // A float variable holds no truth value, so true is stored as 1 and false as 0.
            number->setCurrentValue(console->getBoolean() ? 1.0f : 0.0f);
        } else if (console->isKind(ConsoleVariable::KIND_INTEGER)) {
            number->setCurrentValue(static_cast<float>(console->getInteger()));
        }
    }
}

// Writes `text` as one quoted console word: the console reads two quotes inside a quoted word
// as one, so a quote in the text cannot end the word and let the rest run as commands.
// `line` holds at least 2 * strlen(text) + 3 characters.
void quoteForConsole(char* line, const char* text) {
    char* out = line;
    *out++ = '"';
    for (const char* p = text; *p; ++p) {
        if (*p == '"') *out++ = '"';
        *out++ = *p;
    }
    *out++ = '"';
    *out = '\0';
}

}  // namespace

void GUIActionExecute::initialize(GUIParser*) {
    name = "GUI_ACTION_EXECUTE";
    initialized = true;
}

void GUIActionExecute::run(GUI* gui) {
    if (!gui) return;
    const GUIActionArguments arguments(gui, "$param0 $param1 $param2");
    const char* mode = arguments.get(0);
    const bool addLine = StringsIdentical(mode, "ADDLINE");
    if (addLine || StringsIdentical(mode, "ADD")) {
        // The text is cut at 255 characters. The line holds the quoted form of any such text
        // (every character a doubled quote, the two quotes around it and the line end), so
        // nothing is ever cut from it.
        char text[256];
        safe_strncpy(text, tokenToString(arguments.get(1), gui), sizeof(text));
        const bool quoted = StringsIdentical(arguments.get(2), "QUOTED");
        char line[2 * sizeof(text) + 4];
        if (quoted) {
            quoteForConsole(line, text);
            if (addLine) safe_strncat(line, "\n", sizeof(line));
        } else {
            safe_snprintf(line, sizeof(line), addLine ? "%s\n" : "%s", text);
        }
        services.executeCommand(line);
    } else if (StringsIdentical(mode, "GETCVAR")) {
        copyConsoleVariable(gui, arguments.get(1), arguments.get(2));
    }
}
