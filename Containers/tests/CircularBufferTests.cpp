/*
 * Checks a ring of variable-size records in one fixed region: new records push out the oldest,
 * iteration runs from oldest to newest, and requests that cannot fit are refused without
 * disturbing the content. The helpers build a record of one repeated character and read the whole
 * buffer back as strings, so contents can be compared at once. Each test shuts its buffer down at
 * its end, after the iterators have been given back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "Containers/CircularBuffer.h"
#include "Platform/Memory.h"

namespace {

// Bytes a record of `bytes` takes with data alignment 4: its header, padded, and its data.
int slotBytes(int bytes) { return (CircularBuffer::mSLOT_HEADER_SIZE + 3) / 4 * 4 + (bytes + 3) / 4 * 4; }

// The iterator yields a bare pointer without a length, so this reads `bytes` bytes from each
// record; a caller must not ask for more than the shortest record holds.
std::vector<std::string> records(CircularBuffer& buffer, int bytes, bool backwards = false) {
    std::vector<std::string> out;
    BiDirectionalIterator* it = buffer.createBiDirectionalIterator();
    if (backwards) {
        for (buffer.fastforwardIterator(it); it->isValid(); it->moveBackward(1))
            out.emplace_back(static_cast<char*>(it->get()), static_cast<size_t>(bytes));
    } else {
        for (buffer.rewindIterator(it); it->isValid(); it->moveForward(1))
            out.emplace_back(static_cast<char*>(it->get()), static_cast<size_t>(bytes));
    }
    buffer.destroyIterator(it);
    return out;
}

std::string record(char c, int bytes) { return std::string(static_cast<size_t>(bytes), c); }

TEST(CircularBuffer, AFifthRecordDiscardsTheOldest) {
    CircularBuffer buffer;
    // Room for exactly four 40-byte records with their headers, so the fifth has to push one out.
    buffer.initialize(4 * slotBytes(40), 4);
    for (char c : {'1', '2', '3', '4'}) ASSERT_TRUE(buffer.addElement(record(c, 40).data(), 40));
    EXPECT_EQ(records(buffer, 40), (std::vector<std::string>{record('1', 40), record('2', 40), record('3', 40), record('4', 40)}));
    buffer.addElement(record('5', 40).data(), 40);
    // The fifth record takes the place of the first, so the order in memory is 5, 2, 3, 4 and both
    // walks have to wrap round the region's end to give the order of age.
    EXPECT_EQ(records(buffer, 40), (std::vector<std::string>{record('2', 40), record('3', 40), record('4', 40), record('5', 40)}));
    EXPECT_EQ(records(buffer, 40, true), (std::vector<std::string>{record('5', 40), record('4', 40), record('3', 40), record('2', 40)}));
    buffer.shutdown();
}

TEST(CircularBuffer, ALargeRecordMergesEverySlot) {
    CircularBuffer buffer;
    buffer.initialize(4 * slotBytes(40), 4);
    for (char c : {'1', '2', '3', '4'}) buffer.addElement(record(c, 40).data(), 40);
    BiDirectionalIterator* it = buffer.createBiDirectionalIterator();
    buffer.rewindIterator(it);
    void* start = it->get();  // the first record lies at the start of the region
    const std::string big = record('B', 200);
    // No slot made for 40 bytes holds 200, so neighbouring slots have to be joined, at the cost of
    // all four old records.
    ASSERT_TRUE(buffer.addElement(big.data(), 200));
    // The record under the iterator has been discarded by the addition, so it is positioned anew
    // before it is read.
    buffer.rewindIterator(it);
    ASSERT_TRUE(it->isValid());
    EXPECT_EQ(it->get(), start);
    EXPECT_EQ(std::string(static_cast<char*>(it->get()), 200), big);
    // Stepping off the last record answers false at once, unlike the vector iterators, which
    // answer true for the step that leaves the range.
    EXPECT_FALSE(it->moveForward(1));
    EXPECT_FALSE(it->isValid());
    buffer.destroyIterator(it);
    EXPECT_EQ(records(buffer, 200).size(), 1u);
    // Small records fill the rest again, and the large one goes when the ring comes round.
    buffer.addElement(record('x', 8).data(), 8);
    // Both the 200-byte and the 8-byte record are present; 8 bytes are read from each, the length
    // of the shorter one.
    EXPECT_EQ(records(buffer, 8).size(), 2u);
    buffer.shutdown();
}

TEST(CircularBuffer, SplitsOnlyWhenTheRestIsWorthASlot) {
    // The unused rest of the slot is mSPLIT_THRESHOLD + extra bytes. At exactly the threshold
    // (extra 0) the slot stays whole; one alignment step more (extra 4) is enough for a split.
    for (int extra : {0, 4}) {
        CircularBuffer buffer;
        buffer.initialize(256, 4);
        const int bytes = buffer.getMaximumRecordSize() - CircularBuffer::mSPLIT_THRESHOLD - extra;
        const std::string first = record('a', bytes);
        buffer.addElement(first.data(), bytes);
        buffer.addElement("b", 1);
        // Without a split the single slot is overwritten; with one, both records are kept.
        EXPECT_EQ(records(buffer, 1).size(), extra ? 2u : 1u) << extra;
        buffer.shutdown();
    }
}

TEST(CircularBuffer, RefusesWhatCanNeverFit) {
    CircularBuffer buffer;
    buffer.initialize(256, 4);
    // Goes in first so that the contents check after the refused calls can show that they changed
    // nothing.
    buffer.addElement("keep", 4);
    // One byte above the maximum is the smallest size refused for its length; exactly the maximum
    // is accepted further down.
    EXPECT_FALSE(buffer.addElement(record('x', buffer.getMaximumRecordSize() + 1).data(), buffer.getMaximumRecordSize() + 1));
    EXPECT_FALSE(buffer.addElement(nullptr, 4));
    EXPECT_FALSE(buffer.addElement("x", -1));
    EXPECT_EQ(records(buffer, 4), (std::vector<std::string>{"keep"}));
    // A record of the maximum size needs the whole region, so "keep" is discarded for it.
    const std::string largest = record('L', buffer.getMaximumRecordSize());
    EXPECT_TRUE(buffer.addElement(largest.data(), static_cast<int>(largest.size())));
    EXPECT_EQ(records(buffer, static_cast<int>(largest.size())), (std::vector<std::string>{largest}));
    buffer.shutdown();

    CircularBuffer tiny;
    tiny.initialize(8, 4);  // smaller than one slot header
    EXPECT_FALSE(tiny.addElement("x", 1));
    EXPECT_TRUE(records(tiny, 1).empty());
    tiny.shutdown();
}

TEST(CircularBuffer, EmptyBufferIteratesNothing) {
    CircularBuffer buffer;
    buffer.initialize(128, 4);
    // Rewinding and fast-forwarding must both leave the iterator invalid when there is no record
    // to stand on.
    EXPECT_TRUE(records(buffer, 1).empty());
    EXPECT_TRUE(records(buffer, 1, true).empty());
    EXPECT_TRUE(buffer.allIteratorsAccountedFor());
    buffer.shutdown();
}

TEST(CircularBuffer, DataAlignmentAndACallersUnalignedRegion) {
    const MemoryCounters before = memoryTotalCounters();
    // One byte more than the buffer is told about, so that region + 1 still has 300 bytes behind
    // it. The shifted start makes the buffer work out the alignment itself.
    char* region = static_cast<char*>(mallocx(301));
    CircularBuffer buffer;
    // Passing false leaves ownership with the caller. The address handed over is not the one
    // mallocx returned, so only the original pointer may go to freex, after shutdown.
    buffer.initialize(region + 1, 300, 16, false);
    // Sizes run from 5 to 24 bytes, so records mostly end off a 16-byte boundary and the next one
    // needs padding.
    for (int i = 0; i < 20; ++i) {
        const std::string r = record(static_cast<char>('a' + i), 5 + i);
        ASSERT_TRUE(buffer.addElement(r.data(), static_cast<int>(r.size())));
    }
    BiDirectionalIterator* it = buffer.createBiDirectionalIterator();
    for (buffer.rewindIterator(it); it->isValid(); it->moveForward(1))
        EXPECT_EQ(reinterpret_cast<uintptr_t>(it->get()) % 16, 0u);
    buffer.destroyIterator(it);
    buffer.shutdown();
    freex(region);
    // An owned region is freed by the pointer it was given.
    buffer.initialize(mallocx(200), 200, 8, true);
    buffer.addElement("x", 1);
    buffer.shutdown();
    // Covers both kinds of ownership: the first region went back through freex above, the second
    // through shutdown.
    EXPECT_EQ(memoryTotalCounters().liveBytes, before.liveBytes);
}

// Records of random sizes: iteration always yields the latest records, oldest first, intact.
TEST(CircularBuffer, IterationYieldsTheMostRecentRecordsIntact) {
    // A fixed seed gives the same sequence in each run, so a failure can be repeated.
    std::mt19937 random(11);
    for (int alignment : {1, 4, 8}) {
        CircularBuffer buffer;
        buffer.initialize(1000, alignment);
        std::vector<std::string> added;
        for (int i = 0; i < 2000; ++i) {
            // Sizes are 4 to 303: never too short for the int written at the front, and far enough
            // below 1000 that each addition has to succeed.
            const int bytes = 4 + static_cast<int>(random() % 300);
            std::string r(static_cast<size_t>(bytes), '\0');
            for (char& c : r) c = static_cast<char>(random());
            std::memcpy(&r[0], &i, sizeof(i));  // each record starts with its number
            ASSERT_TRUE(buffer.addElement(r.data(), bytes));
            added.push_back(r);

            std::vector<int> numbers;
            BiDirectionalIterator* it = buffer.createBiDirectionalIterator();
            for (buffer.rewindIterator(it); it->isValid(); it->moveForward(1)) {
                int n;
                std::memcpy(&n, it->get(), sizeof(n));
                // The number is checked before it is used as an index into `added`, so a damaged
                // record ends the test instead of causing a read outside the vector.
                ASSERT_GE(n, 0);
                ASSERT_LE(n, i);
                EXPECT_EQ(std::memcmp(it->get(), added[static_cast<size_t>(n)].data(), added[static_cast<size_t>(n)].size()), 0);
                numbers.push_back(n);
            }
            buffer.destroyIterator(it);
            // Calling back() on an empty vector is undefined, so this check has to be a fatal one.
            ASSERT_FALSE(numbers.empty());
            EXPECT_EQ(numbers.back(), i);
            // Together with the last number being i, steps of exactly one prove that no record in
            // between was lost: for i = 59 a valid result is 57, 58, 59.
            for (size_t k = 1; k < numbers.size(); ++k) ASSERT_EQ(numbers[k], numbers[k - 1] + 1) << "record " << i;
        }
        buffer.shutdown();
    }
}

}  // namespace
