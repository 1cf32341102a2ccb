#pragma once
// Thread message queues. A thread has no queue until its first message call (a peek, a message
// wait, PeekMessageA, CreateWindowExA), as on the platform: until then a post to it fails with
// ERROR_INVALID_THREAD_ID, so a thread that is to receive messages makes its queue first and
// then says it is ready.
// A queue holds at most 10000 messages, as on the platform; a post beyond that fails with
// ERROR_NOT_ENOUGH_QUOTA.
//
// Thread safety: any thread may post; only the owning thread peeks at its queue.
#if defined(_WIN32)  // the platform's own declarations
#include <windows.h>

// The calling thread's queue only: a window handle of -1 asks PeekMessage for the messages posted
// to the thread, not those of its windows.
inline BOOL Win32PeekThreadMessage(MSG* message, UINT minMessage, UINT maxMessage, UINT remove) {
    return PeekMessageA(message, reinterpret_cast<HWND>(-1), minMessage, maxMessage, remove);
}
#else
#include "OS/Win32/WinTypes.h"

#define ERROR_NOT_ENOUGH_QUOTA 1816L
#define ERROR_INVALID_THREAD_ID 1444L

extern "C" {
// Posts to the queue of the thread with that id; FALSE (ERROR_INVALID_THREAD_ID) when no such
// thread is alive or it has made no queue yet.
WIN32_API BOOL WINAPI PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);

// The calling thread's queue: the oldest message within [minMessage, maxMessage] (both 0: any),
// removed with PM_REMOVE. PeekMessageA with a null window serves this queue first.
WIN32_API BOOL WINAPI Win32PeekThreadMessage(MSG* message, UINT minMessage, UINT maxMessage, UINT remove);

// For User32: its message and window calls make the calling thread's queue, as the platform's do.
WIN32_API void WINAPI Win32MakeThreadQueue();
}
#endif
