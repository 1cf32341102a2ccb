/*
 * Creates the named mutex, tells from the last error whether it already existed, and keeps the
 * handle open only when this process made it first.
 */
#include "launcher/InstanceLock.h"

#include "OS/Win32/LastError.h"
#include "OS/Win32/Mutex.h"

InstanceLock::~InstanceLock() {
    if (mutex_) CloseHandle(mutex_);
}

InstanceLock::Outcome InstanceLock::acquire(DWORD* error) {
    mutex_ = CreateMutexA(nullptr, TRUE, mNAME);
    *error = GetLastError();
    if (!mutex_) return Outcome::Unavailable;
    if (*error != ERROR_ALREADY_EXISTS) return Outcome::Acquired;
    CloseHandle(mutex_);
    mutex_ = nullptr;
    return Outcome::HeldByAnotherCopy;
}
