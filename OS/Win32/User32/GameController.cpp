#include "OS/Win32/User32/GameController.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "OS/Win32/InputClock.h"
#include "OS/Win32/Messages.h"
#include "OS/Win32/System.h"
#include "OS/Win32/User32/ControllerMap.h"
#include "OS/Win32/User32/KeyRepeat.h"
#include "OS/Win32/User32/KeyboardMap.h"
#include "OS/Win32/User32/MessageQueue.h"
#include "OS/Win32/Window.h"

namespace {

struct Controller {
    SDL_JoystickID id;
    SDL_GameController* handle;
    uint32_t held;  // bit n: control n of the map is pressed
};

bool started = false;
std::vector<Controller> controllers;
// How many controls hold each key, over all controllers: a key goes down with its first holder
// and up with its last, so the pad and the stick on the same arrow read as one key.
int holders[SDL_NUM_SCANCODES] = {};
KeyRepeat repeat;
Win32InputClock clock = nullptr;

DWORD now() { return clock ? clock() : GetTickCount(); }

// The message a keyboard sends for the key, to the window with the keyboard focus; none
// without one, as the keyboard's keys go nowhere then either.
void sendKey(int sdlScanCode, bool down, bool wasDown) {
    const HWND window = GetFocus();
    if (!window) return;
    const KeyPosition position = keyPositionForSDL(sdlScanCode);
    DWORD flags = 1;  // repeat count
    flags |= static_cast<DWORD>(position.scanCode) << 16;
    if (position.extended) flags |= 1u << 24;
    if (wasDown) flags |= 1u << 30;
    if (!down) flags |= 1u << 31;
    queueInputMessage(window, down ? WM_KEYDOWN : WM_KEYUP, position.virtualKey,
                      static_cast<LPARAM>(static_cast<int32_t>(flags)));
}

void press(Controller& controller, int control) {
    if (control < 0) return;
    const uint32_t bit = 1u << control;
    if (controller.held & bit) return;
    controller.held |= bit;
    const int key = mCONTROLLER_CONTROLS[control].sdlScanCode;
    if (holders[key]++ > 0) return;
    sendKey(key, true, false);
    repeat.press(key, now());
}

void release(Controller& controller, int control) {
    if (control < 0) return;
    const uint32_t bit = 1u << control;
    if (!(controller.held & bit)) return;
    controller.held &= ~bit;
    const int key = mCONTROLLER_CONTROLS[control].sdlScanCode;
    if (--holders[key] > 0) return;
    sendKey(key, false, true);
    repeat.release(key);
}

void releaseAll(Controller& controller) {
    for (int control = 0; control < mCONTROLLER_CONTROL_COUNT; ++control) release(controller, control);
}

Controller* findController(SDL_JoystickID id) {
    for (Controller& controller : controllers)
        if (controller.id == id) return &controller;
    return nullptr;
}

void attach(int deviceIndex) {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // SDL announces the controllers present at start-up as added; one may come twice.
    if (id < 0 || findController(id)) return;
    SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
    if (!handle) return;
    controllers.push_back({id, handle, 0});
}

// A controller pulled out while a button is held lets its keys go.
void detach(SDL_JoystickID id) {
    for (auto it = controllers.begin(); it != controllers.end(); ++it) {
        if (it->id != id) continue;
        releaseAll(*it);
        SDL_GameControllerClose(it->handle);
        controllers.erase(it);
        return;
    }
}

void moveStick(Controller& controller, int axis, int value) {
    const int negative = controlForStick(axis, -1);
    const int positive = controlForStick(axis, +1);
    if (negative < 0 || positive < 0) return;  // an axis that presses no key (right stick, triggers)
    const int held = (controller.held & (1u << negative)) ? -1 : (controller.held & (1u << positive)) ? 1 : 0;
    const int next = stickDirection(held, value);
    if (next == held) return;
    if (held) release(controller, held < 0 ? negative : positive);
    if (next) press(controller, next < 0 ? negative : positive);
}

}  // namespace

void Win32SetInputClock(Win32InputClock newClock) { clock = newClock; }

bool startControllers() {
    if (started) return true;
    // Whether the game has the focus is this layer's decision (GetFocus), not SDL's: without it
    // SDL drops controller input whenever its own keyboard focus is unset, as it always is on
    // displays that give none.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    return started;
}

void stopControllers() {
    if (!started) return;
    for (Controller& controller : controllers) SDL_GameControllerClose(controller.handle);
    controllers.clear();
    for (int& count : holders) count = 0;
    repeat.stop();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    started = false;
}

void translateControllerEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        attach(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        detach(event.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // Events of a controller that was never opened (or is gone) are stale: ignored.
        if (Controller* controller = findController(event.cbutton.which)) {
            const int control = controlForButton(event.cbutton.button);
            if (event.type == SDL_CONTROLLERBUTTONDOWN) press(*controller, control);
            else release(*controller, control);
        }
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (Controller* controller = findController(event.caxis.which))
            moveStick(*controller, event.caxis.axis, event.caxis.value);
        break;
    default:
        break;
    }
}

void repeatControllerKeys() {
    const int key = repeat.due(now());
    if (key >= 0) sendKey(key, true, true);
}
