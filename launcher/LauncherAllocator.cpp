// The program's own allocations go through the base library, tagged as the launcher's, so
// they show in its per-tag counters.
#include <cstddef>
#include <new>

#include "Platform/Memory.h"

namespace {

constexpr size_t mALIGNMENT = 16;

}  // namespace

void* operator new(size_t size) { return mallocxAlign(size, mALIGNMENT, "Launcher"); }
void* operator new[](size_t size) { return mallocxAlign(size, mALIGNMENT, "Launcher[]"); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return mallocxAlign(size, mALIGNMENT, "Launcher");
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return mallocxAlign(size, mALIGNMENT, "Launcher[]");
}
void operator delete(void* block) noexcept {
    if (block) freex(block);
}
void operator delete[](void* block) noexcept {
    if (block) freex(block);
}
void operator delete(void* block, size_t) noexcept {
    if (block) freex(block);
}
void operator delete[](void* block, size_t) noexcept {
    if (block) freex(block);
}
