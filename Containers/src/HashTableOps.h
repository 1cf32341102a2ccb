/*
 * Stores each key/value pair in a node from the key/value manager and hangs it on one of a vector
 * of linked lists, whose list nodes come from the element manager and point at the pairs. The
 * operations hash a key to its list, then search that list from the head with the table's equality
 * callback. Iterators hold sub-iterators borrowed from the bucket vector and its lists, so these
 * must go back before the buckets are destroyed. A table goes through start before any other
 * operation and ends with shutdown, which releases things in dependency order.
 */
#pragma once
// The work both hash tables share: they differ only in where a key's size comes from (the call
// and the node's header word, or the table), so each operation is written once here over either
// table's fields.
#include <cstring>

#include "Containers/HashTables.h"
#include "Containers/src/ContainerMemory.h"
#include "Platform/File.h"

// Walks the pairs of a table bucket by bucket, with an iterator over the bucket vector and one
// over the current bucket's list.
class HashTableIterator : public BiDirectionalIterator {
public:
    // Returns null when the iterator is on no pair, and also for a type that is neither KEYS nor
    // VALUES. A null stored by reference looks the same, so callers test isValid to find the end.
    void* get() override {
        incGetCounter();
        if (!isValid()) return nullptr;
        void* node = listIterator->get();
        if (type == HashTable::KEYS) return manager->getKey(node);
        if (type == HashTable::VALUES) return manager->getValue(node);
        return nullptr;
    }
    bool isValid() const override { return listIterator && listIterator->isValid(); }
    bool moveForward(int steps) override { return move(steps, true); }
    bool moveBackward(int steps) override { return move(steps, false); }

    // Steps pair by pair and skips empty buckets. With buckets [a, b], [], [c], two steps forward
    // from a reach c, and a third runs off the end and returns false. Zero steps return true even
    // when the iterator is on no pair; a negative count moves nothing and returns false.
    bool move(int steps, bool forward) {
        resetGetCounter();
        if (steps < 0) return false;
        if (steps == 0) return true;
        for (int i = 0; i < steps && isValid(); ++i) {
            if (forward)
                listIterator->moveForward(1);
            else
                listIterator->moveBackward(1);
            if (!listIterator->isValid()) {
                dropList();
                seek(forward);
            }
        }
        return isValid();
    }

    // Needs a bucket iterator that is on a bucket; the vector's elements are pointers to lists,
    // hence the double indirection.
    LinkedList* currentList() const { return *static_cast<LinkedList**>(bucketIterator->get()); }

    // The list that made the iterator is found through the bucket iterator, so this must run
    // before the bucket iterator moves or is given back. Otherwise the sub-iterator would be
    // returned to the wrong list.
    void dropList() {
        if (!listIterator) return;
        currentList()->destroyIterator(listIterator);
        listIterator = nullptr;
    }

    // The list iterator goes first because dropList still needs the bucket iterator.
    void dropAll() {
        dropList();
        if (bucketIterator) {
            buckets->destroyIterator(bucketIterator);
            bucketIterator = nullptr;
        }
    }

    // Opens the bucket under the bucket iterator at its first (or last) pair; false when empty.
    bool openBucket(bool forward) {
        LinkedList* list = currentList();
        listIterator = list->createBiDirectionalIterator();
        if (forward)
            list->rewindIterator(listIterator);
        else
            list->fastforwardIterator(listIterator);
        if (listIterator->isValid()) return true;
        // An empty bucket gives its iterator back at once, so a non-null listIterator is left only
        // where there was a pair.
        dropList();
        return false;
    }

    // Moves to the first (or last) pair of the next (or previous) non-empty bucket; past the
    // last bucket both sub-iterators are gone.
    void seek(bool forward) {
        for (;;) {
            if (forward)
                bucketIterator->moveForward(1);
            else
                bucketIterator->moveBackward(1);
            if (!bucketIterator->isValid()) {
                // With both sub-iterators gone, isValid is false and further moves in either
                // direction do nothing; only a rewind starts the walk again.
                dropAll();
                return;
            }
            if (openBucket(forward)) return;
        }
    }

    // Puts the iterator on the first pair of the table, or leaves it invalid when all buckets are
    // empty. The bucket iterator is made here on first use and kept for later rewinds.
    void rewind(ReallocVector* table) {
        // The sub-iterators go back to the table they came from; reHash has already given back
        // those of a table it replaced.
        if (buckets != table) {
            dropAll();
            buckets = table;
        }
        dropList();
        if (!bucketIterator) bucketIterator = buckets->createBiDirectionalIterator();
        buckets->rewindIterator(bucketIterator);
        resetGetCounter();
        if (!bucketIterator->isValid()) return;
        if (!openBucket(true)) seek(true);
    }

