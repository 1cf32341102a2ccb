#pragma once
// Closing kernel handles of every kind (mutexes, threads, events, semaphores).
#if defined(_WIN32)  // the platform's own declarations
#include <windows.h>
#else
#include "OS/Win32/WinTypes.h"

extern "C" {
// FALSE with ERROR_INVALID_HANDLE for a handle that is not open.
WIN32_API BOOL WINAPI CloseHandle(HANDLE handle);
}
#endif
