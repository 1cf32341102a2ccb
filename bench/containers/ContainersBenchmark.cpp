// Benchmarks of the container library against the standard library. Every workload is written
// twice, as a user of each would write it; benchmarks are named "<workload>/ours/<n>" and
// "<workload>/std/<n>", and the table at the end gives each pair's time ratio (ours / std).
//
// Sections: lists, stacks and queues; trees; string table; hash tables; vectors; stack memory;
// the ratio reporter and main.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>
#include <map>
#include <queue>
#include <random>
#include <stack>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Containers/HashTables.h"
#include "Containers/LinkedList.h"
#include "Containers/StackMemory.h"
#include "Containers/StringTable.h"
#include "Containers/Trees.h"
#include "Containers/Vectors.h"

namespace {

// Shared zero-filled ints whose addresses serve as elements, so the sums below are zero and only
// the work counts. The vector grows but doesn't shrink. Growth can move it, so a caller asks for
// its full size before it stores any address.
std::vector<int>& payload(int n) {
    static std::vector<int> data;
    if (static_cast<int>(data.size()) < n) data.resize(static_cast<size_t>(n));
    return data;
}

// ---------------------------------------------------------------- lists, stacks and queues

void ListAddFrontBack_ours(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<int>& data = payload(n);
    LinkedList list;
    // Set up outside the timed loop and told of n elements in advance, so the loop measures adding
    // and emptying.
    list.initialize(n, 1024, Container::GROW_BY_INCREMENT);
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            // Odd indices go to the front and even ones to the back: four elements end up as 3, 1,
            // 0, 2.
            if (i & 1)
                list.addToFrontOfList(&data[i]);
            else
                list.addToBackOfList(&data[i]);
        }
        // Emptying is part of the timed work, and it gives the next iteration the same empty
        // start.
        list.removeAllElements();
    }
    list.shutdown();
}

void ListAddFrontBack_std(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<int>& data = payload(n);
    // Holds bare pointers like the list it is compared with, and allocates a node for each one.
    std::list<void*> list;
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            if (i & 1)
                list.push_front(&data[i]);
            else
                list.push_back(&data[i]);
        }
        list.clear();
    }
}

void ListIterate_ours(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<int>& data = payload(n);
    LinkedList list;
    list.initialize(n, 1024, Container::GROW_BY_INCREMENT);
    for (int i = 0; i < n; ++i) list.addToBackOfList(&data[i]);
    for (auto _ : state) {
        long sum = 0;
        // The iterator is created and destroyed in each iteration, because a user pays for both on
        // every walk.
        ForwardIterator* it = list.createIterator();
        for (list.rewindIterator(it); it->isValid(); it->moveForward(1)) sum += *static_cast<int*>(it->get());
        list.destroyIterator(it);
        // Without a visible use of the sum, the compiler could drop the whole walk.
        benchmark::DoNotOptimize(sum);
    }
    list.shutdown();
}

void ListIterate_std(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<int>& data = payload(n);
    std::list<void*> list;
    for (int i = 0; i < n; ++i) list.push_back(&data[i]);
    for (auto _ : state) {
        long sum = 0;
        for (void* p : list) sum += *static_cast<int*>(p);
        benchmark::DoNotOptimize(sum);
    }
}

// Fill, then remove every other element by iterator, then the rest.
void ListRemoveByIterator_ours(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<int>& data = payload(n);
    LinkedList list;
    list.initialize(n, 1024, Container::GROW_BY_INCREMENT);
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) list.addToBackOfList(&data[i]);
        ForwardIterator* it = list.createIterator();
        // With five elements the first pass removes 0, 2 and 4, and the second removes 1 and 3.
        for (int pass = 0; pass < 2; ++pass) {
            bool remove = true;
            // The loop header has no step of its own. Removal is expected to leave the iterator on
            // the following element, so a further step would skip one.
            for (list.rewindIterator(it); it->isValid(); remove = !remove) {
                if (remove || pass == 1)
                    list.removeIteratorPosElement(it);
                else
                    it->moveForward(1);
            }
        }
        list.destroyIterator(it);
    }
    list.shutdown();
}