    bool attached = false;
    HashTable::IteratorType type = HashTable::VALUES;
    KeyValueNodeManager* manager = nullptr;
    ReallocVector* buckets = nullptr;
    BiDirectionalIterator* bucketIterator = nullptr;
    BiDirectionalIterator* listIterator = nullptr;
    // Every iterator a table has handed out besides its cached one hangs in a chain after the
    // cached one, so that reHash can take their sub-iterators off the old buckets too.
    HashTableIterator* nextOut = nullptr;
    // The back link lets destroyIterator take an iterator out of the chain without walking it. It
    // is null for the cached iterator, which heads the chain.
    HashTableIterator* previousOut = nullptr;
};

// Valid only for pairs whose first word was written by setValue with headerWord set; in other
// layouts those bytes belong to something else.
inline int32_t headerKeySize(void* node) {
    int32_t size;
    std::memcpy(&size, node, sizeof(size));
    return size;
}

// T is a table type that lets this struct reach its fields. Calls that name the class, such as
// ReallocVector::getElement, skip virtual dispatch, so an override in a derived class would not be
// used here.
struct HashTableOps {
    // All lists share the one element manager, which is what lets reHash move list nodes from an
    // old bucket set to a new one. The capacity of n means that adding the n lists does not grow
    // the vector.
    static ReallocVector* createBuckets(int n, ElementNodeManager* elementManager) {
        auto* table = new ReallocVector();
        table->initialize(sizeof(LinkedList*), n, n, Container::GROW_BY_TWICE_CAPACITY);
        for (int i = 0; i < n; ++i) {
            auto* list = new LinkedList();
            list->initialize(elementManager);
            table->ReallocVector::addElement(&list);
        }
        return table;
    }

    // Releases the lists and the vector but not the pairs, which the caller must have freed or
    // moved beforehand.
    static void destroyBuckets(ReallocVector* table) {
        const int n = table->ReallocVector::getNumberOfElements();
        for (int i = 0; i < n; ++i) {
            LinkedList* list = *static_cast<LinkedList**>(table->ReallocVector::getElement(i));
            list->shutdown();
            delete list;
        }
        table->shutdown();
        delete table;
    }

    template <class T>
    static int bucketCount(const T& t) {
        return t.buckets->ReallocVector::getNumberOfElements();
    }

    // The bucket follows from the key, its size and the current bucket count. A key must therefore
    // be looked up with the size it was stored under, and a change in the number of buckets means
    // placing every pair again.
    template <class T>
    static LinkedList* bucketFor(const T& t, int keySize, const void* key) {
        const uint32_t index = HashTable::getHash(HashTable::generateNumericalRepresentation(keySize, key), bucketCount(t));
        return *static_cast<LinkedList**>(t.buckets->ReallocVector::getElement(static_cast<int>(index)));
    }

    template <class T>
    static LinkedListNode* findNode(const T& t, LinkedList* list, const void* key) {
        for (LinkedListNode* node = list->head; node; node = node->next) {
            void* pair = t.elementManager->getElement(node);
            if (t.equal(key, t.keyValueManager->getKey(pair))) return node;
        }
        return nullptr;
    }

    // Null means a null key, a missing key or a stored null reference; the result does not tell
    // these apart.
    template <class T>
    static void* getValue(const T& t, int keySize, const void* key) {
        if (!key) return nullptr;
        LinkedListNode* node = findNode(t, bucketFor(t, keySize, key), key);
        return node ? t.keyValueManager->getValue(t.elementManager->getElement(node)) : nullptr;
    }

    // Keeps at most one pair per equal key: an existing pair gets the new value and keeps its
    // stored key and its place in the list. When values are copied, a null value leaves the bytes
    // of the slot as they are.
    template <class T>
    static void setValue(T& t, int keySize, const void* key, const void* value, bool headerWord) {
        if (!key) return;
        LinkedList* list = bucketFor(t, keySize, key);
        LinkedListNode* node = findNode(t, list, key);
        if (node) {
            t.keyValueManager->setValue(t.elementManager->getElement(node), value);
            return;
        }
        void* pair = t.keyValueManager->KeyValueNodeManager::allocateNode();
        // Written on every insertion, because a recycled node carries the pool's free-list link in
        // its first word. reHash later reads the size back from here.
        if (headerWord) {
            const int32_t size = keySize;
            std::memcpy(pair, &size, sizeof(size));
        }
        t.keyValueManager->setKey(pair, key);
        t.keyValueManager->setValue(pair, value);
        list->addToBackOfList(pair);
        ++t.count;
    }

    template <class T>
    static bool removeValue(T& t, int keySize, const void* key) {
        if (!key) return false;
        LinkedList* list = bucketFor(t, keySize, key);
        LinkedListNode* node = findNode(t, list, key);
        if (!node) return false;
        // The pair's address is held in the list node, so it is read before that node is removed.
        void* pair = t.elementManager->getElement(node);
        list->removeNode(node);
        t.keyValueManager->KeyValueNodeManager::freeNode(pair);
        --t.count;
        return true;
    }

