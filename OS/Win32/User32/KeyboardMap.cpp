/*
 * Turns an SDL scan code into a set-1 scan code, the extended flag and a virtual-key code.
 * Letters, the digits of the top row and F1 to F10 are computed from their place in SDL's
 * numbering, where they run without gaps; the other known keys are looked up in a table. The data
 * is constant, so a lookup changes no state and needs no set-up.
 */
#include "OS/Win32/User32/KeyboardMap.h"

#include <SDL.h>

#include "OS/Win32/Messages.h"

namespace {

// One row per SDL key. Set-1 codes repeat across the keyboard, so the scan code alone does not
// name a key: End and keypad 1 both have 0x4F and differ only in the extended flag.
struct Entry {
    SDL_Scancode sdl;
    // Holds the code without its E0 prefix; the prefix is kept in the flag below.
    unsigned char scanCode;
    bool extended;
    // Left and right Ctrl, Shift and Alt carry the common code of the pair, so telling the sides
    // apart takes the scan code or the extended flag.
    unsigned char virtualKey;
};

// Keys whose code is not simply a letter or a digit.
const Entry mKEYS[] = {
    {SDL_SCANCODE_RETURN, 0x1C, false, VK_RETURN},
    {SDL_SCANCODE_ESCAPE, 0x01, false, VK_ESCAPE},
    {SDL_SCANCODE_BACKSPACE, 0x0E, false, VK_BACK},
    {SDL_SCANCODE_TAB, 0x0F, false, VK_TAB},
    {SDL_SCANCODE_SPACE, 0x39, false, VK_SPACE},
    {SDL_SCANCODE_MINUS, 0x0C, false, VK_OEM_MINUS},
    {SDL_SCANCODE_EQUALS, 0x0D, false, VK_OEM_PLUS},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A, false, VK_OEM_4},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B, false, VK_OEM_6},
    {SDL_SCANCODE_BACKSLASH, 0x2B, false, VK_OEM_5},
    {SDL_SCANCODE_NONUSHASH, 0x2B, false, VK_OEM_5},
    {SDL_SCANCODE_SEMICOLON, 0x27, false, VK_OEM_1},
    {SDL_SCANCODE_APOSTROPHE, 0x28, false, VK_OEM_7},
    {SDL_SCANCODE_GRAVE, 0x29, false, VK_OEM_3},
    {SDL_SCANCODE_COMMA, 0x33, false, VK_OEM_COMMA},
    {SDL_SCANCODE_PERIOD, 0x34, false, VK_OEM_PERIOD},
    {SDL_SCANCODE_SLASH, 0x35, false, VK_OEM_2},
    {SDL_SCANCODE_CAPSLOCK, 0x3A, false, VK_CAPITAL},
    {SDL_SCANCODE_F11, 0x57, false, VK_F1 + 10},
    {SDL_SCANCODE_F12, 0x58, false, VK_F12},
    {SDL_SCANCODE_PRINTSCREEN, 0x37, true, VK_SNAPSHOT},
    {SDL_SCANCODE_SCROLLLOCK, 0x46, false, VK_SCROLL},
    {SDL_SCANCODE_PAUSE, 0x45, false, VK_PAUSE},
    {SDL_SCANCODE_INSERT, 0x52, true, VK_INSERT},
    {SDL_SCANCODE_HOME, 0x47, true, VK_HOME},
    {SDL_SCANCODE_PAGEUP, 0x49, true, VK_PRIOR},
    {SDL_SCANCODE_DELETE, 0x53, true, VK_DELETE},
    {SDL_SCANCODE_END, 0x4F, true, VK_END},
    {SDL_SCANCODE_PAGEDOWN, 0x51, true, VK_NEXT},
    {SDL_SCANCODE_RIGHT, 0x4D, true, VK_RIGHT},
    {SDL_SCANCODE_LEFT, 0x4B, true, VK_LEFT},
    {SDL_SCANCODE_DOWN, 0x50, true, VK_DOWN},
    {SDL_SCANCODE_UP, 0x48, true, VK_UP},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x45, true, VK_NUMLOCK},
    {SDL_SCANCODE_KP_DIVIDE, 0x35, true, VK_DIVIDE},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37, false, VK_MULTIPLY},
    {SDL_SCANCODE_KP_MINUS, 0x4A, false, VK_SUBTRACT},
    {SDL_SCANCODE_KP_PLUS, 0x4E, false, VK_ADD},
    {SDL_SCANCODE_KP_ENTER, 0x1C, true, VK_RETURN},
    {SDL_SCANCODE_KP_1, 0x4F, false, VK_NUMPAD0 + 1},
    {SDL_SCANCODE_KP_2, 0x50, false, VK_NUMPAD0 + 2},
    {SDL_SCANCODE_KP_3, 0x51, false, VK_NUMPAD0 + 3},
    {SDL_SCANCODE_KP_4, 0x4B, false, VK_NUMPAD0 + 4},
    {SDL_SCANCODE_KP_5, 0x4C, false, VK_NUMPAD0 + 5},
    {SDL_SCANCODE_KP_6, 0x4D, false, VK_NUMPAD0 + 6},
    {SDL_SCANCODE_KP_7, 0x47, false, VK_NUMPAD0 + 7},
    {SDL_SCANCODE_KP_8, 0x48, false, VK_NUMPAD0 + 8},
    {SDL_SCANCODE_KP_9, 0x49, false, VK_NUMPAD0 + 9},
    {SDL_SCANCODE_KP_0, 0x52, false, VK_NUMPAD0},
    {SDL_SCANCODE_KP_PERIOD, 0x53, false, VK_DECIMAL},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56, false, VK_OEM_102},
    {SDL_SCANCODE_APPLICATION, 0x5D, true, VK_APPS},
    {SDL_SCANCODE_LCTRL, 0x1D, false, VK_CONTROL},
    {SDL_SCANCODE_LSHIFT, 0x2A, false, VK_SHIFT},
    {SDL_SCANCODE_LALT, 0x38, false, VK_MENU},
    {SDL_SCANCODE_LGUI, 0x5B, true, VK_LWIN},
    {SDL_SCANCODE_RCTRL, 0x1D, true, VK_CONTROL},
    {SDL_SCANCODE_RSHIFT, 0x36, false, VK_SHIFT},
    {SDL_SCANCODE_RALT, 0x38, true, VK_MENU},
    {SDL_SCANCODE_RGUI, 0x5C, true, VK_RWIN},
};

