/*
 * Serves allocations from one fixed block by moving an offset, top, forward; single allocations
 * are not freed. pushStackPosition records a point and popStackPosition goes back to the latest
 * one, giving up everything allocated since, while emptyStack gives up all of it. The recorded
 * points form a chain stored inside the block itself, headed by stackPositionHead, with -1 as the
 * end. peakUsage keeps the highest top since initialize.
 */
#include "Containers/StackMemory.h"

#include <cstring>

#include "Containers/src/ContainerMemory.h"

const int StackMemory::mSTANDARD_MEMORY_ALIGNMENT = 4;

namespace {

// A positive power of two shares no bits with itself minus one: 16 & 15 is 0, so 16 is kept, while
// 12 & 11 is 8, so 12 falls back to the standard alignment, as does anything above 4096.
int usableAlignment(int alignment) {
    const bool powerOfTwo = alignment > 0 && (alignment & (alignment - 1)) == 0;
    return powerOfTwo && alignment <= 4096 ? alignment : StackMemory::mSTANDARD_MEMORY_ALIGNMENT;
}

}  // namespace

void* StackMemory::operator new(size_t bytes) { return mallocx(bytes, containers::NEW_TAG); }
void StackMemory::operator delete(void* block) { freex(block); }

StackMemory::StackMemory()
    : initialized(false),
      ownsMemory(false),
      alignment(mSTANDARD_MEMORY_ALIGNMENT),
      size(0),
      base(nullptr),
      peakUsage(0),
      top(0),
      stackPositionHead(-1),
      region(nullptr) {}

StackMemory::~StackMemory() = default;

void StackMemory::initialize(int bytes, int align) {
    alignment = usableAlignment(align);
    size = bytes > 0 ? bytes : 0;
    ownsMemory = true;
    base = static_cast<char*>(mallocxAlign(static_cast<size_t>(size), static_cast<size_t>(alignment), "StackMemoryPool"));
    region = base;
    peakUsage = 0;
    top = 0;
    stackPositionHead = -1;
    initialized = true;
}

void StackMemory::initialize(int bytes, void* memory, int align, bool owns) {
    alignment = usableAlignment(align);
    // Kept apart from base, which may be moved up for alignment, because shutdown must free the
    // pointer that was handed in.
    region = memory;
    const uintptr_t start = reinterpret_cast<uintptr_t>(memory);
    const uintptr_t aligned = containers::alignAddress(start, static_cast<uintptr_t>(alignment));
    const long long skipped = static_cast<long long>(aligned - start);
    base = static_cast<char*>(memory) + skipped;
    size = bytes > skipped ? static_cast<int>(bytes - skipped) : 0;
    ownsMemory = owns;
    peakUsage = 0;
    top = 0;
    stackPositionHead = -1;
    initialized = true;
}

void* StackMemory::allocate(int bytes) { return allocate(bytes, alignment); }

void* StackMemory::allocate(int bytes, int align) {
    void* result = nullptr;
    if (bytes >= 0 && base && size - top >= bytes) {
        const uintptr_t at = reinterpret_cast<uintptr_t>(base) + static_cast<uintptr_t>(top);
        const uintptr_t aligned = containers::alignAddress(at, static_cast<uintptr_t>(align > 0 ? align : 1));
        const long long padding = static_cast<long long>(aligned - at);
        // Check again with the padding included: at address 1005 with align 4, 3 bytes are skipped
        // to reach 1008, so a 4-byte request needs 7. On failure top doesn't move.
        if (static_cast<long long>(size) - top - padding >= bytes) {
            top += static_cast<int>(padding) + bytes;
            result = reinterpret_cast<void*>(aligned);
        }
    }
    if (top > peakUsage) peakUsage = top;
    return result;
}

VexResult StackMemory::pushStackPosition() {
    void* marker = allocate(4);
    if (!marker) return VexResult(CONTAINER_STACK_MEMORY_FULL);
    const int32_t previous = stackPositionHead;
    std::memcpy(marker, &previous, sizeof(previous));
    stackPositionHead = static_cast<int32_t>(static_cast<char*>(marker) - base);
    return VexResult(CONTAINER_SUCCESS);
}

VexResult StackMemory::popStackPosition() {
    if (stackPositionHead < 0) return VexResult(CONTAINER_NO_STACK_POSITION);
    int32_t previous;
    std::memcpy(&previous, base + stackPositionHead, sizeof(previous));
    // Goes back to the marker's own offset, so its 4 bytes are reclaimed too, though not any
    // padding before it.
    top = stackPositionHead;
    stackPositionHead = previous;
    return VexResult(CONTAINER_SUCCESS);
}

void StackMemory::emptyStack() {
    top = 0;
    stackPositionHead = -1;
}

void StackMemory::shutdown() {
    if (ownsMemory) freex(region);
    region = nullptr;
    base = nullptr;
    size = 0;
    top = 0;
    stackPositionHead = -1;
    initialized = false;
}
