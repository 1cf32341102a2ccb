#pragma once
// String interning: one owned copy of each distinct string, the same pointer handed back for
// every equal string, so that callers may keep and compare the pointers. And UniqueDataMap,
// which gives small integer indexes to distinct blocks of data of one size.
#include "Containers/Container.h"
#include "Containers/Trees.h"

class CONTAINERS_API StringTable : public Container {
public:
    // Any value other than CASE_SENSITIVE compares ignoring case.
    enum StringCompareStyle : int32_t { CASE_SENSITIVE = 0, CASE_INSENSITIVE = 1 };

    StringTable();
    // Deletes the tree object without shutting it down.
    ~StringTable() override;
    // The destructor deletes the tree: a shallow copy would delete it twice.
    StringTable(const StringTable&) = delete;
    StringTable& operator=(const StringTable&) = delete;

    void initialize(const StringCompareStyle& style, int initialNodes, int growIncrement, const GrowthStyle& growth);
    // The table's copy of the string; null for a null string.
    const char* addString(const char* string);
    int getNumberOfStrings() const;
    // Iteration yields the strings in ascending order of the compare style.
    ForwardIterator* createIterator() override;
    void destroyIterator(ForwardIterator* iterator) override;
    void rewindIterator(ForwardIterator* iterator) const override;
    // Frees every copy: every pointer handed out becomes invalid.
    void shutdown();

protected:
    bool initialized;
    SplayTree* tree;
};

class CONTAINERS_API UniqueDataMap {
public:
    CONTAINERS_TAGGED_NEW

    // The pointer array grows by this many entries.
    static const int mENTRY_GROWTH = 50;

    UniqueDataMap();
    ~UniqueDataMap();

    void initialize(int dataSize);
    // The index of the first stored block with the same dataSize bytes, else the new index of the
    // pointer (the data is not copied and must stay alive). -1 for null data.
    int addData(void* data);
    void* getData(int index) { return entries[index]; }
    int getNumberOfEntries() const { return count; }
    int getCapacity() const { return capacity; }
    void shutdown();

private:
    int insertData(void* data);
    void reallocDataMap();

    bool initialized;
    int32_t dataSize;
    int32_t count;
    int32_t capacity;
    void** entries;
};
