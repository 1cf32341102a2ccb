#pragma once
// The doubly linked list of elements (stored by reference or by copy), with nodes drawn from an
// ElementNodeManager that the list owns or shares, and the Stack and Queue built on it.
#include "Containers/Container.h"
#include "Containers/NodeManagers.h"

struct LinkedListNode {
    LinkedListNode* previous;
    LinkedListNode* next;
    // the element slot follows
};

class CONTAINERS_API LinkedList : public Container {
public:
    LinkedList();
    ~LinkedList() override;

    void initialize(int initialNodes, int growIncrement, const GrowthStyle& style);
    void initializeCopyElements(int elementSize, int initialNodes, int growIncrement, const GrowthStyle& style);
    // Shares the caller's manager, which must hold LIST_NODES; the list never destroys it.
    void initialize(ElementNodeManager* manager);
    void shutdown();

    void addToFrontOfList(const void* element);
    void addToBackOfList(const void* element);
    // CONTAINER_ITERATOR_NOT_ON_ELEMENT when the iterator is null or stands on no node.
    VexResult addBeforeIteratorPos(ForwardIterator* iterator, const void* element);
    VexResult addAfterIteratorPos(ForwardIterator* iterator, const void* element);
    // Moves the iterator to the next node, then removes the node it stood on.
    bool removeIteratorPosElement(ForwardIterator* iterator);
    bool removeElement(const void* element);
    bool removeAllElements();
    int getNumberOfElements() const { return count; }

    ForwardIterator* createIterator() override;
    BiDirectionalIterator* createBiDirectionalIterator();
    void destroyIterator(ForwardIterator* iterator) override;
    void rewindIterator(ForwardIterator* iterator) const override;
    void fastforwardIterator(ForwardIterator* iterator) const;

    // Reads without an iterator, for owners that only look at the ends.
    void* getFrontElement() const { return head ? manager->getElement(head) : nullptr; }
    void* getBackElement() const { return tail ? manager->getElement(tail) : nullptr; }
    ElementNodeManager* getManager() const { return manager; }

protected:
    friend class LinkedListAdapter;
    friend struct HashTableOps;

    LinkedListNode* getListNode() { return static_cast<LinkedListNode*>(manager->ElementNodeManager::allocateNode()); }
    void freeListNode(LinkedListNode* node) { manager->ElementNodeManager::freeNode(node); }
    void insertNodeBefore(LinkedListNode* position, LinkedListNode* node);
    void insertNodeAfter(LinkedListNode* position, LinkedListNode* node);
    bool removeNode(LinkedListNode* node);
    // Unlinks a node without giving it back to the manager.
    void unlinkNode(LinkedListNode* node);

    bool initialized;
    bool ownsManager;
    ElementNodeManager* manager;
    int32_t count;
    LinkedListNode* head;
    LinkedListNode* tail;
    bool cachedIteratorInUse;
    BiDirectionalIterator* cachedIterator;
};

// What Stack and Queue share: the list they own, its setup and teardown, the front read, the
// count and the iterators. Only the ends they add and take from differ.
class CONTAINERS_API LinkedListAdapter : public Container {
public:
    void initialize(int initialNodes, int growIncrement, const GrowthStyle& style);
    void initializeCopyElements(int elementSize, int initialNodes, int growIncrement, const GrowthStyle& style);
    void initialize(ElementNodeManager* manager);
    void shutdown();

    void* read() const { return list->getFrontElement(); }
    int getNumberOfElements() const { return list->getNumberOfElements(); }

    ForwardIterator* createIterator() override { return list->createIterator(); }
    void destroyIterator(ForwardIterator* iterator) override { list->destroyIterator(iterator); }
    void rewindIterator(ForwardIterator* iterator) const override { list->rewindIterator(iterator); }

protected:
    LinkedListAdapter();
    ~LinkedListAdapter() override;

    // Reads and unlinks the front node directly: the same result as a rewound iterator's get and
    // removeIteratorPosElement, without the iterator round trip.
    void* removeFrontElement() {
        LinkedListNode* node = list->head;
        if (!node) return nullptr;
        void* element = list->manager->getElement(node);
        list->removeNode(node);
        return element;
    }

    LinkedList* list;
    bool initialized;
};

// Last in, first out. Iteration runs from the top down; iterators are counted by the list.
class CONTAINERS_API Stack : public LinkedListAdapter {
public:
    Stack();
    ~Stack() override;

    void push(const void* element) { list->addToFrontOfList(element); }
    // For copied elements the address returned lies in a node already given back to the pool:
    // copy the element out before the next insertion into any list of that pool.
    void* pop();
};

// First in, first out.
class CONTAINERS_API Queue : public LinkedListAdapter {
public:
    Queue();
    ~Queue() override;

    void put(const void* element) { list->addToBackOfList(element); }
    // Removes and returns the front element; see Stack::pop about copied elements.
    void* get();
};
