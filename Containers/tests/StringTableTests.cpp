/*
 * Checks two ways of folding equal data into one entry. The string table copies a text on first
 * sight and returns that same copy for later equal texts, so its results can be compared by
 * pointer until shutdown frees them. The map compares items of a fixed byte size and returns an
 * index counted from 0, but it keeps the caller's pointer, so the data must stay in place while
 * the map is used.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Containers/StringTable.h"
#include "Platform/Memory.h"

namespace {

std::vector<std::string> strings(StringTable& table) {
    std::vector<std::string> out;
    ForwardIterator* it = table.createIterator();
    for (table.rewindIterator(it); it->isValid(); it->moveForward(1)) out.push_back(static_cast<const char*>(it->get()));
    table.destroyIterator(it);
    return out;
}

TEST(StringTable, EqualTextsShareOneCopy) {
    StringTable table;
    table.initialize(StringTable::CASE_SENSITIVE, 4, 4, Container::GROW_BY_INCREMENT);
    // Two arrays have two addresses for certain, while equal string literals may share one.
    char first[] = "menu";
    char second[] = "menu";
    const char* a = table.addString(first);
    const char* b = table.addString(second);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, first);
    EXPECT_NE(a, second);
    EXPECT_STREQ(a, "menu");
    first[0] = 'x';  // the table keeps its own copy
    EXPECT_STREQ(a, "menu");
    EXPECT_EQ(table.getNumberOfStrings(), 1);
    EXPECT_EQ(table.addString(nullptr), nullptr);
    table.shutdown();
}

TEST(StringTable, CompareStyles) {
    StringTable sensitive, insensitive;
    sensitive.initialize(StringTable::CASE_SENSITIVE, 4, 4, Container::GROW_BY_INCREMENT);
    insensitive.initialize(StringTable::CASE_INSENSITIVE, 4, 4, Container::GROW_BY_INCREMENT);
    EXPECT_NE(sensitive.addString("Start"), sensitive.addString("START"));
    EXPECT_EQ(sensitive.getNumberOfStrings(), 2);
    const char* mixed = insensitive.addString("Start");
    // The first spelling added is kept, and later variants return it unchanged.
    EXPECT_EQ(insensitive.addString("START"), mixed);
    EXPECT_STREQ(insensitive.addString("start"), "Start");
    EXPECT_EQ(insensitive.getNumberOfStrings(), 1);
    sensitive.shutdown();
    insensitive.shutdown();
}

TEST(StringTable, IteratesInAscendingOrder) {
    StringTable table;
    table.initialize(StringTable::CASE_SENSITIVE, 1, 1, Container::GROW_TO_FIT);
    for (const char* s : {"b", "a", "c"}) table.addString(s);
    EXPECT_EQ(strings(table), (std::vector<std::string>{"a", "b", "c"}));
    // Nine adds in total with alpha twice give eight strings, and the order must hold however they
    // came in.
    for (const char* s : {"delta", "alpha", "charlie", "bravo", "echo", "alpha"}) table.addString(s);
    EXPECT_EQ(strings(table), (std::vector<std::string>{"a", "alpha", "b", "bravo", "c", "charlie", "delta", "echo"}));
    EXPECT_TRUE(table.allIteratorsAccountedFor());
    table.shutdown();
}

TEST(StringTable, ShutdownFreesEveryCopyAndTheTableCanStartAgain) {
    const MemoryCounters before = memoryTotalCounters();
    StringTable* table = new StringTable();
    table->initialize(StringTable::CASE_INSENSITIVE, 2, 2, Container::GROW_BY_TWICE_CAPACITY);
    // 7919 shares no factor with 1000, so the 100 remainders all differ: 0, 919, 838 and so on.
    // The table must copy, since the temporary string dies with the statement.
    for (int i = 0; i < 100; ++i) table->addString(std::to_string(i * 7919 % 1000).c_str());
    EXPECT_EQ(table->getNumberOfStrings(), 100);
    table->shutdown();
    table->initialize(StringTable::CASE_SENSITIVE, 2, 2, Container::GROW_BY_INCREMENT);
    EXPECT_EQ(table->getNumberOfStrings(), 0);
    EXPECT_TRUE(strings(*table).empty());
    table->addString("again");
    table->shutdown();
    delete table;
    EXPECT_EQ(memoryTotalCounters().liveBytes, before.liveBytes);
}

TEST(UniqueDataMap, GivesEqualDataOneIndex) {
    UniqueDataMap map;
    map.initialize(4);
    int a = 5, b = 5, c = 6;
    EXPECT_EQ(map.addData(&a), 0);
    EXPECT_EQ(map.addData(&b), 0);
    EXPECT_EQ(map.addData(&c), 1);
    EXPECT_EQ(map.getData(0), &a);
    EXPECT_EQ(map.getData(1), &c);
    // -1 cannot clash with an entry, as indices start at 0.
    EXPECT_EQ(map.addData(nullptr), -1);
    map.shutdown();
}

TEST(UniqueDataMap, GrowsByFifty) {
    UniqueDataMap map;
    map.initialize(sizeof(int));
    std::vector<int> data(51);
    for (int i = 0; i < 50; ++i) {
        // Set before the add, because data is compared by content: a value still 0 would be folded
        // into entry 0.
        data[i] = i;
        EXPECT_EQ(map.addData(&data[i]), i);
    }
    EXPECT_EQ(map.getCapacity(), 50);
    data[50] = 50;
    EXPECT_EQ(map.addData(&data[50]), 50);
    EXPECT_EQ(map.getCapacity(), 100);
    // Entries survive the growth.
    for (int i = 0; i < 51; ++i) EXPECT_EQ(map.getData(i), &data[i]);
    map.shutdown();
    EXPECT_EQ(map.getNumberOfEntries(), 0);
}

}  // namespace