void ListRemoveByIterator_std(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<int>& data = payload(n);
    std::list<void*> list;
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) list.push_back(&data[i]);
        for (int pass = 0; pass < 2; ++pass) {
            bool remove = true;
            // Same pattern as above; erase invalidates its iterator, so the walk continues from
            // the one it returns.
            for (auto it = list.begin(); it != list.end(); remove = !remove) {
                if (remove || pass == 1)
                    it = list.erase(it);
                else
                    ++it;
            }
        }
    }
}

void StackPushPop_ours(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<int>& data = payload(n);
    Stack stack;
    stack.initialize(n, 1024, Container::GROW_BY_INCREMENT);
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) stack.push(&data[i]);
        // A null pointer from pop ends the loop, so null could not be used as an element here.
        // Payload addresses are never null.
        long sum = 0;
        while (void* p = stack.pop()) sum += *static_cast<int*>(p);
        benchmark::DoNotOptimize(sum);
    }
    stack.shutdown();
}

void StackPushPop_std(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<int>& data = payload(n);
    std::stack<void*> stack;
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) stack.push(&data[i]);
        long sum = 0;
        // The standard stack can't signal emptiness through pop, which returns nothing, so each
        // round takes a test, a read and a pop.
        while (!stack.empty()) {
            sum += *static_cast<int*>(stack.top());
            stack.pop();
        }
        benchmark::DoNotOptimize(sum);
    }
}

void QueuePutGet_ours(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<int>& data = payload(n);
    Queue queue;
    queue.initialize(n, 1024, Container::GROW_BY_INCREMENT);
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) queue.put(&data[i]);
        // As with the stack, a null result marks the end and needs no separate test for emptiness.
        long sum = 0;
        while (void* p = queue.get()) sum += *static_cast<int*>(p);
        benchmark::DoNotOptimize(sum);
    }
    queue.shutdown();
}

void QueuePutGet_std(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<int>& data = payload(n);
    std::queue<void*> queue;
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) queue.push(&data[i]);
        long sum = 0;
        // Reading the front and removing it are separate calls here too.
        while (!queue.empty()) {
            sum += *static_cast<int*>(queue.front());
            queue.pop();
        }
        benchmark::DoNotOptimize(sum);
    }
}

// ---------------------------------------------------------------- trees

BinaryTree::TreeUserDataComparisonResult compareInts(const void* a, const void* b) {
    const int x = *static_cast<const int*>(a), y = *static_cast<const int*>(b);
    // Compares instead of subtracting, so large values of opposite sign can't overflow.
    return x == y ? BinaryTree::EQUAL : (x > y ? BinaryTree::GREATER_THAN : BinaryTree::LESS_THAN);
}

// std::map ordered by the same callback, called through a pointer as the tree calls it.
struct CallbackLess {
    // Stored as a pointer so that the map also pays for an indirect call on each comparison.
    BinaryTree::CompareFunction compare = compareInts;
    // The map needs only "less": two keys of which neither is less than the other count as equal.
    bool operator()(const int* a, const int* b) const { return compare(a, b) == BinaryTree::LESS_THAN; }
};

// Builds the keys 0 to n-1 once for each size and order, and keeps them for the whole run. The
// trees store addresses of these ints, and adding another entry to a std::map doesn't move the
// existing ones, so those addresses stay valid.
const std::vector<int>& treeKeys(int n, bool ascending) {
    static std::map<std::pair<int, bool>, std::vector<int>> cache;
    std::vector<int>& keys = cache[{n, ascending}];
    if (keys.empty()) {
        keys.resize(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) keys[i] = i;
        // The fixed seed gives the same shuffled order in every run.
        if (!ascending) std::shuffle(keys.begin(), keys.end(), std::mt19937(42));
    }
    return keys;
}

