#pragma once
// Thread message queues. A thread made by CreateThread has its queue from creation; any other
// thread (the main thread) gets one the first time it asks for its id or looks at its queue.
// A queue holds at most 10000 messages, as on the platform; a post beyond that fails with
// ERROR_NOT_ENOUGH_QUOTA.
//
// Thread safety: any thread may post; only the owning thread peeks at its queue.
#include "OS/Win32/WinTypes.h"

#define ERROR_NOT_ENOUGH_QUOTA 1816L
#define ERROR_INVALID_THREAD_ID 1444L

extern "C" {
// Posts to the queue of the thread with that id; FALSE (ERROR_INVALID_THREAD_ID) when no such
// thread is alive.
WIN32_API BOOL WINAPI PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);

// The calling thread's queue: the oldest message within [minMessage, maxMessage] (both 0: any),
// removed with PM_REMOVE. PeekMessageA with a null window serves this queue first.
WIN32_API BOOL WINAPI Win32PeekThreadMessage(MSG* message, UINT minMessage, UINT maxMessage, UINT remove);
}
