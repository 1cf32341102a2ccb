#pragma once
// The base of every container: the iterator interfaces, the growth styles, the result codes and
// the count of iterators a container has handed out and not yet taken back.
#include <cstddef>
#include <cstdint>

#include "Platform/VexResult.h"

// Exported by the library itself, imported by every other user of this header.
#if !defined(_WIN32)
#define CONTAINERS_API __attribute__((visibility("default")))
#elif defined(Containers_EXPORTS)
#define CONTAINERS_API __declspec(dllexport)
#else
#define CONTAINERS_API __declspec(dllimport)
#endif

// Result codes of the container operations that return a VexResult.
enum ContainerResultCode : uint32_t {
    CONTAINER_SUCCESS = 0x81090002u,
    CONTAINER_ITERATOR_NOT_ON_ELEMENT = 0x49090001u,
    CONTAINER_NO_FREE_NODE = 0x43090003u,
    CONTAINER_NO_NODE_GIVEN = 0x41090003u,
    CONTAINER_STACK_MEMORY_FULL = 0x43090012u,
    CONTAINER_NO_STACK_POSITION = 0x43090013u,
};

// Objects of the library and the objects it creates for itself come from the base library's
// allocator under the owner tag "Containers::New".
#define CONTAINERS_TAGGED_NEW                                     \
    static void* operator new(size_t size);                       \
    static void operator delete(void* block);                     \
    static void* operator new(size_t, void* place) { return place; } \
    static void operator delete(void*, void*) {}

class CONTAINERS_API Iterator {
public:
    CONTAINERS_TAGGED_NEW
    // Exported for owners that want to flag a loop reading one element too often.
    static const int mSUSPICIOUS_GET_COUNT;

    Iterator() : getCounter(0) {}
    virtual ~Iterator();
    // The element under the iterator, or null when it stands on none. Counts the call.
    virtual void* get() = 0;
    virtual bool isValid() const = 0;

    void resetGetCounter() { getCounter = 0; }
    int getGetCounter() const { return getCounter; }

protected:
    void incGetCounter() { ++getCounter; }

    int32_t getCounter;
};

class CONTAINERS_API ForwardIterator : public Iterator {
public:
    // n > 0: true only when all n steps were taken; n == 0: true; n < 0: false (the list and
    // circular buffer iterators state their own exceptions).
    virtual bool moveForward(int count) = 0;
};

class CONTAINERS_API BiDirectionalIterator : public ForwardIterator {
public:
    virtual bool moveBackward(int count) = 0;
};

class CONTAINERS_API Container {
public:
    CONTAINERS_TAGGED_NEW

    // How a growable store adds room when it runs out. Any value other than 0 and 1 fits.
    enum GrowthStyle : int32_t {
        GROW_BY_INCREMENT = 0,
        GROW_BY_TWICE_CAPACITY = 1,
        GROW_TO_FIT = 2,
    };

    Container() : iteratorCount(0) {}
    virtual ~Container();
    virtual ForwardIterator* createIterator() = 0;
    virtual void destroyIterator(ForwardIterator* iterator) = 0;
    virtual void rewindIterator(ForwardIterator* iterator) const = 0;

    // The one check an owner can make: false while any iterator is outstanding.
    bool allIteratorsAccountedFor() const { return iteratorCount == 0; }

    // Room to add when a store of `capacity` elements must hold `needed`: the style's addition,
    // raised to the shortfall when it falls short. Never overflows an int.
    static int growthAddition(GrowthStyle style, int increment, int capacity, int needed);

protected:
    void iteratorCreated() { ++iteratorCount; }
    void iteratorDestroyed() { --iteratorCount; }

    int32_t iteratorCount;
};
