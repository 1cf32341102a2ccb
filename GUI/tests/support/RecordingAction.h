#pragma once
// A test action that records the arguments of every run. It reads its arguments the way the
// library's actions do, through a template of placeholders on the GUI's parser, so what it
// records is what any action would see: substituted arguments, or the placeholder text for
// arguments the call did not give.
#include <string>
#include <vector>

#include "GUI/Actions/GUIAction.h"

class RecordingAction : public GUIAction {
public:
    // `argumentCount` placeholders ("$param0" ...) are read at each run.
    RecordingAction(const char* actionName, int argumentCount);

    void initialize(GUIParser* parser) override;
    void run(GUI* gui) override;

    // One entry per run, each the list of arguments read.
    std::vector<std::vector<std::string>> runs;

    // Conversions of the action base, opened up for tests.
    static float toFloat(const char* token, GUI* gui, bool allowNumber, float fallback) {
        return tokenToFloat(token, gui, allowNumber, fallback);
    }
    static const char* toString(const char* token, GUI* gui) { return tokenToString(token, gui); }

private:
    std::string ownName;
    int arguments;
};
