#pragma once
// Typematic repeat, as a keyboard does it: the key pressed last repeats, first after
// mREPEAT_DELAY, then every mREPEAT_INTERVAL, until it is released; releasing it does not start
// another held key repeating. Times are milliseconds of a wrapping 32-bit clock. Internal to
// User32; main thread.
#include "OS/Win32/WinTypes.h"

constexpr DWORD mREPEAT_DELAY = 500;
constexpr DWORD mREPEAT_INTERVAL = 100;

class KeyRepeat {
public:
    void press(int key, DWORD now);
    // Stops the repeat when `key` is the one repeating.
    void release(int key);
    void stop() { key_ = -1; }
    // The key to repeat at `now`, or -1. A late call gives one repeat, not the ones it missed,
    // so a stalled frame does not scroll a menu by a burst of keys; the next is an interval on.
    int due(DWORD now);

private:
    int key_ = -1;
    DWORD next_ = 0;
};
