#include "Containers/Trees.h"

void SplayTree::rotateUp(TreeNode* x) {
    TreeNode* p = x->parent;
    TreeNode* g = p->parent;
    if (x == p->left) {
        p->left = x->right;
        if (x->right) x->right->parent = p;
        x->right = p;
    } else {
        p->right = x->left;
        if (x->left) x->left->parent = p;
        x->left = p;
    }
    p->parent = x;
    x->parent = g;
    if (!g)
        root = x;
    else if (g->left == p)
        g->left = x;
    else
        g->right = x;
}

void SplayTree::splay(TreeNode* x) {
    while (x && x->parent) {
        TreeNode* p = x->parent;
        TreeNode* g = p->parent;
        if (!g) {
            rotateUp(x);
        } else if ((x == p->left) == (p == g->left)) {
            rotateUp(p);  // zig-zig: the parent first, then the node
            rotateUp(x);
        } else {
            rotateUp(x);  // zig-zag: the node twice
            rotateUp(x);
        }
    }
}

void SplayTree::add(void* key, void* value) {
    // The node to splay is the first EQUAL one from the root: an older equal node met on the way
    // down, else the new node itself.
    TreeNode* firstEqual = nullptr;
    TreeNode* node = insertNode(key, value, &firstEqual);
    splay(firstEqual ? firstEqual : node);
}

bool SplayTree::find(void* key, void** value) {
    TreeNode* node = findNode(key);
    if (value) *value = node ? manager->getValue(node) : reinterpret_cast<void*>(mNOT_FOUND_MARKER);
    if (node) splay(node);
    return node != nullptr;
}

bool SplayTree::findContainerKeyPointer(void* key, void** storedKey) {
    TreeNode* node = findNode(key);
    if (storedKey) *storedKey = node ? manager->getKey(node) : reinterpret_cast<void*>(mNOT_FOUND_MARKER);
    if (node) splay(node);
    return node != nullptr;
}

void SplayTree::remove(void* key) {
    void* value;
    if (find(key, &value)) BinaryTree::remove(key);
}
