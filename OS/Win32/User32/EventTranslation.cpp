/*
 * Translates one SDL event at a time into the window messages a Win32 program expects.
 * translateEvent picks a translator by event type; those for keys, mouse, text and windows look up
 * the window by its SDL id, update the records kept elsewhere (cursor, focus, client area) and
 * then queue a message, so the records are current before the message can be read. Controller
 * events are handed on whole. Events must come in the order they happened, because the held mouse
 * buttons are accumulated from one to the next.
 */
#include "OS/Win32/User32/EventTranslation.h"

#include <SDL.h>

#include "OS/Win32/Cursor.h"
#include "OS/Win32/Messages.h"
#include "OS/Win32/User32/GameController.h"
#include "OS/Win32/User32/KeyboardMap.h"
#include "OS/Win32/User32/MessageQueue.h"
#include "OS/Win32/User32/WindowObject.h"

namespace {

// The buttons held, as MK_ flags, kept from the events themselves so each message carries the
// state at its own moment rather than at the time of the pump.
WPARAM buttonsHeld = 0;

WPARAM modifierFlags() {
    const SDL_Keymod mod = SDL_GetModState();
    return ((mod & KMOD_SHIFT) ? MK_SHIFT : 0) | ((mod & KMOD_CTRL) ? MK_CONTROL : 0);
}

// Each coordinate is cut to a signed 16-bit half, so a position left of or above the client area
// survives: x = -5 travels as 0xFFFB.
LPARAM clientPosition(int x, int y) { return MAKELPARAM(static_cast<short>(x), static_cast<short>(y)); }

// Packs the key's details into lParam as a keyboard message does: scan code from bit 16, extended
// key in bit 24, Alt in bit 29, previous state in bit 30, release in bit 31. Scan code 0x1E gives
// 0x001E0001 when first pressed and 0xC01E0001 when released.
void translateKey(const SDL_KeyboardEvent& key) {
    const HWND window = findWindowBySDLId(key.windowID);
    const KeyPosition position = keyPositionForSDL(key.keysym.scancode);
    const bool down = key.type == SDL_KEYDOWN;
    const bool altHeld = (key.keysym.mod & KMOD_ALT) != 0;
    // Alt and F10 are tested by key as well, since they count as system keys even when the event's
    // modifiers do not include Alt.
    const bool systemKey = altHeld || position.virtualKey == VK_MENU || position.virtualKey == VK_F10;
    UINT message;
    if (systemKey) message = down ? WM_SYSKEYDOWN : WM_SYSKEYUP;
    else message = down ? WM_KEYDOWN : WM_KEYUP;
    DWORD flags = 1;  // repeat count
    flags |= static_cast<DWORD>(position.scanCode) << 16;
    if (position.extended) flags |= 1u << 24;
    if (altHeld) flags |= 1u << 29;
    if (!down || key.repeat) flags |= 1u << 30;  // the key was down before
    if (!down) flags |= 1u << 31;
    // Going through int32_t carries bit 31 into the upper half of a 64-bit LPARAM, so a release is
    // negative there too.
    queueInputMessage(window, message, position.virtualKey, static_cast<LPARAM>(static_cast<int32_t>(flags)));
}

void translateButton(const SDL_MouseButtonEvent& button) {
    // Mouse events that SDL makes up from touches are dropped.
    if (button.which == SDL_TOUCH_MOUSEID) return;
    const HWND window = findWindowBySDLId(button.windowID);
    const bool down = button.type == SDL_MOUSEBUTTONDOWN;
    WPARAM flag = 0;
    UINT message = 0;
    WPARAM extra = 0;
    switch (button.button) {
    case SDL_BUTTON_LEFT:
        flag = MK_LBUTTON;
        message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
        break;
    case SDL_BUTTON_RIGHT:
        flag = MK_RBUTTON;
        message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
        break;
    case SDL_BUTTON_MIDDLE:
        flag = MK_MBUTTON;
        message = down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
        break;
    case SDL_BUTTON_X1:
        flag = MK_XBUTTON1;
        extra = XBUTTON1;
        message = down ? WM_XBUTTONDOWN : WM_XBUTTONUP;
        break;
    case SDL_BUTTON_X2:
        flag = MK_XBUTTON2;
        extra = XBUTTON2;
        message = down ? WM_XBUTTONDOWN : WM_XBUTTONUP;
        break;
    default:
        return;
    }
    // Updated before wParam is built, so a press includes its own button and a release no longer
    // does.
    buttonsHeld = down ? (buttonsHeld | flag) : (buttonsHeld & ~flag);
    // A second click counts as a double click only for classes that ask for them; the message
    // numbers follow the button's down message (WM_LBUTTONDOWN + 2 and so on).
    if (down && button.clicks >= 2 && button.clicks % 2 == 0) {
        // Only even click counts get here: clicks 2 and 4 can be double clicks, while 3 is a plain
        // press again.
        const WindowObject* object = findWindow(window);
        if (object && (object->windowClass->attributes.style & CS_DBLCLKS)) message += 2;
    }
    // The low word holds buttons and modifiers, the high word which X button changed: pressing X2
    // alone gives 0x00020040.
    const WPARAM wParam = (buttonsHeld | modifierFlags()) | (extra << 16);
    queueInputMessage(window, message, wParam, clientPosition(button.x, button.y));
}

void translateMotion(const SDL_MouseMotionEvent& motion) {
    if (motion.which == SDL_TOUCH_MOUSEID) return;
    const HWND window = findWindowBySDLId(motion.windowID);
    RECT client = {0, 0, 0, 0};
    if (const WindowObject* object = findWindow(window)) client = object->client;
    // The cursor record is in screen coordinates and is clamped to the clip; the message below
    // keeps SDL's own client position.
    noteCursorPosition(client.left + motion.x, client.top + motion.y);
    queueInputMessage(window, WM_MOUSEMOVE, buttonsHeld | modifierFlags(), clientPosition(motion.x, motion.y));
}

void translateWheel(const SDL_MouseWheelEvent& wheel) {
    if (wheel.which == SDL_TOUCH_MOUSEID || wheel.y == 0) return;  // horizontal wheels are not mapped
    const HWND window = findWindowBySDLId(wheel.windowID);
    int notches = wheel.y;
    // A flipped wheel reports the opposite sign, which is turned back here.
    if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
    // One notch down is -120, or 0xFF88 as a word. The cast to WORD below keeps the sign from
    // spreading past the high word of wParam.
    const short delta = static_cast<short>(notches * WHEEL_DELTA);
    POINT cursor = {0, 0};
    // Wheel messages carry screen coordinates, unlike the other mouse messages, so the recorded
    // position is used.
    GetCursorPos(&cursor);
    queueInputMessage(window, WM_MOUSEWHEEL,
                      (buttonsHeld | modifierFlags()) | (static_cast<WPARAM>(static_cast<WORD>(delta)) << 16),
                      clientPosition(cursor.x, cursor.y));
}

void translateWindowEvent(const SDL_WindowEvent& event) {
    const HWND window = findWindowBySDLId(event.windowID);
    if (!window) return;
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        noteFocus(window, true);
        // Queued only when noteApplicationActive returns true, not for every focus event.
        if (noteApplicationActive(true)) queueInputMessage(window, WM_ACTIVATEAPP, TRUE, 0);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        noteFocus(window, false);
        if (noteApplicationActive(false)) queueInputMessage(window, WM_ACTIVATEAPP, FALSE, 0);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        // Closing is only requested here; the window stays until the message is handled.
        queueInputMessage(window, WM_CLOSE, 0, 0);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        queueInputMessage(window, WM_SIZE, SIZE_MINIMIZED, 0);
        break;
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        RECT client;
        // Maximize and restore events bring no size, so the current client area serves. A size
        // change brings the new one, which replaces it below.
        GetClientRect(window, &client);
        if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            noteClientResized(window, event.data1, event.data2);
            client.right = event.data1;
            client.bottom = event.data2;
        }
        const WPARAM kind = event.event == SDL_WINDOWEVENT_MAXIMIZED ? SIZE_MAXIMIZED : SIZE_RESTORED;
        queueInputMessage(window, WM_SIZE, kind, MAKELPARAM(client.right, client.bottom));
        break;
    }
    case SDL_WINDOWEVENT_MOVED:
        noteClientMoved(window, event.data1, event.data2);
        queueInputMessage(window, WM_MOVE, 0, MAKELPARAM(event.data1, event.data2));
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        // Exposure is only noted here; no message is queued for it.
        noteExposed(window);
        break;
    default:
        break;
    }
}

void translateText(const SDL_TextInputEvent& text) {
    const HWND window = findWindowBySDLId(text.windowID);
    // The text is UTF-8, and bytes of 0x80 and above belong to non-ASCII characters, which are
    // skipped whole: "aé" yields one WM_CHAR, for "a".
    for (const char* c = text.text; *c; ++c)
        if (static_cast<unsigned char>(*c) < 0x80) queueInputMessage(window, WM_CHAR, static_cast<WPARAM>(*c), 1);
}

}  // namespace

void translateEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        translateKey(event.key);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        translateButton(event.button);
        break;
    case SDL_MOUSEMOTION:
        translateMotion(event.motion);
        break;
    case SDL_MOUSEWHEEL:
        translateWheel(event.wheel);
        break;
    case SDL_WINDOWEVENT:
        translateWindowEvent(event.window);
        break;
    case SDL_TEXTINPUT:
        translateText(event.text);
        break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
        translateControllerEvent(event);
        break;
    default:
        break;  // SDL_QUIT follows the last window's close request, which is already WM_CLOSE
    }
}
