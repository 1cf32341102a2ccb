#pragma once
// Threads: creation, identity, priority and exit codes.
//
// Thread safety: every call may be made from any thread. A thread made by CreateThread has its
// message queue (ThreadMessages.h) from the moment CreateThread returns, so a message posted
// right after the start is never lost.
#if defined(_WIN32)  // the platform's own declarations
#include <windows.h>
#else
#include "OS/Win32/Handles.h"
#include "OS/Win32/WinTypes.h"

typedef DWORD(WINAPI* LPTHREAD_START_ROUTINE)(LPVOID parameter);

#define STILL_ACTIVE 259u
#define CREATE_SUSPENDED 0x00000004u

#define THREAD_PRIORITY_IDLE (-15)
#define THREAD_PRIORITY_LOWEST (-2)
#define THREAD_PRIORITY_BELOW_NORMAL (-1)
#define THREAD_PRIORITY_NORMAL 0
#define THREAD_PRIORITY_ABOVE_NORMAL 1
#define THREAD_PRIORITY_HIGHEST 2
#define THREAD_PRIORITY_TIME_CRITICAL 15
#define THREAD_PRIORITY_ERROR_RETURN 0x7FFFFFFF

extern "C" {
// `security` is ignored; `stackSize` 0 takes the default. CREATE_SUSPENDED is not supported and
// fails with ERROR_INVALID_PARAMETER. The handle is signalled once the thread has ended.
WIN32_API HANDLE WINAPI CreateThread(void* security, SIZE_T stackSize, LPTHREAD_START_ROUTINE start,
                                     LPVOID parameter, DWORD flags, LPDWORD threadId);
// A pseudo handle naming the calling thread; closing it does nothing.
WIN32_API HANDLE WINAPI GetCurrentThread();
WIN32_API DWORD WINAPI GetCurrentThreadId();
// The priority is recorded and reported back; the scheduler of an unprivileged process on this
// platform gives every thread the same share, so it changes nothing else.
WIN32_API BOOL WINAPI SetThreadPriority(HANDLE thread, int priority);
WIN32_API int WINAPI GetThreadPriority(HANDLE thread);
// STILL_ACTIVE while the thread runs, then the value its start routine returned.
WIN32_API BOOL WINAPI GetExitCodeThread(HANDLE thread, LPDWORD exitCode);
// Sleep(0) gives up the rest of the time slice.
WIN32_API void WINAPI Sleep(DWORD milliseconds);
}
#endif
