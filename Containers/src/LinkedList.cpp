/*
 * Implements a doubly linked list whose elements are stored and read through an
 * ElementNodeManager, either one passed in by the caller or one created and owned by the list.
 * Adding takes a node, sets its element through the manager and links it; removing unlinks the
 * node and gives it back. One iterator is cached and reused, and further ones are allocated only
 * while it is in use. An initializer must run before elements are added, and shutdown must release
 * what the list holds, since the destructor does not.
 */
#include "Containers/LinkedList.h"

#include "Containers/src/ContainerMemory.h"
#include "Containers/src/LinkedListIterator.h"

LinkedList::LinkedList()
    : initialized(false),
      ownsManager(false),
      manager(nullptr),
      count(0),
      head(nullptr),
      tail(nullptr),
      cachedIteratorInUse(false),
      cachedIterator(nullptr) {}

LinkedList::~LinkedList() = default;

void LinkedList::initialize(int initialNodes, int growIncrement, const GrowthStyle& style) {
    initializeCopyElements(0, initialNodes, growIncrement, style);
}

void LinkedList::initializeCopyElements(int elementSize, int initialNodes, int growIncrement,
                                        const GrowthStyle& style) {
    auto* own = new ElementNodeManager();
    own->initializeCopyElements(ElementNodeManager::LIST_NODES, elementSize, initialNodes, growIncrement, style);
    initialize(own);
    // Set after initialize, which clears the flag; otherwise shutdown would leave this manager
    // undeleted.
    ownsManager = true;
}

void LinkedList::initialize(ElementNodeManager* shared) {
    manager = shared;
    manager->addSubscriber();
    ownsManager = false;
    count = 0;
    head = nullptr;
    tail = nullptr;
    cachedIteratorInUse = false;
    cachedIterator = nullptr;
    initialized = true;
}

void LinkedList::shutdown() {
    // Nodes are given back while the manager still exists. A shared manager only loses this
    // subscriber; an owned one is also shut down and deleted.
    removeAllElements();
    if (manager) {
        manager->removeSubscriber();
        if (ownsManager) {
            manager->shutdown();
            delete manager;
        }
        manager = nullptr;
    }
    ownsManager = false;
    // Deleted even when it is handed out, so callers must be done with their iterators by now.
    delete cachedIterator;
    cachedIterator = nullptr;
    cachedIteratorInUse = false;
    initialized = false;
}

void LinkedList::insertNodeBefore(LinkedListNode* position, LinkedListNode* node) {
    ++count;
    if (!position) position = head;  // no position: the front of the list
    if (position) {
        node->next = position;
        // Read before position->previous is redirected to the new node below.
        node->previous = position->previous;
        if (position->previous)
            position->previous->next = node;
        else
            head = node;
        position->previous = node;
    } else {
        node->previous = nullptr;
        node->next = nullptr;
        head = node;
        if (!tail) tail = node;
    }
}

void LinkedList::insertNodeAfter(LinkedListNode* position, LinkedListNode* node) {
    if (!position) {
        // No position: the new node goes in front of head.
        insertNodeBefore(head, node);
        return;
    }
    ++count;
    node->previous = position;
    node->next = position->next;
    position->next = node;
    if (node->next)
        node->next->previous = node;
    else
        tail = node;
}

// Leaves the node's own links and count alone; removeNode adjusts count. Both end tests are
// needed: a single node is head and tail at once, and unlinking it sets both to null.
void LinkedList::unlinkNode(LinkedListNode* node) {
    if (node->previous) node->previous->next = node->next;
    if (node->next) node->next->previous = node->previous;
    if (node == tail) tail = node->previous;
    if (node == head) head = node->next;
}

bool LinkedList::removeNode(LinkedListNode* node) {
    if (!node) return false;
    unlinkNode(node);
    freeListNode(node);
    --count;
    return true;
}

void LinkedList::addToFrontOfList(const void* element) {
    LinkedListNode* node = getListNode();
    manager->setElement(node, element);
    insertNodeBefore(head, node);
}

void LinkedList::addToBackOfList(const void* element) {
    LinkedListNode* node = getListNode();
    manager->setElement(node, element);
    insertNodeAfter(tail, node);
}

