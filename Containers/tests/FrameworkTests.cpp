// The iterator contract and lifecycle shared by every container, checked on each kind that
// offers a plain createIterator.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Containers/CircularBuffer.h"
#include "Containers/HashTables.h"
#include "Containers/LinkedList.h"
#include "Containers/StringTable.h"
#include "Containers/Trees.h"
#include "Containers/Vectors.h"

namespace {

// Compares the values directly instead of subtracting them, which could overflow for ints far
// apart.
BinaryTree::TreeUserDataComparisonResult compareInts(const void* a, const void* b) {
    const int x = *static_cast<const int*>(a), y = *static_cast<const int*>(b);
    return x == y ? BinaryTree::EQUAL : (x > y ? BinaryTree::GREATER_THAN : BinaryTree::LESS_THAN);
}

bool equalInts(const void* a, const void* b) { return *static_cast<const int*>(a) == *static_cast<const int*>(b); }

// Kept at namespace scope because the reference-style containers hold pointers to these ints,
// which have to stay valid as long as the container.
int values[3] = {10, 20, 30};

// A container holding the three values, and how to take it down again.
struct Subject {
    const char* name;
    // Returns a new container that the caller owns, already holding 10, 20 and 30.
    std::function<Container*()> make;
    // Only shuts the container down, which needs the concrete type; the object itself is deleted
    // by the fixture afterwards.
    std::function<void(Container*)> finish;
    // What moveBackward(-1) answers: false by the common contract; the circular buffer treats
    // every count up to 0 as no move and answers true.
    bool negativeBackward = false;
    // A stack's iterators are counted by its list, not by the stack.
    bool countsOwnIterators = true;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const Subject& subject, std::ostream* os) { *os << subject.name; }

Subject subjects[] = {
    {"LinkedList",
     [] {
         auto* l = new LinkedList();
         l->initialize(2, 2, Container::GROW_BY_INCREMENT);
         // The loop variable is a reference so that the list gets the address of the array
         // element; a plain int would leave it with a pointer to a local that is gone after the
         // loop.
         for (int& v : values) l->addToBackOfList(&v);
         return static_cast<Container*>(l);
     },
     [](Container* c) { static_cast<LinkedList*>(c)->shutdown(); }},
    {"Stack",
     [] {
         auto* s = new Stack();
         s->initialize(2, 2, Container::GROW_BY_INCREMENT);
         for (int& v : values) s->push(&v);
         return static_cast<Container*>(s);
     },
     [](Container* c) { static_cast<Stack*>(c)->shutdown(); }, false, false},
    {"ReallocVector",
     [] {
         Vector* v = Vector::createVector(Vector::REALLOC_VECTOR);
         v->initialize(sizeof(int), 1, 1, Container::GROW_BY_INCREMENT);
         for (int& x : values) v->addElement(&x);
         return static_cast<Container*>(v);
     },
     [](Container* c) { static_cast<Vector*>(c)->shutdown(); }},
    {"PoolVector",
     [] {
         Vector* v = Vector::createVector(Vector::POOL_VECTOR);
         v->initialize(sizeof(int), 1, 1, Container::GROW_BY_INCREMENT);
         for (int& x : values) v->addElement(&x);
         return static_cast<Container*>(v);
     },
     [](Container* c) { static_cast<Vector*>(c)->shutdown(); }},
    {"SplayTree",
     [] {
         auto* t = new SplayTree();
         t->initialize(compareInts, 2, 2, Container::GROW_BY_INCREMENT);
         // The same pointer serves as key and value, so the sum of 60 expected by the walk test
         // holds whichever of the two the plain iterator yields.
         for (int& v : values) t->add(&v, &v);
         return static_cast<Container*>(t);
     },
     [](Container* c) { static_cast<SplayTree*>(c)->shutdown(); }},
    {"UniformKeySizeHashTable",
     [] {
         auto* h = new UniformKeySizeHashTable();
         h->initialize(equalInts, 2, 2, Container::GROW_BY_INCREMENT);
         for (int& v : values) h->setValue(&v, &v);
         return static_cast<Container*>(h);
     },
     [](Container* c) { static_cast<UniformKeySizeHashTable*>(c)->shutdown(); }},
    {"CircularBuffer",
     [] {
         auto* b = new CircularBuffer();
         // Far more room than three ints need, so no record is discarded and the walk finds all
         // three.
         b->initialize(1024, 4);
         for (int& v : values) b->addElement(&v, sizeof(v));
         return static_cast<Container*>(b);
     },
     [](Container* c) { static_cast<CircularBuffer*>(c)->shutdown(); }, true},
};

// Gives each test a fresh container for each subject, so no test sees iterators or positions left
// by another.
class IteratorContract : public ::testing::TestWithParam<Subject> {
protected:
    void SetUp() override { container = GetParam().make(); }
    void TearDown() override {
        // Asked before finish and delete, while the container can still answer; a test that
        // forgets destroyIterator fails here.
        EXPECT_TRUE(container->allIteratorsAccountedFor());
        GetParam().finish(container);
        delete container;
    }
    Container* container = nullptr;
};

TEST_P(IteratorContract, AnIteratorIsOutstandingUntilDestroyed) {
    EXPECT_TRUE(container->allIteratorsAccountedFor());
    ForwardIterator* it = container->createIterator();
    // Containers that count their own iterators answer false while one is out; the stack answers
    // true, hence the negated flag.
    EXPECT_EQ(container->allIteratorsAccountedFor(), !GetParam().countsOwnIterators);
    container->destroyIterator(it);
    EXPECT_TRUE(container->allIteratorsAccountedFor());
}

TEST_P(IteratorContract, GetCounterCountsGetsAndMovesResetIt) {
    ForwardIterator* it = container->createIterator();
    // A newly created iterator need not stand on an element, so it is rewound before it is read.
    container->rewindIterator(it);
    ASSERT_TRUE(it->isValid());
    void* first = it->get();
    EXPECT_EQ(it->get(), first);
    EXPECT_EQ(it->get(), first);
    // Each get adds one even though the position stays the same, so three calls give 3.
    EXPECT_EQ(it->getGetCounter(), 3);
    // Moving by zero steps succeeds and stays in place but still clears the counter; the vector
    // iterators reset it before they look at the number of steps.
    EXPECT_TRUE(it->moveForward(0));
    EXPECT_EQ(it->getGetCounter(), 0);
    EXPECT_EQ(it->get(), first);  // moveForward(0) did not move
    container->rewindIterator(it);
    EXPECT_EQ(it->getGetCounter(), 0);
    it->get();
    it->resetGetCounter();
    EXPECT_EQ(it->getGetCounter(), 0);
    container->destroyIterator(it);
}

TEST_P(IteratorContract, WalkVisitsEveryElementThenEndsInvalid) {
    ForwardIterator* it = container->createIterator();
    container->rewindIterator(it);
    // Count and sum are compared because the containers may visit the values in different orders;
    // 10 + 20 + 30 is 60 in each of them.
    int seen = 0, sum = 0;
    for (; it->isValid(); it->moveForward(1)) {
        ++seen;
        sum += *static_cast<int*>(it->get());
    }
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(sum, 60);
    // Past the end, get answers null and a further move answers false; the iterator does not wrap
    // round to the first element.
    EXPECT_EQ(it->get(), nullptr);
    EXPECT_FALSE(it->moveForward(1));
    container->destroyIterator(it);
}

TEST_P(IteratorContract, BackwardMovesFollowTheContract) {
    // The cast relies on each subject's createIterator returning an object that is bidirectional
    // underneath, as Vector::createIterator does. A forward-only container added to the subjects
    // would break it.
    auto* it = static_cast<BiDirectionalIterator*>(container->createIterator());
    container->rewindIterator(it);
    EXPECT_EQ(it->moveBackward(-1), GetParam().negativeBackward);
    // The iterator stands on the first element, so a real step back would have made it invalid;
    // this shows that a negative count moves nothing, whatever the answer was.
    EXPECT_TRUE(it->isValid());
    EXPECT_TRUE(it->moveBackward(0));
    EXPECT_TRUE(it->isValid());
    container->destroyIterator(it);
}

// Runs each test once per subject and puts the subject's name into the test name, so names have to
// be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Containers, IteratorContract, ::testing::ValuesIn(subjects),
                         [](const ::testing::TestParamInfo<Subject>& info) { return std::string(info.param.name); });