// Insert every key, find every key, empty the tree.
template <bool Splay, bool Ascending>
void Tree_ours(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<int>& keys = treeKeys(n, Ascending);
    // One type serves both tree workloads. With Splay off, the qualified BinaryTree:: calls below
    // bypass the splay tree's own versions of add and find.
    SplayTree tree;
    tree.initialize(compareInts, n, 1024, Container::GROW_BY_INCREMENT);
    for (auto _ : state) {
        for (const int& k : keys) {
            if (Splay)
                tree.add(const_cast<int*>(&k), const_cast<int*>(&k));
            else
                tree.BinaryTree::add(&k, &k);
        }
        long found = 0;
        for (const int& k : keys) {
            if (Splay) {
                void* value;
                // Adding up the results gives each lookup a use, so it can't be optimized away.
                found += tree.find(const_cast<int*>(&k), &value);
            } else {
                const void* value;
                found += tree.BinaryTree::find(&k, &value);
            }
        }
        benchmark::DoNotOptimize(found);
        // Empties the tree in the timed loop; otherwise the next iteration would add keys that are
        // already there.
        tree.removeAll();
    }
    tree.shutdown();
}

template <bool Ascending>
void Tree_std(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<int>& keys = treeKeys(n, Ascending);
    // The keys are addresses, but the comparison orders them by the ints behind them.
    std::map<const int*, const int*, CallbackLess> map;
    for (auto _ : state) {
        for (const int& k : keys) map.emplace(&k, &k);
        long found = 0;
        // The comparison binds tighter than the addition, so each key found adds 1.
        for (const int& k : keys) found += map.find(&k) != map.end();
        benchmark::DoNotOptimize(found);
        map.clear();
    }
}

// The wrappers give the template instances plain names for the PAIR macro. Both tree types are
// measured against the same std::map code, registered once for each so that every row has its
// partner.
void BinaryTreeRandom_ours(benchmark::State& s) { Tree_ours<false, false>(s); }
void BinaryTreeRandom_std(benchmark::State& s) { Tree_std<false>(s); }
void SplayTreeRandom_ours(benchmark::State& s) { Tree_ours<true, false>(s); }
void SplayTreeRandom_std(benchmark::State& s) { Tree_std<false>(s); }
// Ascending keys are the worst order for a binary tree that doesn't rebalance: each key goes below
// the last, so 10 000 inserts take about 50 million steps.
void BinaryTreeAscending_ours(benchmark::State& s) { Tree_ours<false, true>(s); }
void BinaryTreeAscending_std(benchmark::State& s) { Tree_std<true>(s); }
void SplayTreeAscending_ours(benchmark::State& s) { Tree_ours<true, true>(s); }
void SplayTreeAscending_std(benchmark::State& s) { Tree_std<true>(s); }

// ---------------------------------------------------------------- string table

const std::vector<std::string>& words(int n) {
    // Holds the list for one size at a time. A call with another n rebuilds it and invalidates the
    // strings handed out before, so a benchmark fetches it once and keeps to that size.
    static std::vector<std::string> list;
    if (static_cast<int>(list.size()) != n) {
        list.clear();
        std::mt19937 random(3);
        // The index at the end keeps the strings distinct even when the random part repeats, which
        // is what makes each first insertion a miss.
        for (int i = 0; i < n; ++i) list.push_back("gui_item_" + std::to_string(random() % 1000000) + "_" + std::to_string(i));
    }
    return list;
}

void StringTableMisses_ours(benchmark::State& state) {
    const std::vector<std::string>& w = words(static_cast<int>(state.range(0)));
    StringTable table;
    for (auto _ : state) {
        // The table is built and torn down in each iteration so that it starts empty. Setup and
        // teardown are therefore part of the time.
        table.initialize(StringTable::CASE_SENSITIVE, static_cast<int>(w.size()), 256, Container::GROW_BY_INCREMENT);
        for (const std::string& s : w) benchmark::DoNotOptimize(table.addString(s.c_str()));
        table.shutdown();
    }
}

void StringTableMisses_std(benchmark::State& state) {
    const std::vector<std::string>& w = words(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Built and destroyed inside the loop as well, to match the table's setup and teardown.
        std::unordered_set<std::string> set;
        // The address of the stored string plays the part of the pointer that addString returns.
        for (const std::string& s : w) benchmark::DoNotOptimize(&*set.insert(s).first);
    }
}

void StringTableHits_ours(benchmark::State& state) {
    const std::vector<std::string>& w = words(static_cast<int>(state.range(0)));
    StringTable table;
    table.initialize(StringTable::CASE_SENSITIVE, static_cast<int>(w.size()), 256, Container::GROW_BY_INCREMENT);
    // Adds all strings before timing starts, so the timed calls meet strings already in the table.
    for (const std::string& s : w) table.addString(s.c_str());
    for (auto _ : state)
        for (const std::string& s : w) benchmark::DoNotOptimize(table.addString(s.c_str()));
    table.shutdown();
}

