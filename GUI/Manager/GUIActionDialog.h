#pragma once
// GUI_ACTION_DIALOG: lets a script open, close and feed other dialogs of its manager, and copy
// engine-registered actions into its own GUI. Every dialog gets one when it is opened.
#include "GUI/Actions/GUIAction.h"

class GUIManager;

class GUIActionDialog : public GUIAction {
public:
    explicit GUIActionDialog(GUIManager* manager);

    void initialize(GUIParser* parser) override;
    void run(GUI* gui) override;

private:
    GUIManager* manager;
};
