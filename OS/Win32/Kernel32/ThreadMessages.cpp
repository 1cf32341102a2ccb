/*
 * Carries messages without a window between threads through a queue in each thread's object,
 * guarded by the dispatcher lock. A post finds its target by id, appends the message and wakes the
 * waits; the receiver takes it out by peeking. Posts are refused until the target has a queue,
 * which a peek or Win32MakeThreadQueue gives it.
 */
#include "OS/Win32/ThreadMessages.h"

#include "OS/Win32/Kernel32/Dispatcher.h"
#include "OS/Win32/LastError.h"

namespace {

bool inRange(UINT message, UINT minMessage, UINT maxMessage) {
    // Both bounds 0 match any message, while 0 and 5 match just the numbers 0 to 5.
    if (minMessage == 0 && maxMessage == 0) return true;
    return message >= minMessage && message <= maxMessage;
}

}  // namespace

BOOL WINAPI PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD error = ERROR_SUCCESS;
    {
        std::lock_guard<std::mutex> guard(dispatcherLock());
        ThreadObject* thread = findThreadById(threadId);
        if (!thread || thread->finished_ || !thread->hasQueue_) {
            error = ERROR_INVALID_THREAD_ID;
        } else if (thread->queue_.size() >= ThreadObject::mMAX_QUEUED_MESSAGES) {
            error = ERROR_NOT_ENOUGH_QUOTA;
        } else {
            MSG posted{};
            posted.message = message;
            posted.wParam = wParam;
            posted.lParam = lParam;
            thread->queue_.push_back(posted);
            thread->unseenMessages_ = true;
        }
    }
    if (error != ERROR_SUCCESS) {
        SetLastError(error);
        return FALSE;
    }
    // Notified after the lock is released, so a woken wait can take it and find unseenMessages_
    // set.
    dispatcherSignal().notify_all();
    return TRUE;
}

BOOL WINAPI Win32PeekThreadMessage(MSG* message, UINT minMessage, UINT maxMessage, UINT remove) {
    if (!message) return FALSE;
    ThreadObject* self = currentThreadObject();
    std::lock_guard<std::mutex> guard(dispatcherLock());
    self->hasQueue_ = true;
    // Looking makes every waiting message a seen one, whatever the filter and removal.
    self->unseenMessages_ = false;
    for (auto it = self->queue_.begin(); it != self->queue_.end(); ++it) {
        if (!inRange(it->message, minMessage, maxMessage)) continue;
        *message = *it;
        // The message is already copied out; erase invalidates the iterator, so the loop must not
        // go on.
        if (remove & PM_REMOVE) self->queue_.erase(it);
        return TRUE;
    }
    return FALSE;
}

void WINAPI Win32MakeThreadQueue() { currentThreadWithQueue(); }
