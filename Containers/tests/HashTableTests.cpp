/*
 * Checks the hash tables through their public calls: hashing, replacing and removing pairs,
 * rehashing, iterating, reporting and sharing node managers. Most cases use the UniformTable
 * fixture, whose int keys make bucket positions predictable, since a small key hashes to itself
 * modulo the bucket count. Iterators are followed through removals and rehashes, and the fixture's
 * teardown fails if one was not given back. The leak test compares live byte counts around a
 * table's whole life. Tables are shut down before the node managers they were given.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cmath>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Containers/HashTables.h"
#include "Platform/Memory.h"

namespace {

bool equalInts(const void* a, const void* b) { return *static_cast<const int*>(a) == *static_cast<const int*>(b); }
// Compares up to the terminating zero, so keys must be zero-terminated; their sizes are given to
// the table separately, for hashing.
bool equalStrings(const void* a, const void* b) {
    return std::strcmp(static_cast<const char*>(a), static_cast<const char*>(b)) == 0;
}

// A file that cannot be opened gives an empty string, so a report that was not written fails the
// comparison instead of stopping the test.
std::string readFile(const char* path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(HashTable, WordSumHash) {
    const unsigned char key[7] = {1, 0, 0, 0, 2, 0, 3};
    // One 32-bit word (1), one 16-bit half-word (2) and one byte (3).
    EXPECT_EQ(HashTable::generateNumericalRepresentation(7, key), 6u);
    const unsigned char words[8] = {0xff, 0xff, 0xff, 0xff, 0x02, 0x00, 0x00, 0x00};
    EXPECT_EQ(HashTable::generateNumericalRepresentation(8, words), 1u);  // wraps around
    const unsigned char half[6] = {0, 0, 0, 1, 0x34, 0x12};
    // The bytes are read in little-endian order: {0, 0, 0, 1} gives 0x01000000 and {0x34, 0x12}
    // gives 0x1234.
    EXPECT_EQ(HashTable::generateNumericalRepresentation(6, half), 0x01000000u + 0x1234u);
    EXPECT_EQ(HashTable::generateNumericalRepresentation(1, half + 3), 1u);
    // The bucket is the hash modulo the bucket count; here the remainder is 11.
    EXPECT_EQ(HashTable::getHash(0xffffffffu, 23), 0xffffffffu % 23u);
}

class UniformTable : public ::testing::Test {
protected:
    void SetUp() override { table.initializeCopyKeysAndValues(equalInts, 4, 4, 8, 8, Container::GROW_BY_INCREMENT); }
    void TearDown() override {
        // Has to run before shutdown, while the table can still tell whether iterators are out.
        EXPECT_TRUE(table.allIteratorsAccountedFor());
        table.shutdown();
    }
    // Passes the addresses of loop locals, which works because this table copies both keys and
    // values. Key i gets the value i * 10.
    void fill(int n) {
        for (int i = 0; i < n; ++i) {
            const int value = i * 10;
            table.setValue(&i, &value);
        }
    }
    // Collects into a multiset because the walk follows bucket order, not key order, and because a
    // pair visited twice then shows up in the size, where a plain set would hide it.
    std::multiset<int> walk(HashTable::IteratorType type) {
        std::multiset<int> out;
        BiDirectionalIterator* it = table.createIterator(type);
        for (table.rewindIterator(it); it->isValid(); it->moveForward(1)) out.insert(*static_cast<int*>(it->get()));
        table.destroyIterator(it);
        return out;
    }
    UniformKeySizeHashTable table;
};

TEST_F(UniformTable, NewTableHas23BucketsAndLoadFactorZero) {
    EXPECT_EQ(table.getNumberOfBuckets(), 23);
    EXPECT_EQ(table.getLoadFactor(), 0.0f);
    EXPECT_EQ(table.getNumberOfElements(), 0);
}

TEST_F(UniformTable, SetValueReplacesAnEqualKey) {
    int key = 4, first = 1, second = 2;
    table.setValue(&key, &first);
    // An equal key gets its value replaced in place of a second pair, so the count stays at 1.
    table.setValue(&key, &second);
    EXPECT_EQ(table.getNumberOfElements(), 1);
    EXPECT_EQ(*static_cast<int*>(table.getValue(&key)), 2);
    int missing = 5;
    EXPECT_EQ(table.getValue(&missing), nullptr);
    EXPECT_FALSE(table.doesKeyExist(&missing));
    EXPECT_FALSE(table.removeValue(&missing));
    EXPECT_TRUE(table.removeValue(&key));
    EXPECT_FALSE(table.doesKeyExist(&key));
    EXPECT_EQ(table.getNumberOfElements(), 0);
}

TEST_F(UniformTable, RehashKeepsEveryPair) {
    fill(100);
    // The bucket count is the number of elements divided by the requested load factor: 100 / 2.0
    // gives 50, and the later 100 / 0.5 gives 200.
    table.reHash(2.0f);
    EXPECT_EQ(table.getNumberOfBuckets(), 50);
    EXPECT_EQ(table.getNumberOfElements(), 100);
    EXPECT_FLOAT_EQ(table.getLoadFactor(), 2.0f);
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(table.doesKeyExist(&i)) << i;
        EXPECT_EQ(*static_cast<int*>(table.getValue(&i)), i * 10);
    }
    std::multiset<int> keys = walk(HashTable::KEYS);
    EXPECT_EQ(keys.size(), 100u);
    EXPECT_EQ(*keys.begin(), 0);
    EXPECT_EQ(*keys.rbegin(), 99);
    table.reHash(0.5f);
    EXPECT_EQ(table.getNumberOfBuckets(), 200);
    EXPECT_EQ(walk(HashTable::VALUES).size(), 100u);
}

TEST_F(UniformTable, RehashBelowOneBucketAndBadLoadFactors) {
    table.reHash(1.0f);  // empty: one bucket, not zero
    EXPECT_EQ(table.getNumberOfBuckets(), 1);
    fill(3);
    // 3 / 10.0 is below one bucket, so the count is held at 1.
    table.reHash(10.0f);
    EXPECT_EQ(table.getNumberOfBuckets(), 1);
    // A refused load factor must leave the buckets as they were. NaN needs its own case because
    // every ordered comparison with it is false.
    for (float bad : {0.0f, -1.0f, std::nanf("")}) {
        table.reHash(bad);
        EXPECT_EQ(table.getNumberOfBuckets(), 1);
    }
    // 3 / 1e-9 is about 3000000000, more than an int can hold.
    table.reHash(1e-9f);  // far too many buckets: refused
    EXPECT_EQ(table.getNumberOfBuckets(), 1);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(table.doesKeyExist(&i));
}

TEST_F(UniformTable, IteratorOverASingleFarBucket) {
    int key = 17, value = 170;  // the word sum of 17 lands in bucket 17
    table.setValue(&key, &value);
    BiDirectionalIterator* it = table.createIterator(HashTable::KEYS);
    // A new iterator stands on nothing until it is rewound.
    EXPECT_FALSE(it->isValid());
    // Rewinding has to pass the empty buckets 0 to 16 to reach the pair.
    table.rewindIterator(it);
    ASSERT_TRUE(it->isValid());
    EXPECT_EQ(*static_cast<int*>(it->get()), 17);
    // The five buckets after 17 are empty, so the step runs off the end and reports false.
    EXPECT_FALSE(it->moveForward(1));
    EXPECT_FALSE(it->isValid());
    table.destroyIterator(it);
    // The cast makes a type outside the named ones; the iterator still walks, but has neither key
    // nor value to hand out.
    BiDirectionalIterator* other = table.createIterator(HashTable::IteratorType(5));
    table.rewindIterator(other);
    EXPECT_TRUE(other->isValid());
    EXPECT_EQ(other->get(), nullptr);  // an unknown iterator type reads nothing
    table.destroyIterator(other);
}

TEST_F(UniformTable, IteratorWalksBackAcrossBuckets) {
    // Thirty keys in 23 buckets put two keys in each of buckets 0 to 6 (0 with 23, 6 with 29) and
    // one in the others, so the walk back has to step both within a bucket and between buckets.
    fill(30);
    BiDirectionalIterator* it = table.createIterator(HashTable::KEYS);
    table.rewindIterator(it);
    std::vector<int> forward;
    for (; it->isValid(); it->moveForward(1)) forward.push_back(*static_cast<int*>(it->get()));
    ASSERT_EQ(forward.size(), 30u);
    table.rewindIterator(it);
    // 29 steps from the first of 30 pairs end on the last one.
    EXPECT_TRUE(it->moveForward(29));
    std::vector<int> backward;
    for (; it->isValid(); it->moveBackward(1)) backward.push_back(*static_cast<int*>(it->get()));
    table.destroyIterator(it);
    // Reversing the backward walk must give exactly the forward order, so order inside shared
    // buckets is checked too.
    EXPECT_EQ(std::vector<int>(backward.rbegin(), backward.rend()), forward);
}

TEST_F(UniformTable, RemovingAtTheIteratorLeavesItOnTheNextPair) {
    fill(50);
    BiDirectionalIterator* it = table.createIterator(HashTable::KEYS);
    int visited = 0;
    for (table.rewindIterator(it); it->isValid();) {
        // The key is copied out because the stored one goes away with its pair.
        const int key = *static_cast<int*>(it->get());
        ++visited;
        if (key % 2)
            table.removeIteratorPosElement(it);
        else
            it->moveForward(1);
    }
    table.destroyIterator(it);
    // Each of the 50 keys is met once, even though the 25 odd ones are removed during the walk.
    EXPECT_EQ(visited, 50);
    EXPECT_EQ(table.getNumberOfElements(), 25);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(table.doesKeyExist(&i), i % 2 == 0);
    table.removeAllValues();
    EXPECT_EQ(table.getNumberOfElements(), 0);
    EXPECT_TRUE(walk(HashTable::KEYS).empty());
}

TEST_F(UniformTable, CachedIteratorSurvivesARehashWhenRewound) {
    fill(40);
    BiDirectionalIterator* it = table.createIterator(HashTable::VALUES);
    table.rewindIterator(it);
    table.reHash(1.0f);
    // After a rehash an iterator has to be rewound before it can walk again.
    table.rewindIterator(it);
    int seen = 0;
    for (; it->isValid(); it->moveForward(1)) ++seen;
    EXPECT_EQ(seen, 40);
    table.destroyIterator(it);
}

// Iterators other than the table's cached one that are out while the table rehashes: each must
// let go of the old buckets, so that destroying it afterwards touches nothing freed, and walk the
// new buckets once rewound.
TEST_F(UniformTable, EveryIteratorOutSurvivesARehash) {
    fill(40);
    BiDirectionalIterator* cached = table.createIterator(HashTable::KEYS);
    BiDirectionalIterator* second = table.createIterator(HashTable::KEYS);
    BiDirectionalIterator* third = table.createIterator(HashTable::VALUES);
    for (BiDirectionalIterator* it : {cached, second, third}) table.rewindIterator(it);
    // Forty keys in 23 buckets put two keys in each of buckets 0 to 16, so seven steps from the
    // first pair end in bucket 3.
    second->moveForward(7);  // on a later bucket than the others
    // Rehashing with three iterators out leaves them on no pair. One is then destroyed as it is,
    // one is rewound and walked, and the cached one is destroyed without a rewind.
    table.reHash(1.0f);
    EXPECT_FALSE(second->isValid());
    table.destroyIterator(second);  // crashed here: its sub-iterators stood on the freed buckets
    table.rewindIterator(third);
    int seen = 0;
    for (; third->isValid(); third->moveForward(1)) ++seen;
    EXPECT_EQ(seen, 40);
    table.destroyIterator(third);
    table.destroyIterator(cached);
}

// Rewinding gives the old sub-iterators back, before and after a rehash; a whole table's life,
// iterators and rehashes included, ends with every byte returned.
TEST(HashTableIterators, RewindingLeaksNothing) {
    // Read before the table exists and compared after its scope closes, so whatever the table
    // itself allocates is counted as well.
    const int64_t before = memoryTotalCounters().liveBytes;
    {
        UniformKeySizeHashTable table;
        table.initializeCopyKeysAndValues(equalInts, 4, 4, 8, 8, Container::GROW_BY_INCREMENT);
        for (int i = 0; i < 40; ++i) table.setValue(&i, &i);
        BiDirectionalIterator* cached = table.createIterator(HashTable::KEYS);
        BiDirectionalIterator* second = table.createIterator(HashTable::KEYS);
        // Rewinds and steps both iterators by 0 to 4 pairs, so each rewind starts from a different
        // place in the walk.
        auto rewindAndStep = [&] {
            for (int i = 0; i < 5; ++i)
                for (BiDirectionalIterator* it : {second, cached}) {
                    table.rewindIterator(it);
                    it->moveForward(i);
                }
        };
        for (int round = 0; round < 3; ++round) {
            rewindAndStep();  // each bucket list makes its own cached iterator on first use
            const int64_t walking = memoryTotalCounters().liveBytes;
            // The first pass may allocate; an identical second pass must leave the live byte count
            // unchanged. The warm-up is repeated every round because the rehash builds new
            // buckets.
            rewindAndStep();
            EXPECT_EQ(memoryTotalCounters().liveBytes, walking) << "round " << round;
            // Both on the first pair: the second one's sub-iterators are allocations of their own.
            for (BiDirectionalIterator* it : {cached, second}) table.rewindIterator(it);
            // Goes to 20, then 40, then 20 buckets for the 40 pairs, so both growing and shrinking
            // are covered.
            table.reHash(round % 2 ? 1.0f : 2.0f);
            table.rewindIterator(second);  // leaked the old sub-iterators here
        }
        table.destroyIterator(second);
        table.destroyIterator(cached);
        EXPECT_TRUE(table.allIteratorsAccountedFor());
        table.shutdown();
    }
    EXPECT_EQ(memoryTotalCounters().liveBytes, before);
}

TEST_F(UniformTable, ReportOfAnEmptyTable) {
    const char* path = "hash_report_empty.txt";
    table.generateReport(path);
    std::string expected =
        "Num Elements: [    0]\n"
        "Num Slots   : [   23]\n"
        "Load Factor : [0.000000]\n"
        "\n";
    // An empty table still reports each of its 23 slots, with numbers padded to five places.
    for (int i = 0; i < 23; ++i) {
        char line[64];
        std::snprintf(line, sizeof(line), "Slot [%5d] -> [    0] elements\n", i);
        expected += line;
    }
    // EXPECT rather than ASSERT, so the file is removed even when the texts differ.
    EXPECT_EQ(readFile(path), expected);
    std::remove(path);
}

// Neither an unopenable path nor a null one may crash or disturb the table's contents.
TEST_F(UniformTable, ReportThatCannotBeCreatedIsSkipped) {
    fill(3);
    table.generateReport("no-such-directory/report.txt");
    table.generateReport(nullptr);
    EXPECT_EQ(table.getNumberOfElements(), 3);
}

TEST(UniformKeySizeHashTable, ReferenceKeysHashTheirFirstFourBytes) {
    UniformKeySizeHashTable table;
    table.initialize(equalInts, 4, 4, Container::GROW_BY_INCREMENT);
    EXPECT_EQ(table.getKeySize(), 4);
    // 7 and 30 both land in bucket 7 of 23 (30 - 23 = 7), so only the callback tells them apart.
    int keys[3] = {7, 30, 7};
    int values[3] = {1, 2, 3};
    for (int i = 0; i < 3; ++i) table.setValue(&keys[i], &values[i]);
    EXPECT_EQ(table.getNumberOfElements(), 2);  // the two 7s are equal by the callback
    // The table holds the caller's pointers here, so lookups return the very addresses passed in,
    // and both arrays must outlive its use.
    EXPECT_EQ(table.getValue(&keys[0]), &values[2]);
    int probe = 30;
    EXPECT_EQ(table.getValue(&probe), &values[1]);
    table.shutdown();
}

TEST(StandardHashTable, KeysOfDifferentSizes) {
    StandardHashTable table;
    table.initializeCopyValues(equalStrings, sizeof(int), 4, 4, Container::GROW_BY_TWICE_CAPACITY);
    std::vector<std::string> names;
    // The trailing number makes each text unique, while the run of 1 to 13 letters varies the key
    // size.
    for (int i = 0; i < 200; ++i) names.push_back(std::string(static_cast<size_t>(1 + i % 13), 'a' + i % 26) + std::to_string(i));
    // All names are built before the first setValue, because growing the vector later could move
    // the texts whose addresses are passed. The size counts the terminating zero and must be the
    // same at lookup, or the key would hash differently.
    for (int i = 0; i < 200; ++i) table.setValue(static_cast<int>(names[i].size() + 1), names[i].c_str(), &i);
    EXPECT_EQ(table.getNumberOfElements(), 200);
    table.reHash(1.0f);
    EXPECT_EQ(table.getNumberOfBuckets(), 200);
    for (int i = 0; i < 200; ++i) {
        const std::string probe = names[i];  // another buffer with the same text
        void* value = table.getValue(static_cast<int>(probe.size() + 1), probe.c_str());
        ASSERT_NE(value, nullptr) << probe;
        EXPECT_EQ(*static_cast<int*>(value), i);
    }
    // names[5] is "ffffff5", seven characters, so the key size is 8.
    EXPECT_TRUE(table.removeValue(static_cast<int>(names[5].size() + 1), names[5].c_str()));
    EXPECT_FALSE(table.doesKeyExist(static_cast<int>(names[5].size() + 1), names[5].c_str()));
    table.shutdown();
}

TEST(StandardHashTable, SharedManagersGetTheirNodesBack) {
    VariableKeySizeValueNodeManager pairs;
    pairs.initialize(KeyValueNodeManager::HASH_NODES, 4, 4, Container::GROW_BY_INCREMENT);
    ElementNodeManager listNodes;
    listNodes.initialize(ElementNodeManager::LIST_NODES, 4, 4, Container::GROW_BY_INCREMENT);
    StandardHashTable table;
    // Using the managers subscribes the table to them; its shutdown must end both subscriptions
    // while they are still alive.
    table.initialize(equalInts, &pairs, &listNodes);
    EXPECT_EQ(pairs.getNumberOfSubscribers(), 1);
    int keys[10];
    for (int i = 0; i < 10; ++i) {
        keys[i] = i;
        table.setValue(4, &keys[i], &keys[i]);
    }
    table.shutdown();
    EXPECT_EQ(pairs.getNumberOfSubscribers(), 0);
    EXPECT_EQ(listNodes.getNumberOfSubscribers(), 0);
    // Every pair went back: the next ten nodes come from the same pool without growing it.
    const int blocks = pairs.getDispenser()->getPool()->getNumberOfBlocks();
    for (int i = 0; i < 10; ++i) pairs.allocateNode();
    EXPECT_EQ(pairs.getDispenser()->getPool()->getNumberOfBlocks(), blocks);
    pairs.shutdown();
    listNodes.shutdown();
}

TEST(StandardHashTable, CallersKeyValueManagerWithOwnListNodes) {
    VariableKeySizeValueNodeManager pairs;
    pairs.initialize(KeyValueNodeManager::HASH_NODES, 4, 4, Container::GROW_BY_INCREMENT);
    StandardHashTable table;
    // Only the pair manager is given, so the table has to supply list nodes itself and clean them
    // up in its own shutdown, before pairs is shut down.
    table.initialize(equalInts, &pairs);
    int key = 3;
    table.setValue(4, &key, &key);
    EXPECT_EQ(table.getValue(4, &key), &key);
    table.shutdown();
    pairs.shutdown();
}

}  // namespace
