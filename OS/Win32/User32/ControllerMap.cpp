/*
 * Maps controller buttons and stick directions to control numbers through one fixed table, and
 * turns raw axis values into directions. Both lookups share one linear search, while
 * stickDirection keeps no state of its own: the caller passes in the direction held so far.
 */
#include "OS/Win32/User32/ControllerMap.h"

#include <SDL.h>

// A control's place here is also its bit in a controller's held mask, so the table must stay below
// 32 entries.
const ControllerControl mCONTROLLER_CONTROLS[] = {
    {false, SDL_CONTROLLER_BUTTON_DPAD_UP, 0, SDL_SCANCODE_UP},
    {false, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0, SDL_SCANCODE_DOWN},
    {false, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0, SDL_SCANCODE_LEFT},
    {false, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0, SDL_SCANCODE_RIGHT},
    {false, SDL_CONTROLLER_BUTTON_A, 0, SDL_SCANCODE_RETURN},
    {false, SDL_CONTROLLER_BUTTON_B, 0, SDL_SCANCODE_ESCAPE},
    {false, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0, SDL_SCANCODE_PAGEUP},
    {false, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 0, SDL_SCANCODE_PAGEDOWN},
    // SDL's vertical axes grow downwards.
    {true, SDL_CONTROLLER_AXIS_LEFTY, -1, SDL_SCANCODE_UP},
    {true, SDL_CONTROLLER_AXIS_LEFTY, +1, SDL_SCANCODE_DOWN},
    {true, SDL_CONTROLLER_AXIS_LEFTX, -1, SDL_SCANCODE_LEFT},
    {true, SDL_CONTROLLER_AXIS_LEFTX, +1, SDL_SCANCODE_RIGHT},
};
const int mCONTROLLER_CONTROL_COUNT = sizeof(mCONTROLLER_CONTROLS) / sizeof(mCONTROLLER_CONTROLS[0]);

namespace {

int findControl(bool stick, int index, int direction) {
    for (int i = 0; i < mCONTROLLER_CONTROL_COUNT; ++i) {
        const ControllerControl& control = mCONTROLLER_CONTROLS[i];
        if (control.stick == stick && control.index == index && control.direction == direction) return i;
    }
    return -1;
}

}  // namespace

int controlForButton(int button) { return findControl(false, button, 0); }

// Direction 0 is the mark of a button row, so a centred stick is answered with -1 without a
// search.
int controlForStick(int axis, int direction) {
    return direction == 0 ? -1 : findControl(true, axis, direction);
}

int stickDirection(int held, int value) {
    // Past the press threshold either way wins at once, so a quick flick across the middle
    // moves from one direction to the other within one event.
    if (value >= mSTICK_PRESS) return +1;
    if (value <= -mSTICK_PRESS) return -1;
    // Between the thresholds the old direction decides: at 10000 a held +1 stays +1, but a centred
    // stick stays 0.
    if (held > 0 && value >= mSTICK_RELEASE) return +1;
    if (held < 0 && value <= -mSTICK_RELEASE) return -1;
    return 0;
}
