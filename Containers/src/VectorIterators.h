/*
 * Walks a vector by an element index that is checked against a captured count, so moving never
 * touches the storage. The realloc kind turns the index into an address in one contiguous buffer,
 * while the pool kind keeps a block number and that block's start beside its index. Both begin at
 * index -1 with count 0 and are therefore invalid until those fields are filled.
 */
#pragma once
// The iterators of the two vector kinds. Both work on a snapshot of the vector taken when they
// are bound and at each rewind.
#include "Containers/Vectors.h"

class ReallocVectorIterator : public BiDirectionalIterator {
public:
    void* get() override {
        incGetCounter();
        // The product is computed in size_t instead of int32_t, and the validity test keeps a
        // negative index out of the cast.
        return isValid() ? storage + static_cast<size_t>(index) * stride : nullptr;
    }
    bool isValid() const override { return index >= 0 && index < count; }
    bool moveForward(int steps) override {
        resetGetCounter();
        if (steps < 0) return false;
        for (int i = 0; i < steps; ++i) {
            // Tested before each step, so the step that leaves the range still counts as done:
            // with count 3 and index 2, moveForward(1) gives index 3 and true, and the next call
            // gives false.
            if (!isValid()) return false;
            ++index;
        }
        return true;
    }
    bool moveBackward(int steps) override {
        resetGetCounter();
        if (steps < 0) return false;
        for (int i = 0; i < steps; ++i) {
            if (!isValid()) return false;
            --index;
        }
        return true;
    }

    bool attached = false;
    int32_t stride = 0;
    int32_t count = 0;
    int32_t index = -1;
    char* storage = nullptr;
};

class PoolVectorIterator : public BiDirectionalIterator {
public:
    void* get() override;
    bool isValid() const override { return index >= 0 && index < count; }
    bool moveForward(int steps) override {
        resetGetCounter();
        if (steps < 0) return false;
        for (int i = 0; i < steps; ++i) {
            if (!isValid()) return false;
            ++index;
        }
        return true;
    }
    bool moveBackward(int steps) override {
        resetGetCounter();
        if (steps < 0) return false;
        for (int i = 0; i < steps; ++i) {
            if (!isValid()) return false;
            --index;
        }
        return true;
    }
    void forgetCachedBlock() {
        cachedBlock = 0;
        cachedBlockStart = 0;
    }

    bool attached = false;
    int32_t stride = 0;
    int32_t count = 0;
    int32_t cachedBlock = 0;
    int32_t cachedBlockStart = 0;
    int32_t index = -1;
    ReallocVector* blocks = nullptr;
};
