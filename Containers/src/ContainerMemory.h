#pragma once
// Allocation helpers of the library: everything comes from the base library's tagged
// allocator, either under "Containers::New" or under a source file name and line.
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

#include "Platform/Membank.h"
#include "Platform/Memory.h"

namespace containers {

constexpr const char* NEW_TAG = "Containers::New";

// Slots of nodes start at multiples of this: 4 bytes on the 32-bit platform, the pointer size
// where a stored pointer needs more.
constexpr int SLOT_ALIGNMENT = sizeof(void*) > 4 ? static_cast<int>(sizeof(void*)) : 4;

inline int roundUp(int value, int multiple) { return (value + multiple - 1) / multiple * multiple; }

inline uintptr_t alignAddress(uintptr_t address, uintptr_t alignment) {
    if (alignment <= 1) return address;
    const uintptr_t rest = address % alignment;
    return rest ? address + (alignment - rest) : address;
}

// Constructs an object in a block tagged with a source file name and line.
template <class T, class... Args>
T* newAt(const char* file, int line, Args&&... args) {
    return new (mallocx(sizeof(T), file, line)) T(std::forward<Args>(args)...);
}

inline void* loadPointer(const void* at) {
    void* value;
    std::memcpy(&value, at, sizeof(value));
    return value;
}

inline void storePointer(void* at, const void* value) { std::memcpy(at, &value, sizeof(value)); }

}  // namespace containers
