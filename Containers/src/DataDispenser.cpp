/*
 * Hands out fixed-size memory slots from a pool and keeps the unused ones on a free list headed by
 * freeHead. Initialization and growth both add elements to the pool vector and pass each new one
 * to returnData. Shutdown drops the pool with all its slots, so nodes still held by callers end
 * there.
 */
#include "Containers/NodeManagers.h"
#include "Containers/Vectors.h"
#include "Containers/src/ContainerMemory.h"

void* DataDispenser::operator new(size_t size) { return mallocx(size, containers::NEW_TAG); }
void DataDispenser::operator delete(void* block) { freex(block); }

DataDispenser::DataDispenser() : initialized(false), nodeSize(0), subscribers(0), freeHead(nullptr), pool(nullptr) {}

DataDispenser::~DataDispenser() = default;

void DataDispenser::initialize(int size, int initialNodes, int growIncrement, const Container::GrowthStyle& style) {
    if (size < static_cast<int>(sizeof(void*))) size = sizeof(void*);
    // A size of 10 becomes 12 with 4-byte pointers and 16 with 8-byte ones.
    nodeSize = containers::roundUp(size, containers::SLOT_ALIGNMENT);
    if (initialNodes < 1) initialNodes = 1;
    pool = new PoolVector();
    pool->initialize(nodeSize, initialNodes, growIncrement, style);
    pool->addElements(initialNodes);
    // The first slot ends the free list and each later one goes on top: the last slot is handed
    // out first.
    freeHead = nullptr;
    BiDirectionalIterator* it = pool->createBiDirectionalIterator();
    for (pool->rewindIterator(it); it->isValid(); it->moveForward(1)) returnData(it->get());
    pool->destroyIterator(it);
    subscribers = 0;
    initialized = true;
}

void DataDispenser::grow() {
    const int first = pool->addElements(1);
    pool->fillToCapacity();
    BiDirectionalIterator* it = pool->createBiDirectionalIterator();
    pool->rewindIterator(it);
    // Starting at first keeps the older slots, which may be in use, off the free list.
    for (pool->positionIterator(it, first); it->isValid(); it->moveForward(1)) returnData(it->get());
    pool->destroyIterator(it);
}

void DataDispenser::shutdown() {
    if (pool) {
        pool->shutdown();
        delete pool;
        pool = nullptr;
    }
    freeHead = nullptr;
    initialized = false;
}
