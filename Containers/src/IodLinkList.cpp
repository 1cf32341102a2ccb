#include "Containers/IodLinkList.h"

#include "Containers/src/ContainerMemory.h"
#include "Platform/CriticalSection.h"

namespace {

// Each operation holds the list's lock as well as the iterator's own (always in that order, as the
// list's operations do), so a step never reads links that another thread is writing.
class IodLinkListIterator : public BiDirectionalIterator {
public:
    void* get() override {
        CriticalSectionLock list(*listLock);
        CriticalSectionLock hold(lock);
        incGetCounter();
        return current ? current->data : nullptr;
    }
    bool isValid() const override {
        CriticalSectionLock list(*listLock);
        CriticalSectionLock hold(lock);
        return current != nullptr;
    }
    bool moveForward(int steps) override {
        CriticalSectionLock list(*listLock);
        CriticalSectionLock hold(lock);
        resetGetCounter();
        if (steps < 0) return false;
        for (int i = 0; i < steps; ++i) {
            if (!current) return false;
            current = current->next;
        }
        return true;
    }
    bool moveBackward(int steps) override {
        CriticalSectionLock list(*listLock);
        CriticalSectionLock hold(lock);
        resetGetCounter();
        if (steps < 0) return false;
        for (int i = 0; i < steps; ++i) {
            if (!current) return false;
            current = current->previous;
        }
        return true;
    }
    void place(IodListNode* node) {
        CriticalSectionLock list(*listLock);
        CriticalSectionLock hold(lock);
        current = node;
        resetGetCounter();
    }
    IodListNode* position() const {
        CriticalSectionLock list(*listLock);
        CriticalSectionLock hold(lock);
        return current;
    }

    IodListNode* current = nullptr;
    mutable CriticalSection lock;
    CriticalSection* listLock = nullptr;  // the lock of the list that made the iterator
};

}  // namespace

void* IodLinkList::operator new(size_t size) { return mallocx(size, containers::NEW_TAG); }
void IodLinkList::operator delete(void* block) { freex(block); }

IodLinkList::IodLinkList(bool freed, int perBlock)
    : memoryFreed(freed),
      count(0),
      iteratorCount(0),
      head(nullptr),
      tail(nullptr),
      lock(newTagged<CriticalSection>(containers::NEW_TAG)),
      usesNodeBlocks(perBlock > 0),
      nodesPerBlock(perBlock),
      iteratorTakeIndex(0),
      iteratorPutIndex(0),
      freeNodeHead(nullptr),
      nodeBlocks(nullptr),
      freeIterators(nullptr) {
    freeIterators = static_cast<BiDirectionalIterator**>(
        mallocx(MAX_FREE_ITERATORS * sizeof(BiDirectionalIterator*), "LinkList", 34));
    for (int i = 0; i < MAX_FREE_ITERATORS; ++i) freeIterators[i] = nullptr;
    prepareNodeSupply();
}

// The copy holds the same data pointers as the source, not copies of the data, so it starts with
// memoryFreed off; otherwise both lists could free one block. A source whose supply was released
// gives a copy that takes nodes singly.
IodLinkList::IodLinkList(IodLinkList& source) : IodLinkList(false, source.nodesPerBlock > 0 ? source.nodesPerBlock : 0) {
    appendAll(source);
    memoryFreed = false;
}

// The old elements go first, under the old memoryFreed setting, so data this list owned is freed
// before the flag is cleared for the shared pointers. Without the self check, emptying this list
// would empty the source too.
IodLinkList& IodLinkList::operator=(IodLinkList& source) {
    if (this == &source) return *this;
    removeAllElements();
    appendAll(source);
    memoryFreed = false;
    return *this;
}

void IodLinkList::appendAll(IodLinkList& source) {
    CriticalSectionLock hold(*source.lock);
    for (IodListNode* node = source.head; node; node = node->next) addToBackOfList(node->data);
}

// The order matters: removing elements still needs the lock and the node blocks, since
// giveBackNode writes into the nodes, so the supply is released after them and the lock last.
IodLinkList::~IodLinkList() {
    for (int i = 0; i < MAX_FREE_ITERATORS; ++i) delete freeIterators[i];
    freex(freeIterators);
    freeIterators = nullptr;
    removeAllElements();
    releaseNodeSupply();
    deleteTagged(lock);
    lock = nullptr;
}

