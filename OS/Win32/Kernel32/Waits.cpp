#include <chrono>

#include "OS/Win32/Kernel32/Dispatcher.h"
#include "OS/Win32/LastError.h"
#include "OS/Win32/Synchronization.h"

namespace {

// Waits for the objects (all or any) and, with `wakeOnMessage`, for a message new to the calling
// thread's queue. Returns as WaitForMultipleObjects / MsgWaitForMultipleObjects do.
DWORD waitForObjects(DWORD count, const HANDLE* handles, bool waitAll, DWORD milliseconds,
                     bool wakeOnMessage) {
    if (count > MAXIMUM_WAIT_OBJECTS || (count > 0 && !handles) || (count == 0 && !wakeOnMessage)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    // A message wait is a message call: the thread has its queue from here.
    ThreadObject* self = wakeOnMessage ? currentThreadWithQueue() : nullptr;
    WaitableObject* objects[MAXIMUM_WAIT_OBJECTS];
    std::unique_lock<std::mutex> guard(dispatcherLock());

    DWORD found = 0;
    for (; found < count; ++found) {
        objects[found] = WaitableObject::findAndReference(handles[found]);
        if (!objects[found]) break;
    }
    DWORD result = WAIT_FAILED;
    if (found == count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        for (;;) {
            if (waitAll && count > 0) {
                DWORD ready = 0;
                while (ready < count && objects[ready]->isSignalled()) ++ready;
                if (ready == count) {
                    for (DWORD i = 0; i < count; ++i) objects[i]->acquire();
                    result = WAIT_OBJECT_0;
                    break;
                }
            } else if (!waitAll) {
                DWORD i = 0;
                while (i < count && !objects[i]->isSignalled()) ++i;
                if (i < count) {
                    objects[i]->acquire();
                    result = WAIT_OBJECT_0 + i;
                    break;
                }
            }
            // Only a message that came since the thread last looked at its queue; the wait itself
            // does not count as looking.
            if (self && self->unseenMessages_) {
                result = WAIT_OBJECT_0 + count;
                break;
            }
            if (milliseconds == 0) {
                result = WAIT_TIMEOUT;
                break;
            }
            if (milliseconds == INFINITE) {
                dispatcherSignal().wait(guard);
            } else if (dispatcherSignal().wait_until(guard, deadline) == std::cv_status::timeout) {
                // One last look, so a signal that raced the time-out is not lost.
                milliseconds = 0;
            }
        }
    }
    WaitableObject* toDelete[MAXIMUM_WAIT_OBJECTS];
    DWORD deleteCount = 0;
    for (DWORD i = 0; i < found; ++i)
        if (objects[i]->dropReference()) toDelete[deleteCount++] = objects[i];
    guard.unlock();
    for (DWORD i = 0; i < deleteCount; ++i) delete toDelete[i];
    if (found != count) SetLastError(ERROR_INVALID_HANDLE);
    return result;
}

}  // namespace

DWORD WINAPI WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
    return waitForObjects(1, &handle, false, milliseconds, false);
}

DWORD WINAPI WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds) {
    return waitForObjects(count, handles, waitAll != FALSE, milliseconds, false);
}

DWORD WINAPI MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds,
                                       DWORD wakeMask) {
    (void)wakeMask;
    return waitForObjects(count, handles, waitAll != FALSE, milliseconds, true);
}
