#pragma once
// An unbalanced binary search tree of key/value nodes ordered by a caller's comparison callback,
// and the splay tree, whose splaying operations move the node they touch to the root.
#include <cstddef>

#include "Containers/Container.h"
#include "Containers/NodeManagers.h"

struct TreeNode {
    TreeNode* parent;
    TreeNode* left;
    TreeNode* right;
    // the key slot and the value slot follow
};

class CONTAINERS_API BinaryTree : public Container {
public:
    enum TreeUserDataComparisonResult : int32_t { LESS_THAN = 0, GREATER_THAN = 1, EQUAL = 2 };
    enum TraversalStyle : int32_t { IN_ORDER = 0, PRE_ORDER = 1, POST_ORDER = 2 };
    // Any value other than KEYS reads values.
    enum IteratorType : int32_t { KEYS = 0, VALUES = 1 };
    typedef TreeUserDataComparisonResult (*CompareFunction)(const void* a, const void* b);

    // What a missed find writes to its output.
    static const uintptr_t mNOT_FOUND_MARKER = 0xDEADBEEFu;
    // Characters the traversal text takes per node at most ("-2147483648 ").
    static const int mTRAVERSAL_CHARACTERS_PER_NODE = 12;

    BinaryTree();
    ~BinaryTree() override;

    ForwardIterator* createIterator() override;
    void destroyIterator(ForwardIterator* iterator) override;
    void rewindIterator(ForwardIterator* iterator) const override;

    virtual void initialize(CompareFunction compare, KeyValueNodeManager* manager);
    virtual void initialize(CompareFunction compare, int initialNodes, int growIncrement, const GrowthStyle& style);
    virtual void initializeCopyKeys(CompareFunction compare, int keySize, int initialNodes, int growIncrement,
                                    const GrowthStyle& style);
    virtual void initializeCopyValues(CompareFunction compare, int valueSize, int initialNodes, int growIncrement,
                                      const GrowthStyle& style);
    virtual void initializeCopyKeysAndValues(CompareFunction compare, int keySize, int valueSize, int initialNodes,
                                             int growIncrement, const GrowthStyle& style);
    virtual void shutdown();
    // Equal keys are all kept (a new equal key goes to the left).
    virtual void add(const void* key, const void* value);
    virtual void remove(const void* key);
    virtual void removeAll();
    virtual bool doesKeyExist(const void* key);
    // A miss writes mNOT_FOUND_MARKER to the output (when one is given) and returns false.
    virtual bool find(const void* key, const void** value);
    virtual bool findContainerKeyPointer(const void* key, const void** storedKey);
    virtual int getNumberOfElements() const;
    virtual int getHeight() const;
    virtual BiDirectionalIterator* createIterator(const TraversalStyle& traversal, const IteratorType& type);
    virtual void fastforwardIterator(ForwardIterator* iterator) const;
    // Appends "%d " with each node's value taken as an integer, in the traversal's order. The
    // caller provides room for mTRAVERSAL_CHARACTERS_PER_NODE characters per node beyond what
    // the buffer holds; the bounded form below truncates instead.
    virtual void generateLegitimateTraversal(const TraversalStyle& traversal, char* buffer) const;
    void generateLegitimateTraversal(const TraversalStyle& traversal, char* buffer, size_t bufferSize) const;

    TreeNode* getRoot() const { return root; }
    KeyValueNodeManager* getManager() const { return manager; }
    // True when every node's links agree with its children's and parent's (a test aid).
    bool verifyStructure() const { return verifyStructure(root); }

protected:
    friend class StringTable;

    bool verifyStructure(TreeNode* node) const;
    TreeNode* treeMinimum(TreeNode* node) const;
    TreeNode* findNode(const void* key) const;
    // Links a new node in; *firstEqual (when given) receives the first node met on the way down
    // whose key is EQUAL, which is the node a search from the root would find.
    TreeNode* insertNode(const void* key, const void* value, TreeNode** firstEqual);
    void removeNode(TreeNode* z);
    void initializeOwned(CompareFunction compare, KeyValueNodeManager* owned);

    TreeNode* root;
    CompareFunction compare;
    bool ownsManager;
    KeyValueNodeManager* manager;
    bool initialized;
    int32_t count;
};

class CONTAINERS_API SplayTree : public BinaryTree {
public:
    using BinaryTree::add;
    using BinaryTree::findContainerKeyPointer;
    using BinaryTree::find;
    using BinaryTree::remove;

    // The splaying forms: the node they touch becomes the root.
    virtual void add(void* key, void* value);
    virtual void remove(void* key);
    virtual bool find(void* key, void** value);
    virtual bool findContainerKeyPointer(void* key, void** storedKey);

protected:
    void splay(TreeNode* x);
    void rotateUp(TreeNode* x);
};