void StringTableHits_std(benchmark::State& state) {
    const std::vector<std::string>& w = words(static_cast<int>(state.range(0)));
    // Filled in advance; the timed inserts find an equal string and leave the set unchanged.
    std::unordered_set<std::string> set(w.begin(), w.end());
    for (auto _ : state)
        for (const std::string& s : w) benchmark::DoNotOptimize(&*set.insert(s).first);
}

// ---------------------------------------------------------------- hash tables

template <int N>
using Key = std::array<unsigned char, N>;

template <int N>
struct KeyHash {
    // Hashes all N bytes. The explicit length matters because random keys may contain zero bytes.
    size_t operator()(const Key<N>& k) const {
        return std::hash<std::string_view>()(std::string_view(reinterpret_cast<const char*>(k.data()), N));
    }
};

template <int N>
bool equalKeys(const void* a, const void* b) {
    return std::memcmp(a, b, N) == 0;
}

// Gives n distinct random keys. Each key width has its own static vector, but a new n rebuilds
// that vector and invalidates addresses into the old one.
template <int N>
const std::vector<Key<N>>& hashKeys(int n) {
    static std::vector<Key<N>> keys;
    if (static_cast<int>(keys.size()) != n) {
        keys.clear();
        std::mt19937 random(5);
        std::unordered_set<std::string> seen;
        while (static_cast<int>(keys.size()) < n) {
            Key<N> k;
            for (auto& b : k) b = static_cast<unsigned char>(random());
            // A key is kept only if the set had not seen it, so the loop goes on until n different
            // keys exist. The length passed to std::string keeps zero bytes in the comparison.
            if (seen.insert(std::string(reinterpret_cast<char*>(k.data()), N)).second) keys.push_back(k);
        }
    }
    return keys;
}

// The uniform table copies its keys (as std::unordered_map does); the standard table holds
// them by reference, as it must.
template <int N>
struct UniformTable {
    UniformKeySizeHashTable table;
    // Ties initialize and shutdown to the object's lifetime, so the benchmark templates can create
    // either kind of table as a local variable.
    UniformTable() { table.initializeCopyKeys(equalKeys<N>, N, 1024, 1024, Container::GROW_BY_INCREMENT); }
    ~UniformTable() { table.shutdown(); }
    void set(const Key<N>& k, void* v) { table.setValue(k.data(), v); }
    void* get(const Key<N>& k) { return table.getValue(k.data()); }
    // Gives the templates the common base type, through which they rehash and read the load factor
    // of either table.
    HashTable& base() { return table; }
};

template <int N>
struct StandardTable {
    StandardHashTable table;
    StandardTable() { table.initialize(equalKeys<N>, 1024, 1024, Container::GROW_BY_INCREMENT); }
    ~StandardTable() { table.shutdown(); }
    // This table takes the key length on each call, where the uniform one is told it once. The key
    // must outlive its entry; the keys used here live in a static vector.
    void set(const Key<N>& k, void* v) { table.setValue(N, k.data(), v); }
    void* get(const Key<N>& k) { return table.getValue(N, k.data()); }
    HashTable& base() { return table; }
};

// Lookups of every key in a table filled and then rehashed to a load factor of 1 (or left with
// its 23 starting buckets).
template <class Table, int N, bool Rehash>
void HashLookup_ours(benchmark::State& state) {
    const std::vector<Key<N>>& keys = hashKeys<N>(static_cast<int>(state.range(0)));
    Table t;
    // Each value is the address of its own key. It is never null, so a null result from get means
    // "not found".
    for (const auto& k : keys) t.set(k, const_cast<Key<N>*>(&k));
    // Happens before timing, so the lookups alone are measured.
    if (Rehash) t.base().reHash(1.0f);
    for (auto _ : state) {
        long found = 0;
        for (const auto& k : keys) found += t.get(k) != nullptr;
        benchmark::DoNotOptimize(found);
    }
}

