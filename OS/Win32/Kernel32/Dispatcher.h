#pragma once
// The objects that threads wait on (threads, events, semaphores) and the one lock that guards
// their state. A single lock and condition variable keep waits on several objects of different
// kinds simple and correct; every hold of it is short (a few field updates), so it is cheap
// enough for the audio mixer to signal events from its callback. Internal to Kernel32.
#include <condition_variable>
#include <deque>
#include <mutex>

#include "OS/Win32/Kernel32/HandleTable.h"

std::mutex& dispatcherLock();
std::condition_variable& dispatcherSignal();

// A waitable object lives while a handle or a waiting thread holds a reference.
class WaitableObject : public KernelObject {
public:
    WaitableObject();

    // With the dispatcher lock held.
    virtual bool isSignalled() const = 0;
    // Takes the signal the wait ended on (auto-reset events, semaphores). Dispatcher lock held.
    virtual void acquire() {}

    // Closing drops the handle's reference. Not under the dispatcher lock.
    BOOL close() override;

    // Both with the dispatcher lock held.
    void addReference() { ++references_; }
    // Returns true when this was the last reference: the caller deletes the object after
    // letting go of the lock.
    bool dropReference() { return --references_ == 0; }

    // The live waitable object behind `handle` with a reference added, or null. Dispatcher lock
    // held: the lookup and the new reference happen together, so a concurrent CloseHandle cannot
    // free the object in between.
    static WaitableObject* findAndReference(HANDLE handle);

    // Deleted by whoever drops the last reference.
    ~WaitableObject() override;

private:
    int references_;
};

// Enters a new waitable object in both tables and returns its handle.
HANDLE registerWaitable(WaitableObject* object);

// A thread started by CreateThread, or a foreign thread (the main thread) that asked for its id
// or its queue. Holds the thread's message queue, which exists only from the thread's first
// message call, as on the platform.
class ThreadObject : public WaitableObject {
public:
    static constexpr size_t mMAX_QUEUED_MESSAGES = 10000;

    explicit ThreadObject(DWORD id) : id_(id) {}
    KernelObjectKind kind() const override { return KernelObjectKind::Thread; }
    bool isSignalled() const override { return finished_; }

    DWORD id() const { return id_; }
    // All below with the dispatcher lock held.
    bool finished_ = false;
    DWORD exitCode_ = STILL_ACTIVE_CODE;
    int priority_ = 0;
    // Posts are refused until the thread first calls a message function.
    bool hasQueue_ = false;
    // A message came since the thread last looked at its queue: only that ends a message wait,
    // so a message already seen (peeked and left) does not.
    bool unseenMessages_ = false;
    std::deque<MSG> queue_;

    static constexpr DWORD STILL_ACTIVE_CODE = 259;

private:
    DWORD id_;
};

// The calling thread's object (made on first use for threads we did not start); never null.
ThreadObject* currentThreadObject();
// The same, with its message queue made: for the message calls.
ThreadObject* currentThreadWithQueue();
// Thread id → alive thread object, or null. Dispatcher lock held.
ThreadObject* findThreadById(DWORD id);
// Both with the dispatcher lock held.
void registerThreadId(ThreadObject* thread);
void unregisterThreadId(ThreadObject* thread);
DWORD allocateThreadId();
