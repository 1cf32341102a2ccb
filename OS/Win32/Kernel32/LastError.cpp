/*
 * Each thread has its own error code, initially ERROR_SUCCESS.
 */
#include "OS/Win32/LastError.h"

namespace {
thread_local DWORD lastError = ERROR_SUCCESS;
}

DWORD WINAPI GetLastError() { return lastError; }

void WINAPI SetLastError(DWORD errorCode) { lastError = errorCode; }
