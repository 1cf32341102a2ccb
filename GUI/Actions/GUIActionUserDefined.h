#pragma once
// A script's own action (top-level GUI_ACTION): one word read and not used (by convention
// NAME), the action's name, then lines up to a line whose first token is END. Each line is
// kept as text; lines that start with GUI_COMMAND are action calls, parsed again and run with
// a pooled call object every time the action runs, so "$param" placeholders in them take the
// arguments of the call that ran this action.
#include "GUI/Actions/GUIAction.h"

class GUIActionUserDefined : public GUIAction {
public:
    static constexpr int mLINE_SIZE = 200;  // a stored line is cut at 199 characters

    GUIActionUserDefined();
    ~GUIActionUserDefined() override;
    GUIActionUserDefined(const GUIActionUserDefined&) = delete;
    GUIActionUserDefined& operator=(const GUIActionUserDefined&) = delete;

    void initialize(GUIParser* parser) override;
    void run(GUI* gui) override;

    int getLineCount() const { return lineCount; }
    const char* getLine(int index) const { return index >= 0 && index < lineCount ? lines[index] : nullptr; }

private:
    void addLine(const char* text);

    int lineCapacity;
    int lineCount;
    char** lines;
};
