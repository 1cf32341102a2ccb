#include <climits>
#include <cstring>

#include "Containers/Vectors.h"
#include "Containers/src/ContainerMemory.h"
#include "Containers/src/VectorIterators.h"

namespace {

char* allocateBlockStorage(int elements, int elementSize) {
    // Widened before multiplying: 70000 elements of 40000 bytes would overflow a 32-bit int. A
    // block of zero bytes gets null storage.
    const size_t bytes = static_cast<size_t>(elements) * static_cast<size_t>(elementSize);
    if (bytes == 0) return nullptr;
    MembankPushAllocTag("PoolVector");
    char* storage = static_cast<char*>(mallocx(bytes));
    MembankPopAllocTag();
    return storage;
}

}  // namespace

PoolVector::PoolVector()
    : initialized(false),
      growIncrement(0),
      elementSize(0),
      count(0),
      capacity(0),
      growthStyle(GROW_BY_INCREMENT),
      cachedIteratorInUse(false),
      cachedIterator(nullptr),
      currentBlock(0),
      blocks(nullptr) {}

PoolVector::~PoolVector() = default;

PoolBlock* PoolVector::block(int index) const {
    return static_cast<PoolBlock*>(blocks->ReallocVector::getElement(index));
}

int PoolVector::blockCount() const { return blocks ? blocks->ReallocVector::getNumberOfElements() : 0; }

int PoolVector::getNumberOfBlocks() const { return blockCount(); }

const PoolBlock* PoolVector::getBlock(int index) const { return block(index); }

void PoolVector::appendBlock(int elements) {
    PoolBlock record;
    record.used = 0;
    record.capacity = elements;
    record.storage = allocateBlockStorage(elements, elementSize);
    blocks->ReallocVector::addElement(&record);
    capacity += elements;
}

void PoolVector::initialize(int size, int initialCapacity, int increment, const GrowthStyle& style) {
    elementSize = size > 0 ? size : 0;
    growIncrement = increment;
    growthStyle = style;
    count = 0;
    capacity = 0;
    currentBlock = 0;
    cachedIteratorInUse = false;
    cachedIterator = nullptr;
    blocks = new ReallocVector();
    blocks->initialize(sizeof(PoolBlock), 10, 10, GROW_BY_INCREMENT);
    // A first block is added even with no capacity, so that block(0) and block(currentBlock) exist
    // for the methods that read them without a check.
    appendBlock(initialCapacity > 0 ? initialCapacity : 0);
    initialized = true;
}

void PoolVector::shutdown() {
    if (blocks) {
        for (int i = 0; i < blockCount(); ++i) freex(block(i)->storage);
        blocks->shutdown();
        delete blocks;
        blocks = nullptr;
    }
    delete cachedIterator;
    cachedIterator = nullptr;
    cachedIteratorInUse = false;
    count = 0;
    capacity = 0;
    currentBlock = 0;
    initialized = false;
}

void PoolVector::ensureCapacity(int minimumCapacity) {
    if (capacity >= minimumCapacity) return;
    appendBlock(growthAddition(growthStyle, growIncrement, capacity, minimumCapacity));
}

int PoolVector::addElement(const void* element) {
    // Growing comes before block() is called, since appending may move the block records. The loop
    // below then passes full blocks, including a first block of capacity 0.
    if (count >= capacity) PoolVector::ensureCapacity(count + 1);
    PoolBlock* current = block(currentBlock);
    while (current->used == current->capacity && currentBlock + 1 < blockCount()) current = block(++currentBlock);
    // A null element still takes up a slot, which is left unwritten.
    if (element) std::memcpy(current->storage + static_cast<size_t>(current->used) * elementSize, element, elementSize);
    ++current->used;
    return count++;
}

int PoolVector::addElements(int n) {
    const int first = count;
    if (n <= 0) return first;
    // A vector never holds more than INT_MAX elements: a count that would pass it is refused
    // whole (nothing is added), rather than wrapping the element count.
    if (n > INT_MAX - count) return first;
    PoolVector::ensureCapacity(count + n);
    int remaining = n;
    for (;;) {
        PoolBlock* current = block(currentBlock);
        int take = current->capacity - current->used;
        if (take > remaining) take = remaining;
        current->used += take;
        remaining -= take;
        if (remaining == 0 || currentBlock + 1 >= blockCount()) break;
        ++currentBlock;
    }
    count += n - remaining;
    return first;
}

int PoolVector::fillToCapacity() { return addElements(capacity - count); }