    // Empties the table but keeps its buckets. The pairs are freed first, while the list nodes
    // still tell where they are.
    template <class T>
    static void removeAllValues(T& t) {
        const int n = bucketCount(t);
        for (int i = 0; i < n; ++i) {
            LinkedList* list = *static_cast<LinkedList**>(t.buckets->ReallocVector::getElement(i));
            for (LinkedListNode* node = list->head; node; node = node->next)
                t.keyValueManager->KeyValueNodeManager::freeNode(t.elementManager->getElement(node));
            list->removeAllElements();
        }
        t.count = 0;
    }

    // keySize < 0: each pair's size is in its header word.
    template <class T>
    static void reHash(T& t, float loadFactor, int keySize) {
        if (!(loadFactor > 0.0f)) return;  // not positive, or not a number
        const double wanted = static_cast<double>(t.count) / static_cast<double>(loadFactor);
        // Compared as a double before the cast, since converting a value outside the range of int
        // is undefined. A tiny load factor ends here and leaves the table as it was.
        if (wanted > HashTable::mMAXIMUM_BUCKETS) return;
        int n = static_cast<int>(wanted);
        if (n < 1) n = 1;  // a table needs one bucket to hash a key
        if (n == bucketCount(t)) return;
        ReallocVector* old = t.buckets;
        // Installed before the loop because bucketFor hashes against t.buckets; the old vector
        // stays reachable through the local pointer.
        t.buckets = createBuckets(n, t.elementManager);
        t.count = 0;
        const int oldCount = old->ReallocVector::getNumberOfElements();
        for (int i = 0; i < oldCount; ++i) {
            LinkedList* list = *static_cast<LinkedList**>(old->ReallocVector::getElement(i));
            // Each list node moves as it is, in list order, to the back of its new bucket.
            LinkedListNode* node = list->head;
            while (node) {
                // Saved first, as linking the node into its new list overwrites its next pointer.
                LinkedListNode* next = node->next;
                void* pair = t.elementManager->getElement(node);
                const int size = keySize >= 0 ? keySize : headerKeySize(pair);
                LinkedList* target = bucketFor(t, size, t.keyValueManager->getKey(pair));
                list->unlinkNode(node);
                --list->count;
                target->insertNodeAfter(target->tail, node);
                ++t.count;
                node = next;
            }
        }
        // Every iterator out lets go of the old buckets while they still exist, and walks the new
        // ones after a rewind.
        for (auto* it = static_cast<HashTableIterator*>(t.cachedIterator); it; it = it->nextOut) {
            // dropAll returns the sub-iterators through the iterator's own buckets pointer, so it
            // must come before that pointer is changed. Iterators in use are invalid from here
            // until they are rewound.
            it->dropAll();
            it->buckets = t.buckets;
        }
        destroyBuckets(old);
    }

    // The first iterator out is the cached one, which is reused; further ones are allocated while
    // it is in use. The result has no sub-iterators yet, so it is invalid until rewindIterator is
    // called.
    template <class T>
    static BiDirectionalIterator* createIterator(T& t, const HashTable::IteratorType& type) {
        HashTableIterator* it;
        if (!t.cachedIterator) {
            t.cachedIterator = new HashTableIterator();
            t.cachedIteratorInUse = false;
        }
        if (t.cachedIteratorInUse) {
            it = new HashTableIterator();
            // New iterators go in right behind the cached one: with A out and then B, the chain
            // reads cached, B, A.
            auto* head = static_cast<HashTableIterator*>(t.cachedIterator);
            it->previousOut = head;
            it->nextOut = head->nextOut;
            if (head->nextOut) head->nextOut->previousOut = it;
            head->nextOut = it;
        } else {
            it = static_cast<HashTableIterator*>(t.cachedIterator);
            t.cachedIteratorInUse = true;
        }
        it->attached = true;
        it->type = type;
        it->manager = t.keyValueManager;
        it->buckets = t.buckets;
        it->bucketIterator = nullptr;
        it->listIterator = nullptr;
        it->resetGetCounter();
        t.iteratorCreated();
        return it;
    }

    // The buckets must still exist, since the sub-iterators go back to them. The cached iterator
    // is only marked free and stays at the head of the chain; others are unlinked and deleted.
    template <class T>
    static void destroyIterator(T& t, ForwardIterator* iterator) {
        if (!iterator) return;
        auto* it = static_cast<HashTableIterator*>(iterator);
        it->dropAll();
        it->attached = false;
        t.iteratorDestroyed();
        if (iterator == t.cachedIterator) {
            t.cachedIteratorInUse = false;
            return;
        }
        if (it->previousOut) it->previousOut->nextOut = it->nextOut;
        if (it->nextOut) it->nextOut->previousOut = it->previousOut;
        delete it;
    }

