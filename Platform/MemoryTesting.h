#pragma once
// For tests only: the C allocator under mallocx, replaceable so that a test can give the tagged
// allocator raw blocks with the weakest alignment a C runtime returns (8 bytes, as on 32-bit
// Windows) on any platform.
#include <cstddef>

#include "Platform/Export.h"

struct RawAllocator {
    void* (*allocate)(size_t size);
    void* (*reallocate)(void* block, size_t size);
    void (*release)(void* block);
};

// Installs `allocator` and returns the one it replaces. Blocks must be freed under the
// allocator that made them, so a test swaps it only around blocks of its own, on one thread.
PLATFORM_API RawAllocator setRawAllocator(RawAllocator allocator);
