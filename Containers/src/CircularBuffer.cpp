/*
 * Keeps variable-sized records in one fixed region of memory and overwrites the oldest ones when a
 * new record needs their room. The region is cut into slots, each a BlockHeader followed by its
 * data, linked in a ring that runs in address order and wraps from the highest slot to the lowest.
 * An initialize call lays out one free slot, addElement writes at writePosition and merges or
 * splits slots as needed, and iterators walk from oldest to newest once they are rewound or
 * fast-forwarded. The destructor releases nothing, so shutdown must come first.
 */
#include "Containers/CircularBuffer.h"

#include <cstring>

#include "Containers/src/ContainerMemory.h"

const int CircularBuffer::mSTANDARD_MEMORY_ALIGNMENT = 4;

namespace {

class CircularBufferIterator : public BiDirectionalIterator {
public:
    void* get() override {
        incGetCounter();
        return isValid() ? current->data : nullptr;
    }
    bool isValid() const override { return current && !current->free; }
    // Stepping off the last (or first) record leaves the iterator not valid and is not counted.
    bool moveForward(int steps) override {
        // With three records and the iterator on the second, five steps reach the third, then
        // clear current and return false. Only a rewind or fast-forward brings the iterator back
        // from there.
        bool all = true;
        for (int i = 0; i < steps; ++i) {
            if (!current || current == last) {
                current = nullptr;
                all = false;
                break;
            }
            current = current->next;
        }
        resetGetCounter();
        return all;
    }
    bool moveBackward(int steps) override {
        bool all = true;
        for (int i = 0; i < steps; ++i) {
            if (!current || current == first) {
                current = nullptr;
                all = false;
                break;
            }
            current = current->previous;
        }
        resetGetCounter();
        return all;
    }

    bool attached = false;
    // Both ends are a snapshot taken by bind. A later addElement can merge or reuse the slots they
    // point to, so rewind again after it.
    BlockHeader* first = nullptr;
    BlockHeader* last = nullptr;
    BlockHeader* current = nullptr;
};

char* dataStart(char* slot, int alignment) {
    return reinterpret_cast<char*>(
        containers::alignAddress(reinterpret_cast<uintptr_t>(slot) + CircularBuffer::mSLOT_HEADER_SIZE,
                                 static_cast<uintptr_t>(alignment)));
}

}  // namespace

CircularBuffer::CircularBuffer()
    : initialized(false),
      oldest(nullptr),
      writePosition(nullptr),
      ownsMemory(false),
      memory(nullptr),
      size(0),
      dataAlignment(1),
      cachedIteratorInUse(false),
      cachedIterator(nullptr),
      region(nullptr) {}

CircularBuffer::~CircularBuffer() = default;

void CircularBuffer::setUpRegion(void* start, int bytes, int alignment) {
    dataAlignment = alignment > 0 ? alignment : 1;
    const uintptr_t at = reinterpret_cast<uintptr_t>(start);
    // A start address of 1002 moves up to 1004, and size shrinks by the 2 bytes skipped. The
    // region field keeps the unshifted address, because freeing needs it.
    const uintptr_t aligned = containers::alignAddress(at, mSTANDARD_MEMORY_ALIGNMENT);
    const long long skipped = static_cast<long long>(aligned - at);
    memory = static_cast<char*>(start) + skipped;
    size = start && bytes > skipped ? static_cast<int>(bytes - skipped) : 0;
    cachedIteratorInUse = false;
    cachedIterator = nullptr;
    oldest = nullptr;
    writePosition = nullptr;
    // A region too small for one slot header holds nothing: every record is refused.
    if (getMaximumRecordSize() >= 0) {
        auto* slot = reinterpret_cast<BlockHeader*>(memory);
        slot->free = 1;
        slot->size = size;
        slot->data = dataStart(memory, dataAlignment);
        slot->usable = static_cast<int32_t>(memory + size - slot->data);
        slot->next = slot;
        slot->previous = slot;
        oldest = slot;
        writePosition = slot;
    }
    initialized = true;
}

void CircularBuffer::initialize(int bytes, int alignment) {
    if (bytes < 0) bytes = 0;
    region = mallocxAlign(static_cast<size_t>(bytes), mSTANDARD_MEMORY_ALIGNMENT, containers::NEW_TAG);
    ownsMemory = true;
    setUpRegion(region, bytes, alignment);
}

void CircularBuffer::initialize(void* start, int bytes, int alignment, bool owns) {
    region = start;
    ownsMemory = owns;
    setUpRegion(start, bytes, alignment);
}

// Gives the room that a single slot over the whole region would have. It is negative when there is
// no region or when the header and alignment gap do not fit.
int CircularBuffer::getMaximumRecordSize() const {
    if (!memory || size < mSLOT_HEADER_SIZE) return -1;
    return static_cast<int>(memory + size - dataStart(memory, dataAlignment));
}

// Frees the slot's record and moves oldest on if it pointed here. The new oldest may itself be
// free until addElement settles it at its end.
void CircularBuffer::discard(BlockHeader* slot) {
    if (slot->free) return;
    slot->free = 1;
    if (slot == oldest) oldest = slot->next;
}

