/*
 * Keeps a slider's value variable and its knob fraction in step. The shared path clamps the value
 * and derives the fraction from it; UPDATE then replaces both with figures taken from the mouse
 * over the track. Either way the two variables are written together at the end.
 */
#include "GUI/Actions/BuiltIn/GUIActionSliderHelper.h"

#include "GUI/Actions/BuiltIn/GUIActionArguments.h"
#include "GUI/Core/GUI.h"
#include "GUI/Elements/GUIElement.h"
#include "GUI/Variables/GUIVariableFloat.h"
#include "GUI/Variables/GUIVariableManager.h"
#include "Platform/Strings.h"
#include "GUI/Script/GUIScriptNumber.h"

namespace {

// The kind is checked before the cast, so callers get null both for an unknown name and for a
// variable that is not a Float.
GUIVariableFloat* findFloat(GUI* gui, const char* name) {
    GUIVariable* variable = gui->getVariableManager()->getVariable(name);
    if (!variable || !variable->isOfType(GUIVariableFloat::mGUI_VARIABLE_TYPE)) return nullptr;
    return static_cast<GUIVariableFloat*>(variable);
}

// Where `value` lies between `low` and `high`, 0 at or below the start and 1 at or beyond the end.
float fractionOf(float value, float low, float high) {
    // Equal bounds are settled by these two tests, so the division never sees a zero span.
    if (value <= low) return 0.0f;
    if (value >= high) return 1.0f;
    return (value - low) / (high - low);
}

}  // namespace

void GUIActionSliderHelper::initialize(GUIParser*) {
    name = "GUI_ACTION_SLIDER_HELPER";
    initialized = true;
}

void GUIActionSliderHelper::run(GUI* gui) {
    if (!gui) return;
    const GUIActionArguments arguments(gui, "$param0 $param1 $param2 $param3 $param4 $param5 $param6");
    const float knobWidth = scriptNumber(arguments.get(1));
    const float minimum = scriptNumber(arguments.get(2));
    const float maximum = scriptNumber(arguments.get(3));
    // Both results are Float operations: other kinds of variable, or missing ones, do nothing.
    GUIVariableFloat* valueVariable = findFloat(gui, arguments.get(4));
    GUIVariableFloat* fractionVariable = findFloat(gui, arguments.get(5));
    if (!valueVariable || !fractionVariable) return;

    // The clamped value is written back too: with bounds 0 and 10, a stored 12 becomes 10 and the
    // fraction 1.
    float value = valueVariable->getCurrentValue();
    if (value < minimum) value = minimum;
    if (value > maximum) value = maximum;
    float fraction = fractionOf(value, minimum, maximum);

    if (StringsIdentical(arguments.get(0), "UPDATE")) {
        GUIElement* track = gui->getElement(arguments.get(6));
        if (!track) return;
        float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
        track->getScreenRect(&left, &top, &right, &bottom);
        float mouseX = 0.0f, mouseY = 0.0f;
        gui->GetMousePos(mouseX, mouseY);
        // The knob's left edge can travel only to right - knobWidth. For a track from 100 to 300
        // and a knob of 20, a mouse at 190 gives 90 / 180 = 0.5, and bounds 0 and 10 then give the
        // value 5.
        fraction = fractionOf(mouseX, left, right - knobWidth);
        value = minimum + (maximum - minimum) * fraction;
    }
    valueVariable->setCurrentValue(value);
    fractionVariable->setCurrentValue(fraction);
}
