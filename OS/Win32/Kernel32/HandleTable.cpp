/*
 * Keeps the set of live kernel objects under a lock of its own. Lookups compare addresses only, so
 * a value that is not in the set is refused without being dereferenced.
 */
#include "OS/Win32/Kernel32/HandleTable.h"

#include <mutex>
#include <unordered_set>

#include "OS/Win32/Handles.h"
#include "OS/Win32/LastError.h"

namespace {

// The set of live objects; a handle is the object's address.
std::mutex& tableLock() {
    static std::mutex lock;
    return lock;
}

std::unordered_set<KernelObject*>& table() {
    static std::unordered_set<KernelObject*> live;
    return live;
}

}  // namespace

HANDLE handleTableAdd(KernelObject* object) {
    std::lock_guard<std::mutex> guard(tableLock());
    table().insert(object);
    return static_cast<HANDLE>(object);
}

KernelObject* handleTableFind(HANDLE handle) {
    std::lock_guard<std::mutex> guard(tableLock());
    auto* object = static_cast<KernelObject*>(handle);
    return table().count(object) ? object : nullptr;
}

// Search and removal are one step under the lock: when two threads close the same handle, one gets
// the object and the other null.
KernelObject* handleTableRemove(HANDLE handle) {
    std::lock_guard<std::mutex> guard(tableLock());
    auto* object = static_cast<KernelObject*>(handle);
    return table().erase(object) ? object : nullptr;
}

BOOL WINAPI CloseHandle(HANDLE handle) {
    KernelObject* object = handleTableRemove(handle);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // The table lock is already released here, so close() may take other locks.
    return object->close();
}
