#include "GUI/Actions/BuiltIn/GUIActionArguments.h"

#include "GUI/Core/GUI.h"
#include "GUI/Script/GUIParser.h"
#include "Platform/Strings.h"

namespace {

// The parser keeps pointing at the template after the action returns, so the template lives in
// static storage rather than on the stack. Nested calls overwrite it only after the outer
// action has read all of its arguments.
char gTemplateText[200];

}  // namespace

GUIActionArguments::GUIActionArguments(GUI* gui, const char* parameterTemplate) : count(0) {
    GUIParser* parser = gui ? gui->getParser() : nullptr;
    if (!parser) return;
    safe_strncpy(gTemplateText, parameterTemplate, sizeof(gTemplateText));
    parser->setParseData(gTemplateText, -1);
    while (count < mMAX_ARGUMENTS) {
        const char* token = parser->getNextToken();
        if (!token) break;
        safe_strncpy(values[count++], token, mARGUMENT_SIZE);
    }
}

const char* GUIActionArguments::get(int index) const {
    return (index >= 0 && index < count) ? values[index] : "";
}
