/*
 * Wraps a LinkedList for the stack and the queue: an initialize call creates it on the heap, and
 * shutdown closes and deletes it.
 */
#include "Containers/LinkedList.h"

LinkedListAdapter::LinkedListAdapter() : list(nullptr), initialized(false) {}
LinkedListAdapter::~LinkedListAdapter() = default;

void LinkedListAdapter::initialize(int initialNodes, int growIncrement, const GrowthStyle& style) {
    list = new LinkedList();
    list->initialize(initialNodes, growIncrement, style);
    initialized = true;
}

void LinkedListAdapter::initializeCopyElements(int elementSize, int initialNodes, int growIncrement,
                                               const GrowthStyle& style) {
    list = new LinkedList();
    list->initializeCopyElements(elementSize, initialNodes, growIncrement, style);
    initialized = true;
}

void LinkedListAdapter::initialize(ElementNodeManager* manager) {
    list = new LinkedList();
    list->initialize(manager);
    initialized = true;
}

void LinkedListAdapter::shutdown() {
    if (list) {
        // The list must be shut down before it is deleted, because its destructor does not release
        // its nodes or manager.
        list->shutdown();
        delete list;
        list = nullptr;
    }
    initialized = false;
}

Stack::Stack() = default;
Stack::~Stack() = default;

void* Stack::pop() { return removeFrontElement(); }

Queue::Queue() = default;
Queue::~Queue() = default;

// Takes from the front just as Stack::pop does, so the order of retrieval depends on the end where
// elements are added.
void* Queue::get() { return removeFrontElement(); }
