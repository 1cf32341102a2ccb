/*
 * Hands out elements from the head of a LinkedList that this class creates and owns. One of the
 * initialize methods must run before get, which reads the list's head; shutdown deletes the list
 * and nulls the pointer, so a repeated call finds nothing to delete.
 */
#include "Containers/LinkedList.h"

namespace {

void deleteList(LinkedList*& list) {
    if (!list) return;
    list->shutdown();
    delete list;
    list = nullptr;
}

}  // namespace

Queue::Queue() : list(nullptr), initialized(false) {}
Queue::~Queue() = default;

void Queue::initialize(int initialNodes, int growIncrement, const GrowthStyle& style) {
    list = new LinkedList();
    list->initialize(initialNodes, growIncrement, style);
    initialized = true;
}

void Queue::initializeCopyElements(int elementSize, int initialNodes, int growIncrement, const GrowthStyle& style) {
    list = new LinkedList();
    list->initializeCopyElements(elementSize, initialNodes, growIncrement, style);
    initialized = true;
}

void Queue::initialize(ElementNodeManager* manager) {
    list = new LinkedList();
    list->initialize(manager);
    initialized = true;
}

void Queue::shutdown() {
    deleteList(list);
    initialized = false;
}

void* Queue::get() {
    LinkedListNode* node = list->head;
    if (!node) return nullptr;
    // Fetch the element while the node is still linked; the node isn't touched after removeNode.
    void* element = list->manager->getElement(node);
    list->removeNode(node);
    return element;
}
