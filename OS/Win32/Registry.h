#pragma once
// The registry subset the system uses: keys under HKEY_CURRENT_USER with REG_DWORD (and plain
// byte) values. Each key path is one small text file under $XDG_CONFIG_HOME/Marlin/Registry
// (or ~/.config/...), one value per line. As the platform writes lazily, values set through a
// key are seen at once by the whole process but reach the file when a handle of the key is
// closed or flushed, or when the process exits: all the values set since in one write to a
// temporary file that is renamed into place. A crash or kill therefore never leaves a
// half-written key, nor some of the values set together without the others. Key and value
// names match ignoring case.
//
// Thread safety: calls may come from any thread; writes to one key are serialized within the
// process, and between processes the last write of a value wins.
#if defined(_WIN32)  // the platform's own declarations
#include <windows.h>
#else
#include "OS/Win32/WinTypes.h"

typedef DWORD REGSAM;
typedef HKEY* PHKEY;
typedef BYTE* LPBYTE;

#define HKEY_CURRENT_USER ((HKEY)(ULONG_PTR)0x80000001u)

#define KEY_QUERY_VALUE 0x0001u
#define KEY_SET_VALUE 0x0002u
#define KEY_CREATE_SUB_KEY 0x0004u
#define KEY_READ 0x20019u
#define KEY_WRITE 0x20006u
#define KEY_ALL_ACCESS 0xF003Fu

#define REG_NONE 0u
#define REG_SZ 1u
#define REG_BINARY 3u
#define REG_DWORD 4u

#define REG_OPTION_NON_VOLATILE 0u
#define REG_CREATED_NEW_KEY 1u
#define REG_OPENED_EXISTING_KEY 2u

extern "C" {
// Every call returns an error code (ERROR_SUCCESS, ERROR_FILE_NOT_FOUND, ERROR_MORE_DATA,
// ERROR_INVALID_HANDLE, ERROR_INVALID_PARAMETER, ERROR_ACCESS_DENIED) and leaves the thread's
// last error alone, as on the platform.
WIN32_API LONG WINAPI RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM access, PHKEY result);
// `keyClass` and `security` are ignored. `disposition` (may be null) tells whether the key was new.
WIN32_API LONG WINAPI RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR keyClass,
                                      DWORD options, REGSAM access, void* security, PHKEY result,
                                      LPDWORD disposition);
// With null `data`, reports the size only; a buffer too small gives ERROR_MORE_DATA and the size.
WIN32_API LONG WINAPI RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type,
                                       LPBYTE data, LPDWORD dataSize);
// Values up to 4096 bytes; a longer one is refused with ERROR_INVALID_PARAMETER.
WIN32_API LONG WINAPI RegSetValueExA(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type,
                                     const BYTE* data, DWORD dataSize);
// Writes the values set through any handle of the key; ERROR_ACCESS_DENIED when the store could
// not be written (the values stay set, and a later flush, close or exit tries again).
WIN32_API LONG WINAPI RegFlushKey(HKEY key);
// Closes the handle and writes the key's values as RegFlushKey does; the handle is closed even
// when that write fails (ERROR_ACCESS_DENIED).
WIN32_API LONG WINAPI RegCloseKey(HKEY key);
}
#endif
