#include "OS/Win32/Kernel32/Dispatcher.h"

#include <unordered_map>

namespace {

// The tables are never destroyed: threads may still use them while the process exits.

// Keyed by the handle (the KernelObject address), so that a handle of another kind is never
// cast to a waitable object.
std::unordered_map<const KernelObject*, WaitableObject*>& liveWaitables() {
    static auto* live = new std::unordered_map<const KernelObject*, WaitableObject*>;
    return *live;
}

std::unordered_map<DWORD, ThreadObject*>& threadsById() {
    static auto* threads = new std::unordered_map<DWORD, ThreadObject*>;
    return *threads;
}

}  // namespace

std::mutex& dispatcherLock() {
    static auto* lock = new std::mutex;
    return *lock;
}

std::condition_variable& dispatcherSignal() {
    static auto* signal = new std::condition_variable;
    return *signal;
}

WaitableObject::WaitableObject() : references_(1) {}

WaitableObject::~WaitableObject() = default;

BOOL WaitableObject::close() {
    bool last;
    {
        std::lock_guard<std::mutex> guard(dispatcherLock());
        liveWaitables().erase(static_cast<const KernelObject*>(this));
        last = dropReference();
    }
    if (last) delete this;
    return TRUE;
}

WaitableObject* WaitableObject::findAndReference(HANDLE handle) {
    auto it = liveWaitables().find(static_cast<const KernelObject*>(handle));
    if (it == liveWaitables().end()) return nullptr;
    it->second->addReference();
    return it->second;
}

HANDLE registerWaitable(WaitableObject* object) {
    {
        std::lock_guard<std::mutex> guard(dispatcherLock());
        liveWaitables()[static_cast<const KernelObject*>(object)] = object;
    }
    return handleTableAdd(object);
}

ThreadObject* findThreadById(DWORD id) {
    auto it = threadsById().find(id);
    return it == threadsById().end() ? nullptr : it->second;
}

void registerThreadId(ThreadObject* thread) { threadsById()[thread->id()] = thread; }

void unregisterThreadId(ThreadObject* thread) {
    auto it = threadsById().find(thread->id());
    if (it != threadsById().end() && it->second == thread) threadsById().erase(it);
}

DWORD allocateThreadId() {
    // Ids are never 0 and are not reused for a long time, so a stale id finds no thread.
    static DWORD next = 4;
    next += 4;
    if (next == 0) next = 4;
    return next;
}
