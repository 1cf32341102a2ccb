#pragma once
// GUI_ACTION_COPY_ATTRIBUTE target source attribute: copies one attribute between generics
// (generics know SCREEN_RECT).
#include "GUI/Actions/GUIAction.h"

class GUIActionCopyAttribute : public GUIAction {
public:
    void initialize(GUIParser* parser) override;
    void run(GUI* gui) override;
};
