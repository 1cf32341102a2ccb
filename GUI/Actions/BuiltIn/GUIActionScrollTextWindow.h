#pragma once
// GUI_ACTION_SCROLL_TEXT_WINDOW generic pages lines: scrolls the text window of a generic.
#include "GUI/Actions/GUIAction.h"

class GUIActionScrollTextWindow : public GUIAction {
public:
    void initialize(GUIParser* parser) override;
    void run(GUI* gui) override;
};
