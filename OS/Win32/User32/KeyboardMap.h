#pragma once
// Key positions: SDL's scan codes (USB usage numbers) to the platform's set-1 scan codes and
// virtual-key codes. Internal to User32.

struct KeyPosition {
    unsigned char scanCode;  // set-1 make code, 0 when the key has none
    bool extended;           // the code has the E0 prefix
    unsigned char virtualKey;
};

// The position of an SDL scan code; all zero for keys without a set-1 code.
KeyPosition keyPositionForSDL(int sdlScanCode);
