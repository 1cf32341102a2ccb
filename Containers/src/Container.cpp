/*
 * Supplies the allocation operators for iterators and containers and works out how much a
 * container should grow.
 */
#include "Containers/Container.h"

#include <climits>

#include "Containers/src/ContainerMemory.h"

const int Iterator::mSUSPICIOUS_GET_COUNT = 10;

void* Iterator::operator new(size_t size) { return mallocx(size, containers::NEW_TAG); }
void Iterator::operator delete(void* block) { freex(block); }
Iterator::~Iterator() = default;

void* Container::operator new(size_t size) { return mallocx(size, containers::NEW_TAG); }
void Container::operator delete(void* block) { freex(block); }
Container::~Container() = default;

// Returns how many elements to add, never fewer than needed calls for. With capacity 8 and needed
// 9, GROW_BY_TWICE_CAPACITY adds 16 and makes 24. With capacity 10 and needed 20, an increment of
// 4 is raised to 10.
int Container::growthAddition(GrowthStyle style, int increment, int capacity, int needed) {
    if (capacity < 0) capacity = 0;
    // The wider type keeps twice a large capacity from overflowing before the clamps below.
    long long addition;
    switch (style) {
    case GROW_BY_INCREMENT:
        addition = increment;
        break;
    case GROW_BY_TWICE_CAPACITY:
        addition = 2LL * capacity;
        break;
    default:
        addition = 0;
        break;
    }
    const long long shortfall = static_cast<long long>(needed) - capacity;
    if (addition < shortfall) addition = shortfall;
    // A store never holds more than INT_MAX elements.
    if (addition > static_cast<long long>(INT_MAX) - capacity) addition = static_cast<long long>(INT_MAX) - capacity;
    if (addition < 0) addition = 0;
    return static_cast<int>(addition);
}