void IodLinkList::prepareNodeSupply() {
    freeNodeHead = nullptr;
    // With 0 nodes per block the inner list allocates its own nodes singly, so construction does
    // not recurse further.
    if (usesNodeBlocks) nodeBlocks = new IodLinkList(true, 0);  // owns and frees the blocks
}

void IodLinkList::releaseNodeSupply() {
    freeNodeHead = nullptr;
    delete nodeBlocks;
    nodeBlocks = nullptr;
    nodesPerBlock = -1;
}

IodListNode* IodLinkList::takeNode() {
    CriticalSectionLock hold(*lock);
    if (!usesNodeBlocks) return static_cast<IodListNode*>(mallocx(sizeof(IodListNode), "ListNode", 11));
    if (!freeNodeHead) {
        if (nodesPerBlock <= 0 || !nodeBlocks) return nullptr;  // the supply was released
        auto* block = static_cast<IodListNode*>(mallocx(static_cast<size_t>(nodesPerBlock) * sizeof(IodListNode), "LinkList", 513));
        nodeBlocks->addToBackOfList(block);
        // Each new node is pushed on the free list, so a block of 3 is handed out as block[2],
        // block[1], block[0].
        for (int i = 0; i < nodesPerBlock; ++i) {
            block[i].data = nullptr;
            block[i].previous = nullptr;
            block[i].next = freeNodeHead;
            freeNodeHead = &block[i];
        }
    }
    IodListNode* node = freeNodeHead;
    freeNodeHead = node->next;
    return node;
}

// Overwrites or frees the node, so callers must read its next pointer beforehand. It takes no lock
// itself and relies on removeNode holding it.
void IodLinkList::giveBackNode(IodListNode* node) {
    if (!usesNodeBlocks) {
        freex(node);
        return;
    }
    node->data = nullptr;
    node->previous = nullptr;
    node->next = freeNodeHead;
    freeNodeHead = node;
}

