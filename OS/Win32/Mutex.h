#pragma once
// Named mutexes, used to let only one copy of a program run. A named mutex is a lock file held
// with flock in $XDG_RUNTIME_DIR (or, without it, in a folder "Marlin-<uid>" of the user's own,
// mode 0700, in the temporary directory); the lock goes away with the process that holds it,
// however it ends. Like the platform's, the names are per user.
#if defined(_WIN32)  // the platform's own declarations
#include <windows.h>
#else
#include "OS/Win32/Handles.h"
#include "OS/Win32/WinTypes.h"

extern "C" {
// Returns a handle; GetLastError() is ERROR_ALREADY_EXISTS when another holder (another process,
// or another handle in this one) has the mutex of that name, else ERROR_SUCCESS. Null on
// failure. `security` and `initialOwner` are ignored: the mutex only marks a running copy, no
// thread waits on it. An unnamed mutex is a plain handle. Close with CloseHandle. Null with
// ERROR_ACCESS_DENIED when the lock file cannot be made: $XDG_RUNTIME_DIR missing, or the
// per-user folder unusable (not a folder, another owner, or writable by others).
WIN32_API HANDLE WINAPI CreateMutexA(void* security, BOOL initialOwner, LPCSTR name);
}
#endif
