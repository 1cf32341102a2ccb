/*
 * Each run builds a placeholder template, 3 arguments giving "$param0 $param1 $param2", has the
 * base class start a parser on it, and reads the arguments back in order.
 */
#include "RecordingAction.h"

#include "GUI/Script/GUIParser.h"

RecordingAction::RecordingAction(const char* actionName, int argumentCount)
    : ownName(actionName), arguments(argumentCount) {}

void RecordingAction::initialize(GUIParser*) {
    name = ownName.c_str();
    initialized = true;
}

void RecordingAction::run(GUI* gui) {
    std::string templateText;
    for (int i = 0; i < arguments; ++i) {
        if (i) templateText += ' ';
        templateText += "$param" + std::to_string(i);
    }
    char buffer[mTEMPLATE_SIZE];
    GUIParser* parser = beginArguments(gui, buffer, templateText.c_str());
    std::vector<std::string> read;
    char argument[mARGUMENT_SIZE];
    // The text is copied into a string before the next read reuses `argument`.
    for (int i = 0; i < arguments; ++i) read.emplace_back(readArgument(parser, argument));
    // A run with zero arguments still adds an empty entry.
    runs.push_back(read);
}
