/*
 * Runs threads on detached pthreads and ties each to a reference-counted ThreadObject that the
 * thread reaches through a thread-local record. CreateThread makes the object and its handle
 * before the pthread starts; a thread started elsewhere gets an object when it first asks for one.
 * A thread that ends marks its object finished, unregisters its id and drops its own reference
 * under the dispatcher lock, then wakes the waits. Handle calls borrow a reference under that same
 * lock, and whoever drops the last one deletes the object.
 */
#include "OS/Win32/Threads.h"

#include <pthread.h>
#include <sched.h>
#include <time.h>

#include <climits>

#include "OS/Win32/Kernel32/Dispatcher.h"
#include "OS/Win32/LastError.h"

namespace {

// Names no particular thread: it is resolved to whichever thread uses it, so handing it to another
// thread makes it mean that one.
#define PSEUDO_CURRENT_THREAD ((HANDLE)(LONG_PTR)-2)

// Lives on the heap because CreateThread can return before the new thread has read it; threadMain
// frees it, or CreateThread does when the start fails.
struct ThreadStart {
    ThreadObject* thread;
    LPTHREAD_START_ROUTINE start;
    LPVOID parameter;
};

// Keeps the calling thread's object; a foreign thread's object is released when it ends.
struct CurrentThread {
    ThreadObject* thread = nullptr;
    bool foreign = false;
    ~CurrentThread() {
        // Threads begun by CreateThread have foreign false, as threadMain already gives up their
        // reference; dropping it here too would count it twice.
        if (!thread || !foreign) return;
        bool last;
        {
            std::lock_guard<std::mutex> guard(dispatcherLock());
            thread->finished_ = true;
            unregisterThreadId(thread);
            last = thread->dropReference();
        }
        dispatcherSignal().notify_all();
        if (last) delete thread;
    }
};

thread_local CurrentThread currentThread;

void* threadMain(void* argument) {
    ThreadStart start = *static_cast<ThreadStart*>(argument);
    delete static_cast<ThreadStart*>(argument);
    // Set before the start routine runs, so its calls find this object instead of making a second,
    // foreign one.
    currentThread.thread = start.thread;
    const DWORD exitCode = start.start(start.parameter);
    bool last;
    {
        // The exit code and the finished mark change under one lock, so nobody holding it sees a
        // finished thread with an old code.
        std::lock_guard<std::mutex> guard(dispatcherLock());
        start.thread->exitCode_ = exitCode;
        start.thread->finished_ = true;
        start.thread->queue_.clear();
        unregisterThreadId(start.thread);
        last = start.thread->dropReference();
    }
    dispatcherSignal().notify_all();
    // Cleared before the delete, so later code on this thread cannot reach a deleted object.
    currentThread.thread = nullptr;
    if (last) delete start.thread;
    return nullptr;
}

// The thread object behind a thread handle (or the pseudo handle), with a reference added.
ThreadObject* referenceThread(HANDLE handle) {
    if (handle == PSEUDO_CURRENT_THREAD) {
        ThreadObject* thread = currentThreadObject();
        thread->addReference();
        return thread;
    }
    WaitableObject* waitable = WaitableObject::findAndReference(handle);
    if (waitable && waitable->kind() != KernelObjectKind::Thread) {
        waitable->dropReference();  // the handle still holds one, so this is never the last
        return nullptr;
    }
    return static_cast<ThreadObject*>(waitable);
}

// Call with the dispatcher lock held, as for referenceThread.
void releaseThread(ThreadObject* thread) {
    if (thread->dropReference()) delete thread;
}

}  // namespace

// The first call on a thread takes the dispatcher lock, a mutex that cannot be locked twice, so a
// caller that will hold the lock must call this beforehand.
ThreadObject* currentThreadObject() {
    if (!currentThread.thread) {
        std::lock_guard<std::mutex> guard(dispatcherLock());
        currentThread.thread = new ThreadObject(allocateThreadId());
        currentThread.foreign = true;
        registerThreadId(currentThread.thread);
    }
    return currentThread.thread;
}

