#include "OS/Win32/System.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>

#include "OS/Win32/Kernel32/RegistryFlush.h"
#include "OS/Win32/LastError.h"

namespace {

int64_t monotonicNanoseconds() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

}  // namespace

BOOL WINAPI QueryPerformanceCounter(LARGE_INTEGER* count) {
    if (!count) return FALSE;
    count->QuadPart = monotonicNanoseconds();
    return TRUE;
}

BOOL WINAPI QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
    if (!frequency) return FALSE;
    frequency->QuadPart = 1000000000LL;
    return TRUE;
}

DWORD WINAPI GetTickCount() { return static_cast<DWORD>(monotonicNanoseconds() / 1000000); }

BOOL WINAPI GetVersionExA(OSVERSIONINFOA* info) {
    if (!info || info->dwOSVersionInfoSize < sizeof(OSVERSIONINFOA)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    // An NT-family system; the version numbers are those of the last system that reported them
    // truthfully to programs without a compatibility manifest.
    info->dwMajorVersion = 6;
    info->dwMinorVersion = 2;
    info->dwBuildNumber = 9200;
    info->dwPlatformId = VER_PLATFORM_WIN32_NT;
    memset(info->szCSDVersion, 0, sizeof(info->szCSDVersion));
    return TRUE;
}

HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName) {
    void* module = moduleName ? dlopen(moduleName, RTLD_NOW | RTLD_NOLOAD) : dlopen(nullptr, RTLD_NOW);
    // The platform's module handles need no release; dropping our reference at once keeps the
    // library loaded exactly as long as its other holders keep it.
    if (module) dlclose(module);
    else SetLastError(ERROR_MOD_NOT_FOUND);
    return static_cast<HMODULE>(module);
}

// COM is counted per thread, as on Windows: the first start is S_OK, later ones S_FALSE, and
// each wants its CoUninitialize. (No apartment holds anything here.)
namespace {
thread_local int comStarts = 0;
}

HRESULT WINAPI CoInitialize(LPVOID) { return ++comStarts == 1 ? S_OK : S_FALSE; }

void WINAPI CoUninitialize() {
    if (comStarts > 0) --comStarts;
}

void WINAPI ExitProcess(UINT exitCode) {
    registryWritePendingValues();  // _exit skips the handler that exit would run
    fflush(nullptr);
    _exit(static_cast<int>(exitCode));
}
