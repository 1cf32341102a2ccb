#include "Containers/LinkedList.h"

namespace {

void deleteList(LinkedList*& list) {
    if (!list) return;
    list->shutdown();
    delete list;
    list = nullptr;
}

}  // namespace

Stack::Stack() : list(nullptr), initialized(false) {}
Stack::~Stack() = default;

void Stack::initialize(int initialNodes, int growIncrement, const GrowthStyle& style) {
    list = new LinkedList();
    list->initialize(initialNodes, growIncrement, style);
    initialized = true;
}

void Stack::initializeCopyElements(int elementSize, int initialNodes, int growIncrement, const GrowthStyle& style) {
    list = new LinkedList();
    list->initializeCopyElements(elementSize, initialNodes, growIncrement, style);
    initialized = true;
}

void Stack::initialize(ElementNodeManager* manager) {
    list = new LinkedList();
    list->initialize(manager);
    initialized = true;
}

void Stack::shutdown() {
    deleteList(list);
    initialized = false;
}

// Reads and unlinks the front node directly: the same result as a rewound iterator's get and
// removeIteratorPosElement, without the iterator round trip.
void* Stack::pop() {
    LinkedListNode* node = list->head;
    if (!node) return nullptr;
    void* element = list->manager->getElement(node);
    list->removeNode(node);
    return element;
}
