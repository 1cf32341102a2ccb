/*
 * Stores fixed-size elements back to back in one raw block and copies them as bytes. Growth runs
 * from addElement and addElements through ensureCapacity to resizeStorage, which also shrinks the
 * block for compact and truncate. Iterators carry their own copy of the block pointer, stride and
 * count, so one that is out when the block moves must be rewound before use. initialize has to
 * come first and shutdown last, because the defaulted destructor does not release the block.
 */
#include <climits>
#include <cstring>

#include "Containers/Vectors.h"
#include "Containers/src/ContainerMemory.h"
#include "Containers/src/VectorIterators.h"

ReallocVector::ReallocVector()
    : initialized(false),
      storage(nullptr),
      growIncrement(0),
      elementSize(0),
      capacity(0),
      count(0),
      growthStyle(GROW_BY_INCREMENT),
      cachedIteratorInUse(false),
      cachedIterator(nullptr) {}

ReallocVector::~ReallocVector() = default;

void ReallocVector::resizeStorage(int newCapacity) {
    if (newCapacity < 0) newCapacity = 0;
    // Both factors are widened first: 70000 elements of 40000 bytes make 2800000000, which does
    // not fit in an int.
    const size_t bytes = static_cast<size_t>(newCapacity) * static_cast<size_t>(elementSize);
    if (bytes == 0) {
        freex(storage);
        storage = nullptr;
    } else {
        // Bulk storage is counted under its own tag.
        MembankPushAllocTag("ReallocVector");
        storage = static_cast<char*>(reallocx(storage, bytes));
        MembankPopAllocTag();
    }
    // Set in both branches, so with elementSize 0 the capacity can be positive while storage is
    // null.
    capacity = newCapacity;
}

// Overwrites storage and cachedIterator without releasing them, so call it only on a new vector or
// after shutdown.
void ReallocVector::initialize(int size, int initialCapacity, int increment, const GrowthStyle& style) {
    elementSize = size > 0 ? size : 0;
    growIncrement = increment;
    growthStyle = style;
    count = 0;
    capacity = 0;
    storage = nullptr;
    cachedIteratorInUse = false;
    cachedIterator = nullptr;
    resizeStorage(initialCapacity);
    initialized = true;
}

void ReallocVector::shutdown() {
    freex(storage);
    storage = nullptr;
    capacity = 0;
    count = 0;
    delete cachedIterator;
    cachedIterator = nullptr;
    cachedIteratorInUse = false;
    initialized = false;
}

void ReallocVector::ensureCapacity(int minimumCapacity) {
    if (capacity >= minimumCapacity) return;
    resizeStorage(capacity + growthAddition(growthStyle, growIncrement, capacity, minimumCapacity));
}

// A null element still takes a slot, whose bytes are left unset for the caller to fill. Returns
// the index of the new element.
int ReallocVector::addElement(const void* element) {
    if (count >= capacity) ReallocVector::ensureCapacity(count + 1);
    if (element) std::memcpy(storage + static_cast<size_t>(count) * elementSize, element, elementSize);
    return count++;
}

int ReallocVector::addElements(int n) {
    const int first = count;
    if (n <= 0) return first;
    // A vector never holds more than INT_MAX elements: a count that would pass it is refused
    // whole (nothing is added), rather than wrapping the element count.
    if (n > INT_MAX - count) return first;
    ReallocVector::ensureCapacity(count + n);
    count += n;
    return first;
}

// With capacity 8 and count 3 this adds five unset elements and returns 3, the index of the first.
int ReallocVector::fillToCapacity() { return addElements(capacity - count); }

void ReallocVector::removeElement(int index, bool preserveOrder) {
    if (index < 0 || index >= count) return;  // nothing stands there
    if (index != count - 1) {
        char* slot = storage + static_cast<size_t>(index) * elementSize;
        // Keeping order with count 5 and index 1 slides three elements down over an overlapping
        // range, hence memmove. Otherwise the last element is copied into the gap, and the two
        // slots cannot overlap because index is not the last.
        if (preserveOrder)
            std::memmove(slot, slot + elementSize, static_cast<size_t>(count - 1 - index) * elementSize);
        else
            std::memcpy(slot, storage + static_cast<size_t>(count - 1) * elementSize, elementSize);
    }
    --count;
}

void ReallocVector::removeIteratorPosElement(ForwardIterator* iterator, bool preserveOrder) {
    auto* it = static_cast<ReallocVectorIterator*>(iterator);
    if (!it || !it->isValid()) return;
    removeElement(it->index, preserveOrder);
    // The element that followed now stands at the removed one's index (or, unordered, the former
    // last one does), so keeping the index is the step to the next element.
    --it->count;
    it->resetGetCounter();
}

// Checks nothing: index must lie inside the block and element must not be null.
void ReallocVector::setElement(int index, const void* element) {
    std::memcpy(storage + static_cast<size_t>(index) * elementSize, element, elementSize);
}

void ReallocVector::compact() {
    if (count < capacity) resizeStorage(count);
}

void ReallocVector::truncate(int length) {
    // Compared with capacity, not count: with capacity 10 and count 3, truncate(5) shrinks the
    // block to five slots and keeps all three elements.
    if (length >= capacity) return;
    if (length < 0) length = 0;
    resizeStorage(length);
    if (count > length) count = length;
}

Vector* ReallocVector::clone() const {
    auto* copy = new ReallocVector();
    // The copy's capacity is the source's count, so spare room is not carried over. The caller
    // owns the copy.
    copy->initialize(elementSize, count, growIncrement, growthStyle);
    if (count > 0) std::memcpy(copy->storage, storage, static_cast<size_t>(count) * elementSize);
    copy->count = count;
    return copy;
}

BiDirectionalIterator* ReallocVector::createBiDirectionalIterator() {
    ReallocVectorIterator* it;
    if (!cachedIterator) cachedIterator = new ReallocVectorIterator();
    if (cachedIteratorInUse) {
        it = new ReallocVectorIterator();
    } else {
        it = static_cast<ReallocVectorIterator*>(cachedIterator);
        cachedIteratorInUse = true;
    }
    it->attached = true;
    it->stride = elementSize;
    it->count = count;
    it->storage = storage;
    // Stands before the first element until rewindIterator sets it to 0.
    it->index = -1;
    it->resetGetCounter();
    iteratorCreated();
    return it;
}

void ReallocVector::destroyIterator(ForwardIterator* iterator) {
    if (!iterator) return;
    static_cast<ReallocVectorIterator*>(iterator)->attached = false;
    iteratorDestroyed();
    // The cached iterator is kept for the next createBiDirectionalIterator; shutdown deletes it.
    if (iterator == cachedIterator)
        cachedIteratorInUse = false;
    else
        delete iterator;
}

void ReallocVector::rewindIterator(ForwardIterator* iterator) const {
    auto* it = static_cast<ReallocVectorIterator*>(iterator);
    if (!it) return;
    it->storage = storage;
    it->stride = elementSize;
    it->count = count;
    it->index = 0;
    it->resetGetCounter();
}

// Unlike rewindIterator, this neither refreshes the copied block pointer and count nor checks the
// index.
void ReallocVector::positionIterator(ForwardIterator* iterator, int index) {
    auto* it = static_cast<ReallocVectorIterator*>(iterator);
    if (!it) return;
    it->index = index;
    it->resetGetCounter();
}

int ReallocVector::getIteratorPosition(ForwardIterator* iterator) {
    return iterator ? static_cast<ReallocVectorIterator*>(iterator)->index : -1;
}
