#pragma once
// The engine's key numbers (0-255) by keyboard scan code: printable keys give their lower-case
// character, the others the numbers below. The extended-key flag is not part of the scan code,
// so the keypad and the dedicated arrows, and both Ctrl or Alt keys, give the same number.
#include <cstdint>

enum LauncherKey : uint8_t {
    KEY_TAB = 9,
    KEY_ENTER = 13,
    KEY_ESCAPE = 27,
    KEY_SPACE = 32,
    KEY_BACKSPACE = 127,
    KEY_UP = 128,
    KEY_DOWN = 129,
    KEY_LEFT = 130,
    KEY_RIGHT = 131,
    KEY_ALT = 132,
    KEY_CTRL = 133,
    KEY_SHIFT = 134,
    KEY_F1 = 135,  // F1-F12 are 135-146
    KEY_INSERT = 147,
    KEY_DELETE = 148,
    KEY_PAGE_DOWN = 149,
    KEY_PAGE_UP = 150,
    KEY_HOME = 151,
    KEY_END = 152,
    KEY_WHEEL_TOWARDS = 239,  // towards the user, or not moved
    KEY_WHEEL_AWAY = 240,
    KEY_PAUSE = 255,
};

extern const uint8_t ScanCodeKeys[128];

// The key number of a key message's lParam (scan code in bits 16-23); 0 above 127.
int keyForKeyMessage(intptr_t lParam);
