#pragma once
// System queries: the performance counter, tick count, version, module handle, COM start-up and
// process exit.
#if defined(_WIN32)  // the platform's own declarations
#include <windows.h>
#else
#include "OS/Win32/WinTypes.h"

union LARGE_INTEGER {
    struct {
        DWORD LowPart;
        LONG HighPart;
    } u;
    LONGLONG QuadPart;
};

#define VER_PLATFORM_WIN32s 0u
#define VER_PLATFORM_WIN32_WINDOWS 1u
#define VER_PLATFORM_WIN32_NT 2u

struct OSVERSIONINFOA {
    DWORD dwOSVersionInfoSize;  // set by the caller to sizeof(OSVERSIONINFOA)
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    CHAR szCSDVersion[128];
};

extern "C" {
// A monotonic clock counting at its real frequency (1 GHz here); both calls always succeed.
WIN32_API BOOL WINAPI QueryPerformanceCounter(LARGE_INTEGER* count);
WIN32_API BOOL WINAPI QueryPerformanceFrequency(LARGE_INTEGER* frequency);
// Milliseconds of the monotonic clock, wrapping after 49.7 days.
WIN32_API DWORD WINAPI GetTickCount();
// Reports an NT-family system. FALSE with ERROR_INSUFFICIENT_BUFFER when the size field is short.
WIN32_API BOOL WINAPI GetVersionExA(OSVERSIONINFOA* info);
// Null: the running program. A name: an already loaded library of that name, else null.
WIN32_API HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName);
// Nothing to start: the system's COM use is DirectSound, which ours does not need COM for.
WIN32_API HRESULT WINAPI CoInitialize(LPVOID reserved);
WIN32_API void WINAPI CoUninitialize();
// Ends the process at once with `exitCode`, after flushing standard output and error; no static
// destructors or exit handlers run, as no state of a failed program should be saved.
[[noreturn]] WIN32_API void WINAPI ExitProcess(UINT exitCode);
}
#endif
