/*
 * Events as a flag changed under the dispatcher lock and announced through the condition variable
 * that all waitable objects share. Setting and resetting take one path, which finds the handle
 * among the live waitables, so a closed handle or one of another kind fails with
 * ERROR_INVALID_HANDLE.
 */
#include "OS/Win32/Kernel32/Dispatcher.h"
#include "OS/Win32/LastError.h"
#include "OS/Win32/Synchronization.h"

namespace {

class EventObject : public WaitableObject {
public:
    EventObject(bool manualReset, bool signalled) : manualReset_(manualReset), signalled_(signalled) {}
    KernelObjectKind kind() const override { return KernelObjectKind::Event; }
    bool isSignalled() const override { return signalled_; }
    // The wait that takes an auto-reset event clears it; a manual-reset event stays signalled
    // until ResetEvent.
    void acquire() override {
        if (!manualReset_) signalled_ = false;
    }
    void set(bool signalled) { signalled_ = signalled; }

private:
    bool manualReset_;
    bool signalled_;
};

BOOL setEventState(HANDLE handle, bool signalled) {
    bool last = false;
    EventObject* event = nullptr;
    {
        std::lock_guard<std::mutex> guard(dispatcherLock());
        WaitableObject* object = WaitableObject::findAndReference(handle);
        if (object && object->kind() == KernelObjectKind::Event) {
            event = static_cast<EventObject*>(object);
            event->set(signalled);
        }
        if (object) last = object->dropReference();
        if (last) delete object;
    }
    if (!event) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Wakes every waiter, as a single wakeup could go to a thread waiting on another object. A
    // reset can end no wait, so it wakes none.
    if (signalled) dispatcherSignal().notify_all();
    return TRUE;
}

}  // namespace

HANDLE WINAPI CreateEventA(void* security, BOOL manualReset, BOOL initialState, LPCSTR name) {
    (void)security;
    (void)name;
    return registerWaitable(new EventObject(manualReset != FALSE, initialState != FALSE));
}

BOOL WINAPI SetEvent(HANDLE event) { return setEventState(event, true); }

BOOL WINAPI ResetEvent(HANDLE event) { return setEventState(event, false); }