template <int N>
void HashLookup_std(benchmark::State& state) {
    const std::vector<Key<N>>& keys = hashKeys<N>(static_cast<int>(state.range(0)));
    // The standard map rehashes itself as it grows, so the pairs without a rehash set long chains
    // against a map of normal load.
    std::unordered_map<Key<N>, void*, KeyHash<N>> map;
    for (const auto& k : keys) map.emplace(k, const_cast<Key<N>*>(&k));
    for (auto _ : state) {
        long found = 0;
        for (const auto& k : keys) found += map.find(k) != map.end();
        benchmark::DoNotOptimize(found);
    }
}

// Filling: the user rehashes to a load factor of 1 whenever the table passes 2, and once at the
// end, as std::unordered_map does for itself.
template <class Table, int N>
void HashFill_ours(benchmark::State& state) {
    const std::vector<Key<N>>& keys = hashKeys<N>(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A new table for each iteration, so its construction and destruction are timed along with
        // the filling.
        Table t;
        for (const auto& k : keys) {
            t.set(k, const_cast<Key<N>*>(&k));
            // With 23 buckets the limit is passed at the 47th key, and the table then grows to
            // about 47 buckets. Roughly doubling each time keeps the total cost of rehashing in
            // proportion to n.
            if (t.base().getLoadFactor() > 2.0f) t.base().reHash(1.0f);
        }
        t.base().reHash(1.0f);
        // Looks up one key so that the filled table is used; n must be at least 1.
        benchmark::DoNotOptimize(t.get(keys[0]));
    }
}

template <int N>
void HashFill_std(benchmark::State& state) {
    const std::vector<Key<N>>& keys = hashKeys<N>(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::unordered_map<Key<N>, void*, KeyHash<N>> map;
        for (const auto& k : keys) map.emplace(k, const_cast<Key<N>*>(&k));
        benchmark::DoNotOptimize(map.find(keys[0]));
    }
}

// Defines twelve functions for one key size: lookup, lookup without a rehash, and fill, for both
// tables, each with its standard partner. The size becomes part of the name, so HASH_FAMILY(4)
// yields UniformHashLookup4_ours, which the table of pairs refers to.
#define HASH_FAMILY(N)                                                                                   \
    void UniformHashLookup##N##_ours(benchmark::State& s) { HashLookup_ours<UniformTable<N>, N, true>(s); } \
    void UniformHashLookup##N##_std(benchmark::State& s) { HashLookup_std<N>(s); }                        \
    void StandardHashLookup##N##_ours(benchmark::State& s) { HashLookup_ours<StandardTable<N>, N, true>(s); } \
    void StandardHashLookup##N##_std(benchmark::State& s) { HashLookup_std<N>(s); }                       \
    void UniformHashLookupNoRehash##N##_ours(benchmark::State& s) {                                       \
        HashLookup_ours<UniformTable<N>, N, false>(s);                                                    \
    }                                                                                                     \
    void UniformHashLookupNoRehash##N##_std(benchmark::State& s) { HashLookup_std<N>(s); }                \
    void StandardHashLookupNoRehash##N##_ours(benchmark::State& s) {                                      \
        HashLookup_ours<StandardTable<N>, N, false>(s);                                                   \
    }                                                                                                     \
    void StandardHashLookupNoRehash##N##_std(benchmark::State& s) { HashLookup_std<N>(s); }               \
    void UniformHashFill##N##_ours(benchmark::State& s) { HashFill_ours<UniformTable<N>, N>(s); }         \
    void UniformHashFill##N##_std(benchmark::State& s) { HashFill_std<N>(s); }                            \
    void StandardHashFill##N##_ours(benchmark::State& s) { HashFill_ours<StandardTable<N>, N>(s); }       \
    void StandardHashFill##N##_std(benchmark::State& s) { HashFill_std<N>(s); }

HASH_FAMILY(4)
HASH_FAMILY(16)
HASH_FAMILY(64)

// ---------------------------------------------------------------- vectors

