#pragma once
// Events, semaphores, waits and interlocked operations.
//
// Thread safety: every call may be made from any thread; a handle may be waited on by several
// threads at once and closed while another thread waits on it (the wait then still ends by its
// time-out or by a signal that arrives through another handle).
#if defined(_WIN32)  // the platform's own declarations
#include <windows.h>
#else
#include "OS/Win32/Handles.h"
#include "OS/Win32/WinTypes.h"

#define MAXIMUM_WAIT_OBJECTS 64
#define WAIT_ABANDONED_0 0x00000080u
#define ERROR_TOO_MANY_POSTS 298L

// Wake masks of MsgWaitForMultipleObjects; every mask is answered by any posted message.
#define QS_POSTMESSAGE 0x0008u
#define QS_ALLPOSTMESSAGE 0x0100u
#define QS_ALLINPUT 0x04FFu

extern "C" {
// `security` is ignored; names are not supported (a named call behaves as an unnamed one).
WIN32_API HANDLE WINAPI CreateEventA(void* security, BOOL manualReset, BOOL initialState, LPCSTR name);
WIN32_API BOOL WINAPI SetEvent(HANDLE event);
WIN32_API BOOL WINAPI ResetEvent(HANDLE event);
// A release that would pass the maximum fails with ERROR_TOO_MANY_POSTS and changes nothing.
WIN32_API HANDLE WINAPI CreateSemaphoreA(void* security, LONG initialCount, LONG maximumCount, LPCSTR name);
WIN32_API BOOL WINAPI ReleaseSemaphore(HANDLE semaphore, LONG releaseCount, LONG* previousCount);

// Events, semaphores and threads can be waited on. An auto-reset event or a semaphore is taken
// by the wait that it ends. WAIT_FAILED (ERROR_INVALID_HANDLE) for anything else.
WIN32_API DWORD WINAPI WaitForSingleObject(HANDLE handle, DWORD milliseconds);
WIN32_API DWORD WINAPI WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll,
                                              DWORD milliseconds);
// Also ends, with WAIT_OBJECT_0 + count, when a message has come to the calling thread's queue
// since the thread last looked at it (Win32PeekThreadMessage, PeekMessageA): a message that was
// peeked and left does not end it, however long it waits. Makes the thread's queue.
WIN32_API DWORD WINAPI MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll,
                                                 DWORD milliseconds, DWORD wakeMask);
}

// The interlocked operations are compiler intrinsics on the platform; so they are here. Each
// is a full barrier.
inline LONG InterlockedIncrement(LONG volatile* value) {
    return __atomic_add_fetch(value, 1, __ATOMIC_SEQ_CST);
}
inline LONG InterlockedDecrement(LONG volatile* value) {
    return __atomic_sub_fetch(value, 1, __ATOMIC_SEQ_CST);
}
// Returns the previous value.
inline LONG InterlockedExchange(LONG volatile* target, LONG value) {
    return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST);
}
// Returns the previous value.
inline LONG InterlockedExchangeAdd(LONG volatile* target, LONG value) {
    return __atomic_fetch_add(target, value, __ATOMIC_SEQ_CST);
}
// Stores `exchange` when the target equals `comparand`; returns the previous value either way.
inline LONG InterlockedCompareExchange(LONG volatile* target, LONG exchange, LONG comparand) {
    __atomic_compare_exchange_n(target, &comparand, exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
    return comparand;
}
#endif
