#include "launcher/InstanceLock.h"

#include "OS/Win32/LastError.h"
#include "OS/Win32/Mutex.h"

InstanceLock::~InstanceLock() {
    if (mutex_) CloseHandle(mutex_);
}

bool InstanceLock::acquire() {
    mutex_ = CreateMutexA(nullptr, TRUE, mNAME);
    if (mutex_ && GetLastError() != ERROR_ALREADY_EXISTS) return true;
    if (mutex_) CloseHandle(mutex_);
    mutex_ = nullptr;
    return false;
}
