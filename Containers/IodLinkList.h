#pragma once
// A doubly linked list of caller pointers that several threads may use: insertions, removals and
// the iterator pool are serialized by the list's critical section. Nodes can come from blocks of
// the list's own, iterators are recycled through three parking slots, and the list can own (free)
// the data it holds.
#include "Containers/Container.h"

class CriticalSection;

struct IodListNode {
    void* data;
    IodListNode* previous;
    IodListNode* next;
};

// Thread safety. Every operation takes the list's lock, the iterators' operations included, so
// adding (at either end or at an iterator), removing by value or all, counting, and creating,
// destroying, rewinding and walking iterators may happen on any threads at once: a walk while
// other threads add sees each element at most once and never a half-linked node.
// Not safe: removing a node (by value, all, or at an iterator) while another thread's iterator
// stands on it or may step onto it, and reading the data of an element that another thread may
// remove (a list that frees its data frees it on removal). Callers that remove while others walk
// keep the two apart with a lock of their own. An iterator belongs to one thread at a time, and
// every iterator is destroyed before its list.
class CONTAINERS_API IodLinkList {
public:
    CONTAINERS_TAGGED_NEW

    static const int MAX_FREE_ITERATORS = 3;

    // memoryFreed: removing an element frees its data with freex. nodesPerBlock > 0: nodes come
    // from blocks of that many.
    IodLinkList(bool memoryFreed, int nodesPerBlock);
    // A list of its own with the same data pointers in order; it never frees the data.
    IodLinkList(IodLinkList& source);
    // Empties this list (freeing the data if it owns it), then takes the source's pointers as the
    // copy constructor does.
    IodLinkList& operator=(IodLinkList& source);
    ~IodLinkList();

    VexResult addToBackOfList(void* data);
    VexResult addToFrontOfList(void* data);
    VexResult addBeforeIteratorPos(ForwardIterator* iterator, void* data);
    VexResult addAfterIteratorPos(ForwardIterator* iterator, void* data);
    bool removeIteratorPosElement(ForwardIterator* iterator);
    bool removeElement(void* data);
    bool removeAllElements();
    int getNumElements() const;
    bool isMemoryFreed() const;
    void setMemoryStyle(bool freed);

    BiDirectionalIterator* createIterator();
    void destroyIterator(ForwardIterator* iterator);
    void rewindIterator(ForwardIterator* iterator) const;
    void fastforwardIterator(ForwardIterator* iterator) const;
    bool allIteratorsAccountedFor() const { return iteratorCount == 0; }
    int getNumberOfParkedIterators() const;

protected:
    VexResult insertNodeBefore(IodListNode* position, IodListNode* node);
    VexResult insertNodeAfter(IodListNode* position, IodListNode* node);
    bool removeNode(IodListNode* node);
    IodListNode* takeNode();
    VexResult addNode(IodListNode* position, void* data, bool before);
    void giveBackNode(IodListNode* node);
    void prepareNodeSupply();
    void releaseNodeSupply();
    void appendAll(IodLinkList& source);

    bool memoryFreed;
    int32_t count;
    int32_t iteratorCount;
    IodListNode* head;
    IodListNode* tail;
    CriticalSection* lock;
    bool usesNodeBlocks;
    int32_t nodesPerBlock;
    int32_t iteratorTakeIndex;
    int32_t iteratorPutIndex;
    IodListNode* freeNodeHead;
    IodLinkList* nodeBlocks;
    BiDirectionalIterator** freeIterators;
};
