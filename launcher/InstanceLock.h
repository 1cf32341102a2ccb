#pragma once
// The single-instance lock: one named mutex held for the life of the program.
#include "OS/Win32/WinTypes.h"

class InstanceLock {
public:
    // The mutex name every copy of the program shares.
    static constexpr const char* mNAME = "{3F2A91C4-5B7E-4d08-9A6C-E1B4D7F20C35}";

    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    enum class Outcome {
        Acquired,
        HeldByAnotherCopy,
        Unavailable,  // the mutex could not be made at all; `error` tells why
    };

    // Anything but Acquired leaves no handle open.
    Outcome acquire(DWORD* error);

private:
    HANDLE mutex_ = nullptr;
};
