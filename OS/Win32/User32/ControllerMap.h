#pragma once
// Which key each game-controller control stands for: the directional pad and the left stick are
// the arrow keys, the south button Enter, the east button Escape, the shoulder buttons Page Up
// and Page Down. Internal to User32.

// One control: a button, or one direction of a stick axis.
struct ControllerControl {
    bool stick;       // an axis direction rather than a button
    int index;        // SDL's button or axis number
    int direction;    // -1 or +1 for a stick, 0 for a button
    int sdlScanCode;  // the keyboard key the control presses
};

// The controls in a fixed order; a control's number is its place here (fewer than 32).
extern const ControllerControl mCONTROLLER_CONTROLS[];
extern const int mCONTROLLER_CONTROL_COUNT;

// The number of the control for an SDL button, or -1 when the button presses no key.
int controlForButton(int button);
// The number of the control for a direction (-1 or +1) of an SDL axis, or -1 when none.
int controlForStick(int axis, int direction);

// Stick positions past this press a direction; a pressed direction holds until the stick comes
// back below mSTICK_RELEASE, so a stick resting near the threshold does not chatter.
constexpr int mSTICK_PRESS = 16384;
constexpr int mSTICK_RELEASE = 8192;
// The direction (-1, 0 or +1) an axis at `value` holds, given the one it held before.
int stickDirection(int held, int value);