TEST(Container, GrowthAdditionCoversTheShortfallAndNeverOverflows) {
    // The last two arguments are the present capacity and the capacity needed. The result is the
    // amount to add, not the new capacity: growing to fit from 10 to 15 gives 5.
    EXPECT_EQ(Container::growthAddition(Container::GROW_BY_INCREMENT, 10, 10, 11), 10);
    EXPECT_EQ(Container::growthAddition(Container::GROW_BY_TWICE_CAPACITY, 0, 10, 11), 20);
    EXPECT_EQ(Container::growthAddition(Container::GROW_TO_FIT, 10, 10, 15), 5);
    // Twice 0x40000000 does not fit in a signed 32-bit int, so the addition is cut down to what
    // brings the capacity to 0x7fffffff, which still covers the one element that is short.
    EXPECT_EQ(Container::growthAddition(Container::GROW_BY_TWICE_CAPACITY, 0, 0x40000000, 0x40000001),
              0x7fffffff - 0x40000000);
}

TEST(Container, ACopyStyleContainerHandsBackItsOwnCopy) {
    LinkedList list;
    list.initializeCopyElements(sizeof(int), 2, 2, Container::GROW_BY_INCREMENT);
    int source = 7;
    list.addToBackOfList(&source);
    // Changing the source after the insertion tells a copy from a reference: a list holding the
    // pointer would now show 8.
    source = 8;
    EXPECT_NE(list.getFrontElement(), &source);
    EXPECT_EQ(*static_cast<int*>(list.getFrontElement()), 7);
    list.shutdown();
}

}  // namespace