VexResult LinkedList::addBeforeIteratorPos(ForwardIterator* iterator, const void* element) {
    auto* it = static_cast<LinkedListIterator*>(iterator);
    // Checked before a node is taken, so a refused call changes nothing.
    if (!it || !it->current) return VexResult(CONTAINER_ITERATOR_NOT_ON_ELEMENT);
    LinkedListNode* node = getListNode();
    manager->setElement(node, element);
    insertNodeBefore(it->current, node);
    return VexResult(CONTAINER_SUCCESS);
}

VexResult LinkedList::addAfterIteratorPos(ForwardIterator* iterator, const void* element) {
    auto* it = static_cast<LinkedListIterator*>(iterator);
    if (!it || !it->current) return VexResult(CONTAINER_ITERATOR_NOT_ON_ELEMENT);
    LinkedListNode* node = getListNode();
    manager->setElement(node, element);
    insertNodeAfter(it->current, node);
    return VexResult(CONTAINER_SUCCESS);
}

bool LinkedList::removeIteratorPosElement(ForwardIterator* iterator) {
    auto* it = static_cast<LinkedListIterator*>(iterator);
    if (!it || !it->current) return false;
    LinkedListNode* node = it->current;
    // Steps on before removeNode gives the node back. With A, B, C, removing at B leaves the
    // iterator on C; removing at C leaves it invalid.
    it->current = node->next;
    it->resetGetCounter();
    return removeNode(node);
}

bool LinkedList::removeElement(const void* element) {
    // Compares the address that getElement returns, not the contents, so equal bytes at another
    // address do not match. The first match alone is removed.
    for (LinkedListNode* node = head; node; node = node->next)
        if (manager->getElement(node) == element) return removeNode(node);
    return false;
}

bool LinkedList::removeAllElements() {
    LinkedListNode* node = head;
    while (node) {
        // Read before the node is given back. Iterators are not moved here, so rewind them before
        // further use.
        LinkedListNode* next = node->next;
        freeListNode(node);
        node = next;
    }
    head = nullptr;
    tail = nullptr;
    count = 0;
    return true;
}

ForwardIterator* LinkedList::createIterator() { return createBiDirectionalIterator(); }

// The first call builds the cached iterator and hands it out; a second call while that one is in
// use allocates a separate one. The result stands on no element, so rewind or fast-forward it
// before reading.
BiDirectionalIterator* LinkedList::createBiDirectionalIterator() {
    LinkedListIterator* it;
    if (!cachedIterator) {
        MembankPushAllocTag("LinkedList", 295);
        cachedIterator = containers::newAt<LinkedListIterator>("LinkedList", 295);
        MembankPopAllocTag();
        cachedIteratorInUse = false;
    }
    if (cachedIteratorInUse) {
        MembankPushAllocTag("LinkedList", 308);
        it = containers::newAt<LinkedListIterator>("LinkedList", 308);
        MembankPopAllocTag();
    } else {
        it = static_cast<LinkedListIterator*>(cachedIterator);
        cachedIteratorInUse = true;
    }
    it->attached = true;
    it->manager = manager;
    it->current = nullptr;
    it->resetGetCounter();
    iteratorCreated();
    return it;
}

void LinkedList::destroyIterator(ForwardIterator* iterator) {
    if (!iterator) return;
    static_cast<LinkedListIterator*>(iterator)->attached = false;
    iteratorDestroyed();
    // The cached iterator is only marked free for the next create call; a separately allocated one
    // is deleted.
    if (iterator == cachedIterator)
        cachedIteratorInUse = false;
    else
        delete iterator;
}

void LinkedList::rewindIterator(ForwardIterator* iterator) const {
    auto* it = static_cast<LinkedListIterator*>(iterator);
    if (!it) return;
    it->current = head;
    it->resetGetCounter();
}

void LinkedList::fastforwardIterator(ForwardIterator* iterator) const {
    auto* it = static_cast<LinkedListIterator*>(iterator);
    if (!it) return;
    it->current = tail;
    it->resetGetCounter();
}