bool CircularBuffer::addElement(const void* data, int bytes) {
    // All refusals come before the first discard, so a rejected record leaves the stored ones as
    // they were.
    if (!writePosition || bytes < 0 || (bytes > 0 && !data) || bytes > getMaximumRecordSize()) return false;
    BlockHeader* w = writePosition;
    for (;;) {
        discard(w);
        if (w->usable >= bytes) break;
        BlockHeader* n = w->next;
        if (n == w) return false;  // cannot happen: a single slot spans the region
        discard(n);
        if (n > w) {
            // W absorbs the slot above it.
            w->next = n->next;
            n->next->previous = w;
            w->size += n->size;
            // The swallowed header and gap become data room too, so usable grows by N's whole
            // size: 20 usable bytes plus a slot of 48 make 68.
            w->usable += n->size;
            if (oldest == n) oldest = w;
        } else if (n->next == w) {
            // The slot below is W's only other slot: it absorbs W and stands alone.
            n->size += w->size;
            n->usable += w->size;
            n->next = n;
            n->previous = n;
            if (oldest == w) oldest = n;
            w = n;
        } else {
            // W is the highest slot and N the lowest: W's predecessor absorbs W, and N is next.
            BlockHeader* p = w->previous;
            p->next = n;
            n->previous = p;
            // P may hold a live record. Its data stays in place and only its room grows, because a
            // record cannot wrap past the region's end.
            p->size += w->size;
            p->usable += w->size;
            if (oldest == w) oldest = n;
            w = n;
        }
    }
    w->free = 0;
    // Split off the rest when it is worth a slot of its own.
    char* end = reinterpret_cast<char*>(w) + w->size;
    char* splitAt = reinterpret_cast<char*>(
        containers::alignAddress(reinterpret_cast<uintptr_t>(w->data) + static_cast<uintptr_t>(bytes),
                                 mSTANDARD_MEMORY_ALIGNMENT));
    // A record of 5 bytes at address 100 ends at 105, so the rest would start at 108. The split
    // also needs room there for a header and an aligned data start; otherwise W keeps the spare
    // bytes.
    if (w->usable - bytes > mSPLIT_THRESHOLD && splitAt + mSLOT_HEADER_SIZE <= end &&
        dataStart(splitAt, dataAlignment) <= end) {
        auto* rest = reinterpret_cast<BlockHeader*>(splitAt);
        rest->free = 1;
        rest->size = static_cast<int32_t>(end - splitAt);
        rest->data = dataStart(splitAt, dataAlignment);
        rest->usable = static_cast<int32_t>(end - rest->data);
        rest->previous = w;
        rest->next = w->next;
        w->next->previous = rest;
        w->next = rest;
        w->size = static_cast<int32_t>(splitAt - reinterpret_cast<char*>(w));
        w->usable = static_cast<int32_t>(splitAt - w->data);
    }
    // The next write goes to the free rest or, without a split, to the next slot in the ring,
    // whose record is then the first to be dropped.
    writePosition = w->next;
    if (bytes > 0) std::memcpy(w->data, data, static_cast<size_t>(bytes));
    // The oldest record is the first one met going on from where the discards stopped.
    while (oldest->free) oldest = oldest->next;
    return true;
}

void CircularBuffer::shutdown() {
    if (ownsMemory) freex(region);
    region = nullptr;
    memory = nullptr;
    size = 0;
    delete cachedIterator;
    cachedIterator = nullptr;
    cachedIteratorInUse = false;
    oldest = nullptr;
    writePosition = nullptr;
    initialized = false;
}

ForwardIterator* CircularBuffer::createIterator() { return createBiDirectionalIterator(); }

// One iterator is cached and reused, and more are allocated only while that one is out. The result
// stands on no record until it is rewound or fast-forwarded.
BiDirectionalIterator* CircularBuffer::createBiDirectionalIterator() {
    CircularBufferIterator* it;
    if (!cachedIterator) {
        cachedIterator = new CircularBufferIterator();
        cachedIteratorInUse = false;
    }
    if (cachedIteratorInUse) {
        it = new CircularBufferIterator();
    } else {
        it = static_cast<CircularBufferIterator*>(cachedIterator);
        cachedIteratorInUse = true;
    }
    it->attached = true;
    it->first = it->last = it->current = nullptr;
    it->resetGetCounter();
    iteratorCreated();
    return it;
}

void CircularBuffer::destroyIterator(ForwardIterator* iterator) {
    if (!iterator) return;
    static_cast<CircularBufferIterator*>(iterator)->attached = false;
    iteratorDestroyed();
    if (iterator == cachedIterator)
        cachedIteratorInUse = false;
    else
        delete iterator;
}

namespace {

void bind(CircularBufferIterator* it, BlockHeader* oldest) {
    it->first = oldest;
    it->last = nullptr;
    if (oldest) {
        it->last = oldest->previous;
        // At most one free slot lies between the newest record and the oldest, so one step back is
        // enough. In an empty buffer last stays on the free slot, which isValid rejects.
        if (it->last->free && it->last != oldest) it->last = it->last->previous;
    }
    it->resetGetCounter();
}

}  // namespace

void CircularBuffer::rewindIterator(ForwardIterator* iterator) const {
    auto* it = static_cast<CircularBufferIterator*>(iterator);
    if (!it) return;
    bind(it, oldest);
    it->current = it->first;
}

void CircularBuffer::fastforwardIterator(BiDirectionalIterator* iterator) const {
    auto* it = static_cast<CircularBufferIterator*>(iterator);
    if (!it) return;
    bind(it, oldest);
    it->current = it->last;
}
