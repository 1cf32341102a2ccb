#pragma once
#if defined(_WIN32)  // the platform's own declarations
#include <windows.h>
#else
#include "OS/Win32/WinTypes.h"

extern "C" {
// Per thread, as on Windows.
WIN32_API DWORD WINAPI GetLastError();
WIN32_API void WINAPI SetLastError(DWORD errorCode);
}
#endif
