#pragma once
// A mark-and-release (bump) allocator over one aligned region: allocation is a bounds check and
// an addition, and a stack position releases everything allocated after it in one step.
#include "Containers/Container.h"

class CONTAINERS_API StackMemory {
public:
    CONTAINERS_TAGGED_NEW

    static const int mSTANDARD_MEMORY_ALIGNMENT;

    StackMemory();
    ~StackMemory();

    // Alignments are powers of two up to 4096; any other value uses mSTANDARD_MEMORY_ALIGNMENT.
    void initialize(int size, int alignment);
    // The caller's region: its start is rounded up to the alignment and the size reduced by the
    // bytes skipped. With ownsMemory the region is freed with freex at shutdown.
    void initialize(int size, void* memory, int alignment, bool ownsMemory);
    void* allocate(int bytes);
    // Null when the bytes (with the padding the alignment needs) do not fit; state unchanged then,
    // except that the peak usage follows the top.
    void* allocate(int bytes, int alignment);
    VexResult pushStackPosition();
    VexResult popStackPosition();
    void emptyStack();
    int getPeakUsage() const { return peakUsage; }
    int getTop() const { return top; }
    int getSize() const { return size; }
    void* getBase() const { return base; }
    void shutdown();

protected:
    bool initialized;
    bool ownsMemory;
    int32_t alignment;
    int32_t size;
    char* base;
    int32_t peakUsage;
    int32_t top;
    int32_t stackPositionHead;
    // The caller's pointer as given, which is what an owned region is freed by (the aligned base
    // may lie past it).
    void* region;
};
