#pragma once
// GUI_ACTION_SLIDER_HELPER mode knobWidth min max valueVariable fractionVariable track: UPDATE
// turns the mouse position over the track generic into a value between the bounds; REFRESH
// turns the value back into the knob's position fraction.
#include "GUI/Actions/GUIAction.h"

class GUIActionSliderHelper : public GUIAction {
public:
    void initialize(GUIParser* parser) override;
    void run(GUI* gui) override;
};