VexResult IodLinkList::insertNodeBefore(IodListNode* position, IodListNode* node) {
    if (!node) return VexResult(CONTAINER_NO_NODE_GIVEN);
    CriticalSectionLock hold(*lock);
    ++count;
    if (!position) position = head;
    if (position) {
        node->next = position;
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
    return VexResult(CONTAINER_SUCCESS);
}

VexResult IodLinkList::insertNodeAfter(IodListNode* position, IodListNode* node) {
    if (!node) return VexResult(CONTAINER_NO_NODE_GIVEN);
    CriticalSectionLock hold(*lock);
    if (!position) position = tail;
    // Handed over before count is raised, because insertNodeBefore counts the node itself.
    if (!position) return insertNodeBefore(nullptr, node);
    ++count;
    node->previous = position;
    node->next = position->next;
    position->next = node;
    if (node->next)
        node->next->previous = node;
    else
        tail = node;
    return VexResult(CONTAINER_SUCCESS);
}

// The node must belong to this list, which is not checked. Removing the only node leaves head and
// tail null.
bool IodLinkList::removeNode(IodListNode* node) {
    if (!node) return false;
    CriticalSectionLock hold(*lock);
    if (node->previous) node->previous->next = node->next;
    if (node->next) node->next->previous = node->previous;
    if (node == head) head = node->next;
    if (node == tail) tail = node->previous;
    if (memoryFreed) freex(node->data);
    giveBackNode(node);
    --count;
    return true;
}

// Every add takes a node under the lock and links it next to a position (null for an empty list).
VexResult IodLinkList::addNode(IodListNode* position, void* data, bool before) {
    CriticalSectionLock hold(*lock);
    IodListNode* node = takeNode();
    if (!node) return VexResult(CONTAINER_NO_FREE_NODE);
    node->data = data;
    return before ? insertNodeBefore(position, node) : insertNodeAfter(position, node);
}

VexResult IodLinkList::addToBackOfList(void* data) {
    // The tail is read under the lock: another thread may be adding at the same time.
    CriticalSectionLock hold(*lock);
    return addNode(tail, data, false);
}

VexResult IodLinkList::addToFrontOfList(void* data) {
    CriticalSectionLock hold(*lock);
    return addNode(head, data, true);
}

VexResult IodLinkList::addBeforeIteratorPos(ForwardIterator* iterator, void* data) {
    auto* it = static_cast<IodLinkListIterator*>(iterator);
    IodListNode* position = it ? it->position() : nullptr;
    if (!position) return VexResult(CONTAINER_ITERATOR_NOT_ON_ELEMENT);
    return addNode(position, data, true);
}

VexResult IodLinkList::addAfterIteratorPos(ForwardIterator* iterator, void* data) {
    auto* it = static_cast<IodLinkListIterator*>(iterator);
    IodListNode* position = it ? it->position() : nullptr;
    if (!position) return VexResult(CONTAINER_ITERATOR_NOT_ON_ELEMENT);
    return addNode(position, data, false);
}

bool IodLinkList::removeIteratorPosElement(ForwardIterator* iterator) {
    auto* it = static_cast<IodLinkListIterator*>(iterator);
    if (!it) return false;
    CriticalSectionLock hold(*lock);
    IodListNode* node = it->position();
    if (!node) return false;
    // The iterator moves on before the node is given back, as the next pointer is lost then. With
    // A, B, C and the iterator on B it ends on C; on C it ends on no element.
    it->place(node->next);
    return removeNode(node);
}

bool IodLinkList::removeElement(void* data) {
    CriticalSectionLock hold(*lock);
    // Compares addresses, not contents, and removes the first match. It returns at once because
    // node cannot be used for the loop's next step after removal.
    for (IodListNode* node = head; node; node = node->next)
        if (node->data == data) return removeNode(node);
    return false;
}

bool IodLinkList::removeAllElements() {
    CriticalSectionLock hold(*lock);
    while (head) removeNode(head);
    head = nullptr;
    tail = nullptr;
    return true;
}

int IodLinkList::getNumElements() const {
    CriticalSectionLock hold(*lock);
    return count;
}

bool IodLinkList::isMemoryFreed() const {
    CriticalSectionLock hold(*lock);
    return memoryFreed;
}

void IodLinkList::setMemoryStyle(bool freed) {
    CriticalSectionLock hold(*lock);
    // Applies to later removals, including those of elements added before the change.
    memoryFreed = freed;
}

BiDirectionalIterator* IodLinkList::createIterator() {
    CriticalSectionLock hold(*lock);
    BiDirectionalIterator* it = freeIterators[iteratorTakeIndex];
    if (it) {
        freeIterators[iteratorTakeIndex] = nullptr;
        iteratorTakeIndex = (iteratorTakeIndex + 1) % MAX_FREE_ITERATORS;
    } else {
        auto* made = new IodLinkListIterator();
        made->listLock = lock;
        it = made;
    }
    static_cast<IodLinkListIterator*>(it)->place(nullptr);
    ++iteratorCount;
    return it;
}

void IodLinkList::destroyIterator(ForwardIterator* iterator) {
    if (!iterator) return;
    CriticalSectionLock hold(*lock);
    // An occupied put slot means the ring is full, so this iterator is deleted instead of parked.
    if (freeIterators[iteratorPutIndex]) {
        delete iterator;
    } else {
        auto* it = static_cast<IodLinkListIterator*>(iterator);
        it->place(nullptr);
        freeIterators[iteratorPutIndex] = it;
        iteratorPutIndex = (iteratorPutIndex + 1) % MAX_FREE_ITERATORS;
    }
    --iteratorCount;
}

int IodLinkList::getNumberOfParkedIterators() const {
    CriticalSectionLock hold(*lock);
    int parked = 0;
    for (int i = 0; i < MAX_FREE_ITERATORS; ++i)
        if (freeIterators[i]) ++parked;
    return parked;
}

void IodLinkList::rewindIterator(ForwardIterator* iterator) const {
    if (!iterator) return;
    CriticalSectionLock hold(*lock);
    static_cast<IodLinkListIterator*>(iterator)->place(head);
}

void IodLinkList::fastforwardIterator(ForwardIterator* iterator) const {
    if (!iterator) return;
    CriticalSectionLock hold(*lock);
    static_cast<IodLinkListIterator*>(iterator)->place(tail);
}
