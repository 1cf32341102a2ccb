#include "Platform/Memory.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "Platform/Membank.h"
#include "Platform/MemoryTesting.h"

// Every block starts with a 16-byte header that names its tag and how far the caller's pointer
// is from the start of the raw allocation, so that aligned and plain blocks free the same way.
// Callers get 16-byte alignment at least, whatever the C runtime gives: the 32-bit Windows
// runtime's malloc returns 8-byte-aligned blocks, so every raw block has room to move the
// caller's pointer up to the next boundary.
namespace {

constexpr uint16_t BLOCK_MAGIC = 0x4D58u;  // "MX"
constexpr size_t HEADER_SIZE = 16;
// What every C runtime's malloc guarantees for blocks of 8 bytes or more.
constexpr size_t RAW_ALIGNMENT = 8;
constexpr size_t MAX_ALIGNMENT = 4096;
// Tags beyond this many distinct names share the last entry ("other tags").
constexpr int MAX_TAGS = 256;
constexpr int TAG_NAME_LENGTH = 64;

struct BlockHeader {
    uint16_t magic;
    uint16_t tag;
    uint16_t offset;     // from the raw allocation to the caller's pointer
    uint16_t alignment;  // what the block was allocated with; reallocation keeps it
    uint64_t size;
};
static_assert(sizeof(BlockHeader) == HEADER_SIZE, "header keeps 16-byte alignment");

struct TagEntry {
    const char* lastPointer;  // the pointer last seen for this name, for a fast match
    char name[TAG_NAME_LENGTH];
    std::atomic<uint64_t> allocations;
    std::atomic<uint64_t> frees;
    std::atomic<int64_t> liveBytes;
};

TagEntry tags[MAX_TAGS];
std::atomic<int> tagCount{0};
std::mutex tagMutex;

RawAllocator rawAllocator = {malloc, realloc, free};

std::atomic<uint64_t> totalAllocations{0};
std::atomic<uint64_t> totalFrees{0};
std::atomic<int64_t> totalLiveBytes{0};

// Searches without a lock: the acquire load pairs with the release store in tagIndex, so the
// entries below count are already filled in. Returns -1 for an unknown name.
int findTag(const char* name) {
    const int count = tagCount.load(std::memory_order_acquire);
    for (int i = 0; i < count; ++i)
        if (tags[i].lastPointer == name) return i;
    for (int i = 0; i < count; ++i)
        if (strncmp(tags[i].name, name, TAG_NAME_LENGTH - 1) == 0) return i;
    return -1;
}

// Turns a name into its index in tags, adding an entry on first use. A null name falls back to the
// thread's innermost pushed tag, then to "untagged".
uint16_t tagIndex(const char* name) {
    if (!name) name = MembankCurrentAllocTag();
    if (!name) name = "untagged";
    int index = findTag(name);
    if (index >= 0) return static_cast<uint16_t>(index);
    std::lock_guard<std::mutex> lock(tagMutex);
    // Searches again under the lock, since another thread may have added the same name after the
    // first search; without this the name could get two entries.
    index = findTag(name);
    if (index >= 0) return static_cast<uint16_t>(index);
    const int count = tagCount.load(std::memory_order_relaxed);
    // The 256th distinct name gets index 255, labelled "other tags"; later new names find the
    // table full and share that entry.
    if (count == MAX_TAGS) return MAX_TAGS - 1;
    TagEntry& entry = tags[count];
    entry.lastPointer = name;
    // Long tag names are truncated; the counters still separate them by their first 63 characters.
    snprintf(entry.name, sizeof(entry.name), "%s", count == MAX_TAGS - 1 ? "other tags" : name);
    tagCount.store(count + 1, std::memory_order_release);
    return static_cast<uint16_t>(count);
}

[[noreturn]] void outOfMemory(size_t size) {
    fprintf(stderr, "Platform: out of memory allocating %zu bytes\n", size);
    abort();
}

void countAllocation(uint16_t tag, size_t size) {
    tags[tag].allocations.fetch_add(1, std::memory_order_relaxed);
    tags[tag].liveBytes.fetch_add(static_cast<int64_t>(size), std::memory_order_relaxed);
    totalAllocations.fetch_add(1, std::memory_order_relaxed);
    totalLiveBytes.fetch_add(static_cast<int64_t>(size), std::memory_order_relaxed);
}

void countFree(uint16_t tag, size_t size) {
    tags[tag].frees.fetch_add(1, std::memory_order_relaxed);
    tags[tag].liveBytes.fetch_sub(static_cast<int64_t>(size), std::memory_order_relaxed);
    totalFrees.fetch_add(1, std::memory_order_relaxed);
    totalLiveBytes.fetch_sub(static_cast<int64_t>(size), std::memory_order_relaxed);
}

BlockHeader* headerOf(const void* block) {
    BlockHeader* header = reinterpret_cast<BlockHeader*>(static_cast<char*>(const_cast<void*>(block)) - HEADER_SIZE);
    if (header->magic != BLOCK_MAGIC) {
        fprintf(stderr, "Platform: block %p was not allocated by mallocx (or is corrupted)\n", block);
        abort();
    }
    return header;
}

// Bytes a raw block holds beyond the caller's size: the header, and the most the caller's pointer
// can move to reach its alignment from a raw block aligned to RAW_ALIGNMENT only.
size_t rawExtra(size_t alignment) { return HEADER_SIZE + alignment - RAW_ALIGNMENT; }

// Where the caller's pointer lies in a raw block: just past the header, rounded up.
size_t userOffset(const char* raw, size_t alignment) {
    const uintptr_t first = reinterpret_cast<uintptr_t>(raw) + HEADER_SIZE;
    const uintptr_t aligned = (first + alignment - 1) & ~(uintptr_t)(alignment - 1);
    return static_cast<size_t>(aligned - reinterpret_cast<uintptr_t>(raw));
}

void* allocate(size_t size, size_t alignment, const char* tag) {
    if (alignment < HEADER_SIZE) alignment = HEADER_SIZE;
    if (alignment > MAX_ALIGNMENT || (alignment & (alignment - 1)) != 0) {
        fprintf(stderr, "Platform: alignment %zu is not a power of two up to %zu\n", alignment, MAX_ALIGNMENT);
        abort();
    }
    const size_t extra = rawExtra(alignment);
    if (size > SIZE_MAX - extra) outOfMemory(size);
    char* raw = static_cast<char*>(rawAllocator.allocate(size + extra));
    if (!raw) outOfMemory(size);
    char* user = raw + userOffset(raw, alignment);
    BlockHeader* header = reinterpret_cast<BlockHeader*>(user - HEADER_SIZE);
    header->magic = BLOCK_MAGIC;
    header->tag = tagIndex(tag);
    header->offset = static_cast<uint16_t>(user - raw);
    header->alignment = static_cast<uint16_t>(alignment);
    header->size = size;
    countAllocation(header->tag, size);
    return user;
}

}  // namespace