// The limit is capacity, not count, so a reserved but unused slot also gets an address. With
// blocks of 4 and 6, index 5 fails the first test, start becomes 4, and the result is slot 1 of
// the second block.
void* PoolVector::slotAddress(int index) const {
    if (index < 0) return nullptr;
    int start = 0;
    const int n = blockCount();
    for (int i = 0; i < n; ++i) {
        const PoolBlock* b = block(i);
        if (index < start + b->capacity) return b->storage + static_cast<size_t>(index - start) * elementSize;
        start += b->capacity;
    }
    return nullptr;
}

void* PoolVector::getElement(int index) { return slotAddress(index); }

const void* PoolVector::getElement(int index) const { return slotAddress(index); }

void PoolVector::setElement(int index, const void* element) {
    void* slot = slotAddress(index);
    if (slot && element) std::memcpy(slot, element, elementSize);
}

void PoolVector::removeElement(int index, bool preserveOrder) {
    if (index < 0 || index >= count) return;  // nothing stands there
    if (index != count - 1) {
        if (!preserveOrder) {
            // The last element fills the hole: removing index 1 of 5 puts element 4 there.
            std::memcpy(slotAddress(index), slotAddress(count - 1), elementSize);
        } else {
            // Find the block of the element, close the gap inside it, then pull each following
            // block's first element into the previous block's last slot.
            int b = 0, start = 0;
            while (index >= start + block(b)->capacity) start += block(b++)->capacity;
            PoolBlock* previous = block(b);
            char* slot = previous->storage + static_cast<size_t>(index - start) * elementSize;
            // memmove is needed because the ranges can overlap. With two blocks of 2 holding A B
            // and C D, removing index 0 first gives B B, then C is copied over the second B and D
            // moves to the front of its block, leaving B C and D.
            std::memmove(slot, slot + elementSize, static_cast<size_t>(previous->used - 1 - (index - start)) * elementSize);
            for (int next = b + 1; next < blockCount(); ++next) {
                PoolBlock* following = block(next);
                if (following->used == 0) break;
                std::memcpy(previous->storage + static_cast<size_t>(previous->used - 1) * elementSize, following->storage,
                            elementSize);
                std::memmove(following->storage, following->storage + elementSize,
                             static_cast<size_t>(following->used - 1) * elementSize);
                previous = following;
            }
        }
    }
    // currentBlock may be an empty block behind a full one, so the search steps back to the last
    // block that holds an element; that is the one that shrinks.
    int last = currentBlock < blockCount() ? currentBlock : blockCount() - 1;
    while (last > 0 && block(last)->used == 0) --last;
    --block(last)->used;
    --count;
    currentBlock = 0;
    while (currentBlock + 1 < blockCount() && block(currentBlock)->used == block(currentBlock)->capacity) ++currentBlock;
}

// Only this iterator's copy of count is corrected; other iterators keep the old one until they are
// rewound.
void PoolVector::removeIteratorPosElement(ForwardIterator* iterator, bool preserveOrder) {
    auto* it = static_cast<PoolVectorIterator*>(iterator);
    if (!it || !it->isValid()) return;
    removeElement(it->index, preserveOrder);
    // As for the ReallocVector: keeping the index steps to the element that now stands there.
    --it->count;
    it->forgetCachedBlock();
    it->resetGetCounter();
}

void PoolVector::removeAllElements() {
    for (int i = 0; i < blockCount(); ++i) block(i)->used = 0;
    currentBlock = 0;
    count = 0;
}

// Trims the current block alone; empty blocks behind it keep their storage. A block of 10 with 7
// used shrinks to 7, and capacity drops by 3. reallocx may move the block, so element addresses in
// it must be fetched again.
void PoolVector::compact() {
    PoolBlock* current = block(currentBlock);
    if (current->used == current->capacity) return;
    const int removed = current->capacity - current->used;
    if (current->used == 0) {
        freex(current->storage);
        current->storage = nullptr;
    } else {
        current->storage = static_cast<char*>(reallocx(current->storage, static_cast<size_t>(current->used) * elementSize));
    }
    current->capacity = current->used;
    capacity -= removed;
}

