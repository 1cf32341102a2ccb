/*
 * Stores a script block as lines of text and replays them. initialize rebuilds each line from its
 * first token and the rest; run gives the stored lines to the GUI's parser one by one, and for a
 * GUI_COMMAND line parses a pooled GUICommand and runs it. Such a call may run another action of
 * this kind, which moves the same parser to its own lines, so run sets the parser's text anew for
 * each line.
 */
#include "GUI/Actions/GUIActionUserDefined.h"

#include "GUI/Actions/GUICommand.h"
#include "GUI/Core/GUI.h"
#include "GUI/Script/GUIParser.h"
#include "Platform/Memory.h"
#include "Platform/Strings.h"

namespace {
constexpr int kGrowBy = 3;
}

GUIActionUserDefined::GUIActionUserDefined() : lineCapacity(0), lineCount(0), lines(nullptr) {}

GUIActionUserDefined::~GUIActionUserDefined() {
    for (int i = 0; i < lineCount; ++i) freex(lines[i]);
    freex(lines);
    // The base class declares the name const, but here it is a strdupx copy that this class owns.
    freex(const_cast<char*>(name));
    name = nullptr;
}

void GUIActionUserDefined::addLine(const char* text) {
    if (lineCount == lineCapacity) {
        lineCapacity += kGrowBy;
        lines = static_cast<char**>(reallocx(lines, sizeof(char*) * lineCapacity));
    }
    lines[lineCount++] = strdupx(text);
}

void GUIActionUserDefined::initialize(GUIParser* parser) {
    initialized = true;
    // GUI::addAction passes null, which leaves a name and lines already read as they are.
    if (!parser) return;

    parser->getNextToken();  // by convention NAME
    const char* actionName = parser->getNextToken();
    if (actionName) {
        freex(const_cast<char*>(name));
        name = strdupx(actionName);
    }

    char line[mLINE_SIZE];
    for (const char* first = parser->getNextToken(); first && !StringsIdentical(first, "END");
         first = parser->getNextToken()) {
        safe_strncpy(line, first, sizeof(line));
        safe_strncat(line, " ", sizeof(line));
        // The rest of the line, unchanged. A line that ends right after its first token has
        // no rest: plain reading would skip the line end and take the next line instead.
        const char* text = parser->getParseData();
        const char next = text[parser->getPosition()];
        if (next != '\r' && next != '\n' && next != '\0') {
            const char* rest = parser->getNextToken("\r\n", true);
            if (rest) safe_strncat(line, rest, sizeof(line));
        }
        addLine(line);
    }
}

void GUIActionUserDefined::run(GUI* gui) {
    if (!gui) return;
    GUIParser* parser = gui->getParser();
    for (int i = 0; i < lineCount; ++i) {
        parser->setParseData(lines[i], -1);
        if (parser->getParseData() != lines[i]) continue;  // a line the parser refuses ("COMPRESSED...")
        const char* first = parser->getNextToken();
        if (!first || !StringsIdentical(first, "GUI_COMMAND")) continue;
        GUICommand* command = gui->getFreeCommand();
        // parse has to finish before run: it interns the call's texts while the caller's filters
        // are still in force, and run may point the parser at other text.
        command->parse(parser, gui);
        command->run(gui);
        gui->releaseCommand(command);
    }
}
