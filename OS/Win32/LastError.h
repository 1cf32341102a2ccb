#pragma once
#include "OS/Win32/WinTypes.h"

extern "C" {
// Per thread, as on Windows.
WIN32_API DWORD WINAPI GetLastError();
WIN32_API void WINAPI SetLastError(DWORD errorCode);
}