// Append n ints one by one to a vector that starts small, then read them all back in order.
template <Vector::VectorStyle Style>
void VectorAppendRead_ours(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    // One vector object serves all iterations; initialize and shutdown in the loop bring it back
    // to its small starting size each time.
    Vector* v = Vector::createVector(Style);
    for (auto _ : state) {
        // Starting at 16 and doubling, 1000 ints need six growth steps to reach 1024.
        v->initialize(sizeof(int), 16, 16, Container::GROW_BY_TWICE_CAPACITY);
        for (int i = 0; i < n; ++i) v->addElement(&i);
        long sum = 0;
        BiDirectionalIterator* it = v->createBiDirectionalIterator();
        for (v->rewindIterator(it); it->isValid(); it->moveForward(1)) sum += *static_cast<int*>(it->get());
        v->destroyIterator(it);
        benchmark::DoNotOptimize(sum);
        v->shutdown();
    }
    Vector::deleteVector(v);
}

void VectorAppendRead_std(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::vector<int> v;
        // Begins with the same room for 16 ints, so both sides go through a similar series of
        // growth steps.
        v.reserve(16);
        for (int i = 0; i < n; ++i) v.push_back(i);
        long sum = 0;
        for (int x : v) sum += x;
        benchmark::DoNotOptimize(sum);
    }
}

// Both vector styles are compared with the same std::vector code.
void ReallocVectorAppendRead_ours(benchmark::State& s) { VectorAppendRead_ours<Vector::REALLOC_VECTOR>(s); }
void ReallocVectorAppendRead_std(benchmark::State& s) { VectorAppendRead_std(s); }
void PoolVectorAppendRead_ours(benchmark::State& s) { VectorAppendRead_ours<Vector::POOL_VECTOR>(s); }
void PoolVectorAppendRead_std(benchmark::State& s) { VectorAppendRead_std(s); }

// ---------------------------------------------------------------- stack memory

// n scratch blocks of 16 to 256 bytes, touched once, then all released.
const std::vector<int>& scratchSizes(int n) {
    static std::vector<int> sizes;
    if (static_cast<int>(sizes.size()) != n) {
        std::mt19937 random(9);
        sizes.clear();
        // The remainder is 0 to 240, which gives the range of 16 to 256 with both ends included.
        for (int i = 0; i < n; ++i) sizes.push_back(16 + static_cast<int>(random() % 241));
    }
    return sizes;
}

void StackMemoryScratch_ours(benchmark::State& state) {
    const std::vector<int>& sizes = scratchSizes(static_cast<int>(state.range(0)));
    StackMemory memory;
    // Allows 264 bytes a block, eight more than the largest size, plus 64 in total: 264 064 bytes
    // for 1000 blocks. Raising the largest size in scratchSizes means raising this figure as well.
    memory.initialize(static_cast<int>(sizes.size()) * 264 + 64, 8);
    for (auto _ : state) {
        // Marks the position that popStackPosition returns to, which releases all the blocks at
        // once. Without the pair, each iteration would use up more of the fixed memory.
        memory.pushStackPosition();
        for (int size : sizes) {
            char* p = static_cast<char*>(memory.allocate(size));
            p[0] = 1;
            benchmark::DoNotOptimize(p);
        }
        memory.popStackPosition();
    }
    memory.shutdown();
}

void StackMemoryScratch_std(benchmark::State& state) {
    const std::vector<int>& sizes = scratchSizes(static_cast<int>(state.range(0)));
    // The heap needs each pointer back to free it, so they are kept here. The array itself is made
    // outside the timed loop.
    std::vector<char*> blocks(sizes.size());
    for (auto _ : state) {
        for (size_t i = 0; i < sizes.size(); ++i) {
            blocks[i] = static_cast<char*>(std::malloc(static_cast<size_t>(sizes[i])));
            blocks[i][0] = 1;
            benchmark::DoNotOptimize(blocks[i]);
        }
        // Frees the blocks one by one, the work that the stack version replaces with a single
        // step.
        for (char* p : blocks) std::free(p);
    }
}

// ---------------------------------------------------------------- registration, reporter, main

struct Pair {
    const char* name;
    void (*ours)(benchmark::State&);
    // The name is allowed because a name before :: is looked up only among namespaces and types,
    // so std::vector below still means the standard library.
    void (*std)(benchmark::State&);
    std::vector<int64_t> sizes;
};

// Builds a Pair from the workload's bare name: PAIR(ListIterate, 1000, 100000) gives the text
// "ListIterate", the functions ListIterate_ours and ListIterate_std, and both sizes. A workload
// needs both functions to compile.
#define PAIR(name, ...) Pair{#name, name##_ours, name##_std, {__VA_ARGS__}}