// Set-1 codes of the letters A-Z and of the top row 1-9, 0, in SDL's order.
const unsigned char mLETTER_CODES[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                         0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                         0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

}  // namespace

// Tries the three computed runs first and the table last. The runs do not overlap and their keys
// are not in the table, so the order of the tests does not change the result.
KeyPosition keyPositionForSDL(int sdl) {
    // Set-1 letter codes follow the rows of the keyboard, not the alphabet, hence the array. C is
    // index 2, which gives scan code 0x2E and virtual key 'C'.
    if (sdl >= SDL_SCANCODE_A && sdl <= SDL_SCANCODE_Z)
        return {mLETTER_CODES[sdl - SDL_SCANCODE_A], false,
                static_cast<unsigned char>('A' + (sdl - SDL_SCANCODE_A))};
    // SDL places 0 after 9, so SDL_SCANCODE_0 is the upper end of this range.
    if (sdl >= SDL_SCANCODE_1 && sdl <= SDL_SCANCODE_0) {
        const int index = sdl - SDL_SCANCODE_1;  // 1..9 then 0
        // Scan codes run on from 0x02 in the same order, but the characters do not: index 4 gives
        // 0x06 and '5', while index 9 gives 0x0B and has to be turned into '0' by hand.
        return {static_cast<unsigned char>(0x02 + index), false,
                static_cast<unsigned char>(index == 9 ? '0' : '1' + index)};
    }
    // F10 gives 0x3B + 9 = 0x44. The run of scan codes ends there, so F11 and F12 are table rows.
    if (sdl >= SDL_SCANCODE_F1 && sdl <= SDL_SCANCODE_F10)
        return {static_cast<unsigned char>(0x3B + (sdl - SDL_SCANCODE_F1)), false,
                static_cast<unsigned char>(VK_F1 + (sdl - SDL_SCANCODE_F1))};
    for (const Entry& entry : mKEYS)
        if (entry.sdl == sdl) return {entry.scanCode, entry.extended, entry.virtualKey};
    // Callers can test for a zero scan code, since no key found above has one.
    return {0, false, 0};
}