    template <class T>
    static void rewindIterator(const T& t, ForwardIterator* iterator) {
        if (iterator) static_cast<HashTableIterator*>(iterator)->rewind(t.buckets);
    }

    template <class T>
    static void removeIteratorPosElement(T& t, ForwardIterator* iterator) {
        auto* it = static_cast<HashTableIterator*>(iterator);
        if (!it || !it->isValid()) return;
        // Taken from the list iterator, because the table iterator's own get returns the key or
        // the value, not the pair node that has to be freed.
        void* pair = it->listIterator->get();
        it->currentList()->removeIteratorPosElement(it->listIterator);
        t.keyValueManager->KeyValueNodeManager::freeNode(pair);
        --t.count;
        // When the removal leaves nothing further in this bucket, the iterator goes on to the next
        // non-empty one. The list iterator is given back first, as seek moves the bucket iterator
        // that dropList depends on.
        if (!it->listIterator->isValid()) {
            it->dropList();
            it->seek(true);
        }
        it->resetGetCounter();
    }

    // Writes the totals and then the length of each bucket's list, which shows how evenly the keys
    // spread.
    template <class T>
    static void generateReport(const T& t, const char* fileName) {
        if (!fileName) return;
        File file;
        // A report that cannot be created is skipped: the table itself is unaffected.
        if (file.specifyFilename(fileName).fail(1)) return;
        if (file.open(File::WRITE_ACCESS, File::READ_SHARE, File::ALWAYS_CREATE_NEW_FILE).fail(1)) return;
        const int n = bucketCount(t);
        file.printf("Num Elements: [%5d]\n", t.count);
        file.printf("Num Slots   : [%5d]\n", n);
        file.printf("Load Factor : [%f]\n", static_cast<double>(t.getLoadFactor()));
        file.printf("\n");
        for (int i = 0; i < n; ++i) {
            LinkedList* list = *static_cast<LinkedList**>(t.buckets->ReallocVector::getElement(i));
            file.printf("Slot [%5d] -> [%5d] elements\n", i, list->getNumberOfElements());
        }
        file.close();
    }

    // Both managers must already be set. Each subscription taken here is given up in shutdown. The
    // cached iterator pointer is cleared without a delete, so the table must be new or shut down.
    template <class T>
    static void start(T& t, HashTable::EqualFunction equal) {
        t.equal = equal;
        t.count = 0;
        t.cachedIteratorInUse = false;
        t.cachedIterator = nullptr;
        t.keyValueManager->addSubscriber();
        t.elementManager->addSubscriber();
        t.buckets = createBuckets(HashTable::mINITIAL_BUCKETS, t.elementManager);
        t.initialized = true;
    }

    // The nodes hold a pointer to the pair, not a copy of it. The caller takes over the manager
    // and must set the table's ownership flag if shutdown is to delete it.
    static ElementNodeManager* newListNodes(int initialNodes, int growIncrement, const Container::GrowthStyle& style) {
        auto* manager = new ElementNodeManager();
        manager->initialize(ElementNodeManager::LIST_NODES, initialNodes, growIncrement, style);
        return manager;
    }

    // Works from the users down to what they use: iterators need the buckets, and lists and pairs
    // need their managers. Each pointer is cleared once released, so a second call skips those
    // steps.
    template <class T>
    static void shutdown(T& t) {
        if (t.cachedIterator) {
            auto* cached = static_cast<HashTableIterator*>(t.cachedIterator);
            cached->dropAll();
            // An iterator still out (the owner's error) must not reach back into the freed one.
            if (cached->nextOut) cached->nextOut->previousOut = nullptr;
            delete t.cachedIterator;
            t.cachedIterator = nullptr;
        }
        t.cachedIteratorInUse = false;
        if (t.buckets) {
            // The pairs go back to the key/value manager, which may be a caller's that outlives us.
            removeAllValues(t);
            destroyBuckets(t.buckets);
            t.buckets = nullptr;
        }
        if (t.elementManager) {
            t.elementManager->removeSubscriber();
            // Only an owned manager is shut down and deleted; one supplied by a caller just loses
            // this subscriber.
            if (t.ownsElementManager) {
                t.elementManager->shutdown();
                delete t.elementManager;
            }
            t.elementManager = nullptr;
        }
        if (t.keyValueManager) {
            t.keyValueManager->removeSubscriber();
            if (t.ownsKeyValueManager) {
                t.keyValueManager->shutdown();
                delete t.keyValueManager;
            }
            t.keyValueManager = nullptr;
        }
        // Cleared so that a later start with a caller's managers does not inherit ownership of
        // them.
        t.ownsElementManager = false;
        t.ownsKeyValueManager = false;
        t.count = 0;
        t.initialized = false;
    }
};

