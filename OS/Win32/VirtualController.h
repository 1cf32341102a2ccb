#pragma once
// A game controller made in software, as if plugged in. Not a platform call: tests press its
// buttons and move its sticks, and the events come through the message pump as a real
// controller's do (Messages.h).
#include "OS/Win32/WinTypes.h"

// Button and axis numbers of a game controller (an Xbox-style layout: A is the south button,
// B the east one).
enum Win32ControllerButton {
    WIN32_CONTROLLER_A = 0,
    WIN32_CONTROLLER_B = 1,
    WIN32_CONTROLLER_X = 2,
    WIN32_CONTROLLER_Y = 3,
    WIN32_CONTROLLER_BACK = 4,
    WIN32_CONTROLLER_GUIDE = 5,
    WIN32_CONTROLLER_START = 6,
    WIN32_CONTROLLER_LEFT_STICK = 7,
    WIN32_CONTROLLER_RIGHT_STICK = 8,
    WIN32_CONTROLLER_LEFT_SHOULDER = 9,
    WIN32_CONTROLLER_RIGHT_SHOULDER = 10,
    WIN32_CONTROLLER_DPAD_UP = 11,
    WIN32_CONTROLLER_DPAD_DOWN = 12,
    WIN32_CONTROLLER_DPAD_LEFT = 13,
    WIN32_CONTROLLER_DPAD_RIGHT = 14,
};
// Axes run from -32768 to 32767; the vertical ones grow downwards, the triggers from 0 up.
enum Win32ControllerAxis {
    WIN32_CONTROLLER_LEFT_X = 0,
    WIN32_CONTROLLER_LEFT_Y = 1,
    WIN32_CONTROLLER_RIGHT_X = 2,
    WIN32_CONTROLLER_RIGHT_Y = 3,
    WIN32_CONTROLLER_LEFT_TRIGGER = 4,
    WIN32_CONTROLLER_RIGHT_TRIGGER = 5,
};

extern "C" {
// Plugs in a controller; its number (0 or more), or -1 without a display or controller support.
// It is announced by the next pump. Main thread, like the rest.
WIN32_API int Win32AttachVirtualController();
// Changes take effect at the next pump. FALSE for an unknown controller or control.
WIN32_API BOOL Win32SetVirtualControllerButton(int controller, int button, BOOL pressed);
WIN32_API BOOL Win32SetVirtualControllerAxis(int controller, int axis, int value);
// Pulls the controller out; its removal comes with the next pump. FALSE for an unknown one.
WIN32_API BOOL Win32DetachVirtualController(int controller);
}
