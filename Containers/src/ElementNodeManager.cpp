/*
 * Works out the layout of a container's nodes and sets up the DataDispenser that supplies them. A
 * node holds either a copy of an element or just a pointer to it, placed after two links if it
 * belongs to a list. The manager owns its dispenser from initialization until shutdown.
 */
#include <cstring>

#include "Containers/NodeManagers.h"
#include "Containers/src/ContainerMemory.h"

void* ContainerNodeManager::operator new(size_t size) { return mallocx(size, containers::NEW_TAG); }
void ContainerNodeManager::operator delete(void* block) { freex(block); }
ContainerNodeManager::~ContainerNodeManager() = default;

ElementNodeManager::ElementNodeManager()
    : initialized(false),
      containerType(LIST_NODES),
      copyElements(false),
      elementSize(0),
      elementOffset(0),
      dispenser(nullptr) {}

ElementNodeManager::~ElementNodeManager() = default;

void ElementNodeManager::initialize(const ContainerType& type, int initialNodes, int growIncrement,
                                    const Container::GrowthStyle& style) {
    initializeCopyElements(type, 0, initialNodes, growIncrement, style);
}

void ElementNodeManager::initializeCopyElements(const ContainerType& type, int size, int initialNodes,
                                                int growIncrement, const Container::GrowthStyle& style) {
    containerType = type;
    copyElements = size > 0;
    elementSize = copyElements ? size : 0;
    // LIST_NODES carry the previous and next links before the element.
    elementOffset = type == LIST_NODES ? static_cast<int>(2 * sizeof(void*)) : 0;
    // Copying 10-byte elements into a list with 8-byte pointers takes 16 + 12 = 28 bytes, which
    // the dispenser rounds up to 32.
    const int slot = copyElements ? containers::roundUp(size, 4) : static_cast<int>(sizeof(void*));
    dispenser = new DataDispenser();
    dispenser->initialize(elementOffset + slot, initialNodes < 1 ? 1 : initialNodes, growIncrement, style);
    dispenser->addSubscriber();
    // The count restarts here, so users must subscribe after initialization.
    subscribers = 0;
    initialized = true;
}

void ElementNodeManager::shutdown() {
    if (dispenser) {
        dispenser->removeSubscriber();
        dispenser->shutdown();
        delete dispenser;
        dispenser = nullptr;
    }
    initialized = false;
}

