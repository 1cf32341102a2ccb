#pragma once
// Every kernel handle (mutex, thread, event, semaphore, ...) is a pointer to a KernelObject that
// was entered in the handle table. CloseHandle looks the handle up, takes it out of the table and
// lets the object close itself, so a handle closed twice or never issued is refused with
// ERROR_INVALID_HANDLE instead of touching freed memory. Internal to Kernel32.
#include <atomic>

#include "OS/Win32/WinTypes.h"

// Which kind of object a handle names, for calls that accept only some kinds (waits, releases).
enum class KernelObjectKind {
    Mutex,
    Thread,
    Event,
    Semaphore,
    Other,
};

class KernelObject {
public:
    KernelObject() = default;
    KernelObject(const KernelObject&) = delete;
    KernelObject& operator=(const KernelObject&) = delete;

    virtual KernelObjectKind kind() const = 0;
    // Called once, by CloseHandle, after the handle left the table; the object frees its
    // resources and deletes itself (or stays alive while a thread of its own still runs).
    virtual BOOL close() = 0;

protected:
    virtual ~KernelObject() = default;
};

// Enters `object` in the table and returns its handle (never null or INVALID_HANDLE_VALUE).
HANDLE handleTableAdd(KernelObject* object);
// The live object behind `handle`, or null for anything not in the table. The object stays
// valid only while the caller's handle stays open; callers that wait on it keep a reference of
// their own where another thread could close it meanwhile.
KernelObject* handleTableFind(HANDLE handle);
// Takes `handle` out of the table and returns its object, or null when it was not there.
KernelObject* handleTableRemove(HANDLE handle);