void PoolVector::truncate(int length) {
    if (length >= capacity) return;
    if (length < 0) length = 0;
    // The block that keeps the last slot; with length 0 the first block is kept with no room.
    int keep = 0, start = 0;
    // Testing length - 1 keeps a cut at a block boundary from retaining the next block. With
    // blocks of 4 and 6, length 4 keeps only the first, while length 5 keeps the second with 1
    // slot.
    if (length > 0)
        while (length - 1 >= start + block(keep)->capacity) start += block(keep++)->capacity;
    PoolBlock* kept = block(keep);
    const int newCapacity = length - start;
    if (newCapacity != kept->capacity) {
        if (newCapacity == 0) {
            freex(kept->storage);
            kept->storage = nullptr;
        } else {
            kept->storage = static_cast<char*>(reallocx(kept->storage, static_cast<size_t>(newCapacity) * elementSize));
        }
        kept->capacity = newCapacity;
        if (kept->used > newCapacity) kept->used = newCapacity;
    }
    while (blockCount() > keep + 1) {
        freex(block(blockCount() - 1)->storage);
        blocks->ReallocVector::removeElement(blockCount() - 1, true);
    }
    capacity = length;
    if (count > length) count = length;
    // The kept last block becomes current; when fewer elements than that are held, the first
    // block with room is current so that every earlier block stays full.
    currentBlock = 0;
    while (currentBlock < keep && block(currentBlock)->used == block(currentBlock)->capacity) ++currentBlock;
}

Vector* PoolVector::clone() const {
    auto* copy = new PoolVector();
    // The copy has a single block with room for exactly count elements, so the used parts of the
    // blocks land end to end in it. The bytes are copied as they stand, and the caller owns the
    // new vector.
    copy->initialize(elementSize, count, growIncrement, growthStyle);
    PoolBlock* target = copy->block(0);
    size_t offset = 0;
    for (int i = 0; i < blockCount(); ++i) {
        const PoolBlock* b = block(i);
        if (b->used == 0) continue;
        const size_t bytes = static_cast<size_t>(b->used) * elementSize;
        std::memcpy(target->storage + offset, b->storage, bytes);
        offset += bytes;
    }
    target->used = count;
    copy->count = count;
    return copy;
}

BiDirectionalIterator* PoolVector::createBiDirectionalIterator() {
    PoolVectorIterator* it;
    if (!cachedIterator) cachedIterator = new PoolVectorIterator();
    if (cachedIteratorInUse) {
        it = new PoolVectorIterator();
    } else {
        it = static_cast<PoolVectorIterator*>(cachedIterator);
        cachedIteratorInUse = true;
    }
    it->attached = true;
    it->stride = elementSize;
    // A snapshot: elements added later are not counted until rewindIterator copies count again.
    // The index -1 below stands before the first element.
    it->count = count;
    it->blocks = blocks;
    it->index = -1;
    it->forgetCachedBlock();
    it->resetGetCounter();
    iteratorCreated();
    return it;
}

void PoolVector::destroyIterator(ForwardIterator* iterator) {
    if (!iterator) return;
    static_cast<PoolVectorIterator*>(iterator)->attached = false;
    iteratorDestroyed();
    if (iterator == cachedIterator)
        cachedIteratorInUse = false;
    else
        delete iterator;
}

void PoolVector::rewindIterator(ForwardIterator* iterator) const {
    auto* it = static_cast<PoolVectorIterator*>(iterator);
    if (!it) return;
    it->blocks = blocks;
    it->stride = elementSize;
    it->count = count;
    it->index = 0;
    it->forgetCachedBlock();
    it->resetGetCounter();
}

void PoolVector::positionIterator(ForwardIterator* iterator, int index) {
    auto* it = static_cast<PoolVectorIterator*>(iterator);
    if (!it) return;
    // The index is stored unchecked, and the iterator's count is not refreshed.
    it->index = index;
    it->resetGetCounter();
}

int PoolVector::getIteratorPosition(ForwardIterator* iterator) {
    return iterator ? static_cast<PoolVectorIterator*>(iterator)->index : -1;
}

void* PoolVectorIterator::get() {
    incGetCounter();
    if (!isValid() || !blocks) return nullptr;
    int b = 0, start = 0;
    // Starts from the block found last time when the index is not before it, which keeps forward
    // walks short; an earlier index starts again at the first block.
    if (index >= cachedBlockStart) {
        b = cachedBlock;
        start = cachedBlockStart;
    }
    const int n = blocks->getNumberOfElements();
    for (; b < n; ++b) {
        const PoolBlock* record = static_cast<const PoolBlock*>(blocks->ReallocVector::getElement(b));
        // Compares with used, while start advances by capacity; the two agree for blocks before
        // the current one, as those are full.
        if (index < start + record->used) {
            cachedBlock = b;
            cachedBlockStart = start;
            return record->storage + static_cast<size_t>(index - start) * stride;
        }
        start += record->capacity;
    }
    return nullptr;
}
