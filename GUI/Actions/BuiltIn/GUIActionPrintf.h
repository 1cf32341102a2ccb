#pragma once
// GUI_ACTION_PRINTF text: prints a text, or a variable's name and value, on the engine console.
#include "GUI/Actions/GUIAction.h"

class GUIActionPrintf : public GUIAction {
public:
    void initialize(GUIParser* parser) override;
    void run(GUI* gui) override;
};
