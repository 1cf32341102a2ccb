#pragma once
// Tagged memory. Every block carries the tag of its owner, and the library keeps counters per
// tag (allocations, frees, live bytes) so that tests and benchmarks can count what a piece of
// code allocates, for example during one frame.
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

#include "Platform/Export.h"

// The system does not provide for a failed allocation: on exhaustion the process ends with a
// message instead of returning null.
PLATFORM_API void* mallocx(size_t size);
PLATFORM_API void* mallocx(size_t size, const char* tag);
PLATFORM_API void* mallocx(size_t size, const char* file, int line);
// `alignment` is a power of two up to 4096.
PLATFORM_API void* mallocxAlign(size_t size, size_t alignment, const char* tag = nullptr, int line = 0);
// Keeps the contents (and the block's tag); a null block allocates.
PLATFORM_API void* reallocx(void* block, size_t size);
// Accepts null and then does nothing.
PLATFORM_API void freex(void* block);
// The usable size of a block from this allocator (what was asked for).
PLATFORM_API size_t sizex(const void* block);

struct MemoryCounters {
    uint64_t allocations = 0;  // blocks handed out (a reallocx that moves counts once more)
    uint64_t frees = 0;        // blocks given back
    int64_t liveBytes = 0;     // bytes currently held
};

// Counters of one tag (all zero for a tag never seen). Untagged blocks count under "untagged".
PLATFORM_API MemoryCounters memoryTagCounters(const char* tag);
// Counters of every tag together.
PLATFORM_API MemoryCounters memoryTotalCounters();

// Object helpers for libraries that route `new` and `delete` through their own tag.
template <class T, class... Args>
T* newTagged(const char* tag, Args&&... args) {
    static_assert(alignof(T) <= 16, "newTagged gives 16-byte alignment");
    return new (mallocx(sizeof(T), tag)) T(std::forward<Args>(args)...);
}

template <class T>
void deleteTagged(T* object) {
    if (object) {
        object->~T();
        freex(object);
    }
}
