#pragma once
// GUI_ACTION_EXECUTE mode text option: ADDLINE and ADD send text to the engine console (QUOTED
// puts it in double quotes; ADD sends no line end, to be joined by what follows); GETCVAR
// copies an engine console variable into a GUI variable.
#include "GUI/Actions/GUIAction.h"

class GUIActionExecute : public GUIAction {
public:
    void initialize(GUIParser* parser) override;
    void run(GUI* gui) override;
};
