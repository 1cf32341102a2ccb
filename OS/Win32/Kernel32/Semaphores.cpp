/*
 * Counting semaphores built as waitable objects behind handles. Creation checks the counts and
 * registers the object; ReleaseSemaphore raises the count under the dispatcher lock and then wakes
 * waiters, whose wait loop takes a unit through acquire() once isSignalled() holds.
 */
#include "OS/Win32/Kernel32/Dispatcher.h"
#include "OS/Win32/LastError.h"
#include "OS/Win32/Synchronization.h"

namespace {

class SemaphoreObject : public WaitableObject {
public:
    SemaphoreObject(LONG count, LONG maximum) : count_(count), maximum_(maximum) {}
    KernelObjectKind kind() const override { return KernelObjectKind::Semaphore; }
    bool isSignalled() const override { return count_ > 0; }
    void acquire() override { --count_; }

    // False when the release would pass the maximum; the count is then unchanged.
    bool release(LONG amount, LONG* previous) {
        if (previous) *previous = count_;
        // Compares with the room left, since adding first could overflow. At count 3 of 5,
        // releasing 3 exceeds the room of 2 and is refused.
        if (amount > maximum_ - count_) return false;
        count_ += amount;
        return true;
    }

private:
    LONG count_;
    LONG maximum_;
};

}  // namespace

HANDLE WINAPI CreateSemaphoreA(void* security, LONG initialCount, LONG maximumCount, LPCSTR name) {
    (void)security;
    (void)name;
    if (maximumCount <= 0 || initialCount < 0 || initialCount > maximumCount) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return registerWaitable(new SemaphoreObject(initialCount, maximumCount));
}

BOOL WINAPI ReleaseSemaphore(HANDLE handle, LONG releaseCount, LONG* previousCount) {
    if (releaseCount <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    DWORD error = ERROR_SUCCESS;
    {
        std::lock_guard<std::mutex> guard(dispatcherLock());
        WaitableObject* object = WaitableObject::findAndReference(handle);
        if (!object || object->kind() != KernelObjectKind::Semaphore) {
            error = ERROR_INVALID_HANDLE;
        } else if (!static_cast<SemaphoreObject*>(object)->release(releaseCount, previousCount)) {
            error = ERROR_TOO_MANY_POSTS;
        }
        // A handle of another kind was referenced too, so the error path must drop its reference
        // as well.
        if (object && object->dropReference()) delete object;
    }
    if (error != ERROR_SUCCESS) {
        SetLastError(error);
        return FALSE;
    }
    // Waits of every kind share this signal, so all sleepers wake and each retests its own
    // objects.
    dispatcherSignal().notify_all();
    return TRUE;
}