void* mallocx(size_t size) { return allocate(size, HEADER_SIZE, nullptr); }

void* mallocx(size_t size, const char* tag) { return allocate(size, HEADER_SIZE, tag); }

void* mallocx(size_t size, const char* file, int /*line*/) { return allocate(size, HEADER_SIZE, file); }

void* mallocxAlign(size_t size, size_t alignment, const char* tag, int /*line*/) {
    return allocate(size, alignment, tag);
}

void* reallocx(void* block, size_t size) {
    if (!block) return mallocx(size);
    BlockHeader* header = headerOf(block);
    const size_t oldSize = header->size;
    const uint16_t tag = header->tag;
    if (header->alignment == HEADER_SIZE) {
        // A plain block can grow in place through the C allocator. The C allocator keeps the
        // bytes from the raw start, so where the moved raw block has another alignment the
        // header and contents slide to the new aligned place.
        const size_t extra = rawExtra(HEADER_SIZE);
        const size_t oldOffset = header->offset;
        if (size > SIZE_MAX - extra) outOfMemory(size);
        char* moved = static_cast<char*>(rawAllocator.reallocate(static_cast<char*>(block) - oldOffset, size + extra));
        if (!moved) outOfMemory(size);
        const size_t newOffset = userOffset(moved, HEADER_SIZE);
        if (newOffset != oldOffset)
            memmove(moved + newOffset - HEADER_SIZE, moved + oldOffset - HEADER_SIZE,
                    HEADER_SIZE + (oldSize < size ? oldSize : size));
        BlockHeader* movedHeader = reinterpret_cast<BlockHeader*>(moved + newOffset - HEADER_SIZE);
        movedHeader->offset = static_cast<uint16_t>(newOffset);
        movedHeader->size = size;
        countFree(tag, oldSize);
        countAllocation(tag, size);
        return moved + newOffset;
    }
    // A block with a larger alignment moves, keeping its alignment.
    void* fresh = allocate(size, header->alignment, tags[tag].name);
    memcpy(fresh, block, oldSize < size ? oldSize : size);
    freex(block);
    return fresh;
}

void freex(void* block) {
    if (!block) return;
    BlockHeader* header = headerOf(block);
    countFree(header->tag, header->size);
    header->magic = 0;
    rawAllocator.release(static_cast<char*>(block) - header->offset);
}

size_t sizex(const void* block) { return block ? headerOf(block)->size : 0; }

MemoryCounters memoryTagCounters(const char* tag) {
    MemoryCounters counters;
    // Looks the name up without adding an entry; null means "untagged" here, not the thread's
    // pushed tag.
    const int index = findTag(tag ? tag : "untagged");
    if (index < 0) return counters;
    counters.allocations = tags[index].allocations.load(std::memory_order_relaxed);
    counters.frees = tags[index].frees.load(std::memory_order_relaxed);
    counters.liveBytes = tags[index].liveBytes.load(std::memory_order_relaxed);
    return counters;
}

MemoryCounters memoryTotalCounters() {
    MemoryCounters counters;
    counters.allocations = totalAllocations.load(std::memory_order_relaxed);
    counters.frees = totalFrees.load(std::memory_order_relaxed);
    counters.liveBytes = totalLiveBytes.load(std::memory_order_relaxed);
    return counters;
}

RawAllocator setRawAllocator(RawAllocator allocator) {
    const RawAllocator previous = rawAllocator;
    rawAllocator = allocator;
    return previous;
}
