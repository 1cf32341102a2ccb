#pragma once
// The iterator of LinkedList (and so of Stack and Queue).
#include "Containers/LinkedList.h"

class LinkedListIterator : public BiDirectionalIterator {
public:
    void* get() override {
        incGetCounter();
        return current ? manager->getElement(current) : nullptr;
    }
    bool isValid() const override { return current != nullptr; }
    // A list iterator takes no step for n <= 0 and reports true, negative counts included.
    bool moveForward(int steps) override {
        resetGetCounter();
        for (int i = 0; i < steps; ++i) {
            if (!current) return false;
            current = current->next;
        }
        return true;
    }
    bool moveBackward(int steps) override {
        resetGetCounter();
        if (steps < 0) return false;
        for (int i = 0; i < steps; ++i) {
            if (!current) return false;
            current = current->previous;
        }
        return true;
    }

    bool attached = false;
    LinkedListNode* current = nullptr;
    ElementNodeManager* manager = nullptr;
};
