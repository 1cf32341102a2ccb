#include "OS/Win32/User32/KeyRepeat.h"

#include <cstdint>

void KeyRepeat::press(int key, DWORD now) {
    key_ = key;
    next_ = now + mREPEAT_DELAY;
}

void KeyRepeat::release(int key) {
    if (key == key_) key_ = -1;
}

int KeyRepeat::due(DWORD now) {
    // The difference as a signed number reads right across the clock's wrap.
    if (key_ < 0 || static_cast<int32_t>(now - next_) < 0) return -1;
    next_ = now + mREPEAT_INTERVAL;
    return key_;
}
