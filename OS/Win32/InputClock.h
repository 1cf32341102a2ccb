#pragma once
// The clock that timed input follows (the game controllers' key repeat). Not a platform call:
// tests set a clock of their own, so repeat timing is checked without waiting.
#include "OS/Win32/WinTypes.h"

typedef DWORD (*Win32InputClock)();

extern "C" {
// Milliseconds, wrapping like GetTickCount; null restores GetTickCount. Main thread.
WIN32_API void Win32SetInputClock(Win32InputClock clock);
}
