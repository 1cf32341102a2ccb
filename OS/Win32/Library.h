#pragma once
// Run-time library loading. A trailing ".dll" in the name maps to ".so"; a name without a
// directory is looked for first in the directory of the running executable, matching the file
// name ignoring case as Windows does ("SoundCodecwav.dll" finds "SoundCodecWav.so"), and then
// through the system's search path.
#if defined(_WIN32)  // the platform's own declarations
#include <windows.h>
#else
#include "OS/Win32/WinTypes.h"

extern "C" {
WIN32_API HMODULE WINAPI LoadLibraryA(LPCSTR fileName);
WIN32_API FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR procName);
WIN32_API BOOL WINAPI FreeLibrary(HMODULE module);
// With a null module: the path of the running executable.
WIN32_API DWORD WINAPI GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size);
}
#endif

// Symbol lookup that returns a data or function pointer without the FARPROC cast dance.
inline void* GetProcAddressPointer(HMODULE module, LPCSTR procName) {
    return reinterpret_cast<void*>(GetProcAddress(module, procName));
}