// The one list of workloads. main walks it once to register the benchmarks and again to print the
// ratios, so a new entry appears in both.
const std::vector<Pair>& pairs() {
    static const std::vector<Pair> all = {
        PAIR(ListAddFrontBack, 1000, 100000),
        PAIR(ListIterate, 1000, 100000),
        PAIR(ListRemoveByIterator, 1000, 100000),
        PAIR(StackPushPop, 1000, 100000),
        PAIR(QueuePutGet, 1000, 100000),
        PAIR(BinaryTreeRandom, 1000, 100000),
        PAIR(SplayTreeRandom, 1000, 100000),
        PAIR(BinaryTreeAscending, 1000, 10000),
        PAIR(SplayTreeAscending, 1000, 10000),
        PAIR(StringTableMisses, 10000),
        PAIR(StringTableHits, 10000),
        PAIR(UniformHashLookup4, 10000),
        PAIR(UniformHashLookup16, 10000),
        PAIR(UniformHashLookup64, 10000),
        PAIR(StandardHashLookup4, 10000),
        PAIR(StandardHashLookup16, 10000),
        PAIR(StandardHashLookup64, 10000),
        PAIR(UniformHashFill4, 10000),
        PAIR(UniformHashFill16, 10000),
        PAIR(UniformHashFill64, 10000),
        PAIR(StandardHashFill4, 10000),
        PAIR(StandardHashFill16, 10000),
        PAIR(StandardHashFill64, 10000),
        PAIR(UniformHashLookupNoRehash4, 10000),
        PAIR(UniformHashLookupNoRehash16, 10000),
        PAIR(UniformHashLookupNoRehash64, 10000),
        PAIR(StandardHashLookupNoRehash4, 10000),
        PAIR(StandardHashLookupNoRehash16, 10000),
        PAIR(StandardHashLookupNoRehash64, 10000),
        PAIR(ReallocVectorAppendRead, 1000, 100000),
        PAIR(PoolVectorAppendRead, 1000, 100000),
        PAIR(StackMemoryScratch, 1000, 100000),
    };
    return all;
}

// Console output as usual, plus the CPU time of every run kept for the ratio table (CPU time,
// because other work on the machine stretches wall time unevenly).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // The library calls this with finished runs. Aggregates such as means are left out of the map,
    // and if a benchmark is repeated, its last run replaces the earlier ones.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration) times[run.benchmark_name()] = run.GetAdjustedCPUTime();
    }
    // Keyed by the full benchmark name, for example "ListIterate/ours/1000".
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    for (const Pair& p : pairs())
        for (int64_t n : p.sizes) {
            // The library appends the argument to the name, so "ListIterate/ours" with 1000
            // becomes "ListIterate/ours/1000".
            benchmark::RegisterBenchmark((std::string(p.name) + "/ours").c_str(), p.ours)->Arg(n);
            benchmark::RegisterBenchmark((std::string(p.name) + "/std").c_str(), p.std)->Arg(n);
        }
    benchmark::Initialize(&argc, argv);
    // Stops before any measurement if an option is unknown.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n%-32s %8s %14s %14s %8s\n", "workload", "n", "ours", "std", "ratio");
    for (const Pair& p : pairs())
        for (int64_t n : p.sizes) {
            // Rebuilds the names the library composed. They must match those of the registration
            // exactly, or the row is dropped.
            const std::string suffix = "/" + std::to_string(n);
            auto ours = reporter.times.find(std::string(p.name) + "/ours" + suffix);
            auto theirs = reporter.times.find(std::string(p.name) + "/std" + suffix);
            // A pair is skipped if a filter kept either side from running, or if the standard time
            // is zero and can't be divided by.
            if (ours == reporter.times.end() || theirs == reporter.times.end() || theirs->second <= 0) continue;
            // A ratio below 1 means that the container library was faster: 150 against 200 prints
            // 0.75.
            std::printf("%-32s %8lld %14.0f %14.0f %8.2f\n", p.name, static_cast<long long>(n), ours->second,
                        theirs->second, ours->second / theirs->second);
        }
    benchmark::Shutdown();
    return 0;
}