ThreadObject* currentThreadWithQueue() {
    ThreadObject* self = currentThreadObject();
    std::lock_guard<std::mutex> guard(dispatcherLock());
    self->hasQueue_ = true;
    return self;
}

HANDLE WINAPI CreateThread(void* security, SIZE_T stackSize, LPTHREAD_START_ROUTINE start, LPVOID parameter,
                           DWORD flags, LPDWORD threadId) {
    (void)security;
    // A suspended start is refused, because the pthread begins running as soon as it is created.
    if (!start || (flags & CREATE_SUSPENDED)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    ThreadObject* thread;
    {
        std::lock_guard<std::mutex> guard(dispatcherLock());
        thread = new ThreadObject(allocateThreadId());
        // One reference for the handle, one for the running thread. Its message queue comes with
        // its first message call.
        thread->addReference();
        registerThreadId(thread);
    }
    const DWORD id = thread->id();
    HANDLE handle = registerWaitable(thread);

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    // Zero keeps the pthread default; a smaller request than PTHREAD_STACK_MIN is raised to it,
    // since pthreads reject less.
    if (stackSize) {
        const SIZE_T minimum = PTHREAD_STACK_MIN;
        pthread_attr_setstacksize(&attributes, stackSize < minimum ? minimum : stackSize);
    }
    auto* startRecord = new ThreadStart{thread, start, parameter};
    pthread_t native;
    const int failed = pthread_create(&native, &attributes, threadMain, startRecord);
    pthread_attr_destroy(&attributes);
    if (failed) {
        delete startRecord;
        {
            std::lock_guard<std::mutex> guard(dispatcherLock());
            unregisterThreadId(thread);
            thread->dropReference();  // the thread's own, never taken up
        }
        // The handle's reference kept the object alive while its id was unregistered, so the
        // handle is closed last.
        CloseHandle(handle);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (threadId) *threadId = id;
    return handle;
}

HANDLE WINAPI GetCurrentThread() { return PSEUDO_CURRENT_THREAD; }

DWORD WINAPI GetCurrentThreadId() { return currentThreadObject()->id(); }

BOOL WINAPI SetThreadPriority(HANDLE handle, int priority) {
    currentThreadObject();  // the pseudo handle needs the caller's object before the lock
    std::unique_lock<std::mutex> guard(dispatcherLock());
    ThreadObject* thread = referenceThread(handle);
    if (!thread) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Stores the number for GetThreadPriority to return; no scheduling call is made here.
    thread->priority_ = priority;
    releaseThread(thread);
    return TRUE;
}

int WINAPI GetThreadPriority(HANDLE handle) {
    currentThreadObject();
    std::unique_lock<std::mutex> guard(dispatcherLock());
    ThreadObject* thread = referenceThread(handle);
    if (!thread) {
        SetLastError(ERROR_INVALID_HANDLE);
        return THREAD_PRIORITY_ERROR_RETURN;
    }
    const int priority = thread->priority_;
    releaseThread(thread);
    return priority;
}

BOOL WINAPI GetExitCodeThread(HANDLE handle, LPDWORD exitCode) {
    currentThreadObject();
    std::unique_lock<std::mutex> guard(dispatcherLock());
    ThreadObject* thread = referenceThread(handle);
    if (!thread || !exitCode) {
        // A valid handle with a null exitCode also lands here, and its borrowed reference must be
        // given back.
        if (thread) releaseThread(thread);
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    *exitCode = thread->exitCode_;
    releaseThread(thread);
    return TRUE;
}

void WINAPI Sleep(DWORD milliseconds) {
    if (milliseconds == 0) {
        sched_yield();
        return;
    }
    timespec delay;
    // Split because tv_nsec must stay below one second: 1500 ms becomes 1 s and 500000000 ns.
    delay.tv_sec = milliseconds / 1000;
    delay.tv_nsec = static_cast<long>(milliseconds % 1000) * 1000000L;
    // A signal can end nanosleep early; it then writes the time left into delay, so the next round
    // sleeps just the remainder.
    while (nanosleep(&delay, &delay) != 0) {
    }
}
