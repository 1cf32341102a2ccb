/*
 * Plugs in game controllers that exist only in software and sets their buttons and axes through
 * SDL, so that they report like real ones. A controller is known to callers by its SDL instance
 * id, which stays the same while device indexes shift. The list of plugged controllers links that
 * id to the open joystick which the setters need, from attach until detach.
 */
#include "OS/Win32/VirtualController.h"

#include <SDL.h>

#include <vector>

#include "OS/Win32/User32/GameController.h"
#include "OS/Win32/User32/Video.h"

// The numbers are SDL's, so they pass through unchanged.
constexpr bool sameNumber(int ours, int sdl) { return ours == sdl; }
// Checked while compiling, on a sample of the numbers. The helper takes ints so that values of two
// different enum types can be compared.
static_assert(sameNumber(WIN32_CONTROLLER_A, SDL_CONTROLLER_BUTTON_A) &&
                  sameNumber(WIN32_CONTROLLER_B, SDL_CONTROLLER_BUTTON_B) &&
                  sameNumber(WIN32_CONTROLLER_LEFT_SHOULDER, SDL_CONTROLLER_BUTTON_LEFTSHOULDER) &&
                  sameNumber(WIN32_CONTROLLER_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_UP) &&
                  sameNumber(WIN32_CONTROLLER_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
              "controller buttons follow SDL's numbering");
static_assert(sameNumber(WIN32_CONTROLLER_LEFT_X, SDL_CONTROLLER_AXIS_LEFTX) &&
                  sameNumber(WIN32_CONTROLLER_LEFT_Y, SDL_CONTROLLER_AXIS_LEFTY) &&
                  sameNumber(WIN32_CONTROLLER_RIGHT_TRIGGER, SDL_CONTROLLER_AXIS_TRIGGERRIGHT),
              "controller axes follow SDL's numbering");

namespace {

// The controllers plugged in here, by their SDL instance id (the number handed out).
struct Plugged {
    SDL_JoystickID id;
    SDL_Joystick* joystick;
};
// An entry owns its open joystick, which Win32DetachVirtualController closes before it removes the
// entry.
std::vector<Plugged> plugged;

SDL_Joystick* findPlugged(int controller) {
    for (const Plugged& entry : plugged)
        if (entry.id == controller) return entry.joystick;
    return nullptr;
}

}  // namespace

int Win32AttachVirtualController() {
    // Starting video also tries to start controller support but ignores the result, so it is asked
    // for again here.
    if (!ensureVideo() || !startControllers()) return -1;
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index < 0) return -1;
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    if (!joystick) {
        // Without an open joystick the device could not be driven or found again by id, so it is
        // unplugged before the failure is reported.
        SDL_JoystickDetachVirtual(index);
        return -1;
    }
    // The index is good only until the next device change, so the instance id is what is kept and
    // returned.
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
    plugged.push_back({id, joystick});
    return id;
}

BOOL Win32SetVirtualControllerButton(int controller, int button, BOOL pressed) {
    SDL_Joystick* joystick = findPlugged(controller);
    // An unknown id gives FALSE, and so does a button number outside 0 to
    // SDL_CONTROLLER_BUTTON_MAX - 1.
    if (!joystick || button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX) return FALSE;
    return SDL_JoystickSetVirtualButton(joystick, button, pressed ? SDL_PRESSED : SDL_RELEASED) == 0;
}

BOOL Win32SetVirtualControllerAxis(int controller, int axis, int value) {
    SDL_Joystick* joystick = findPlugged(controller);
    // The value is checked before it is narrowed to 16 bits; 40000 would otherwise arrive as
    // -25536, the opposite direction.
    if (!joystick || axis < 0 || axis >= SDL_CONTROLLER_AXIS_MAX || value < -32768 || value > 32767)
        return FALSE;
    return SDL_JoystickSetVirtualAxis(joystick, axis, static_cast<Sint16>(value)) == 0;
}

// Returns FALSE for an id that is not plugged in, so a second detach of the same controller does
// nothing.
BOOL Win32DetachVirtualController(int controller) {
    for (auto it = plugged.begin(); it != plugged.end(); ++it) {
        if (it->id != controller) continue;
        // SDL detaches by device index, which moves as devices come and go.
        for (int index = 0; index < SDL_NumJoysticks(); ++index)
            if (SDL_JoystickGetDeviceInstanceID(index) == controller) SDL_JoystickDetachVirtual(index);
        SDL_JoystickClose(it->joystick);
        // This invalidates the iterator, so the loop is left at once.
        plugged.erase(it);
        return TRUE;
    }
    return FALSE;
}
