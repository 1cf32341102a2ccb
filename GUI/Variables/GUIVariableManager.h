#pragma once
// The variables of one GUI definition. Declarations are read while the definition is read
// (parseForVariable for every top-level token) and found by name through a hash index; after
// loading the table is sorted once and lookups search by halving.
//
// Declaration words: GUI_VARIABLE_INTEGER, GUI_VARIABLE_FLOAT and GUI_VARIABLE_STRING are
// built in; other variable kinds (textures, movies) register their word and a creation
// function with registerDeclaration, once, when the library is loaded.
#include "GUI/Variables/GUIVariableNameIndex.h"

class GUIParser;
class GUIResourceManager;
class GUIVariable;

class GUIVariableManager {
public:
    using Factory = GUIVariable* (*)(GUIResourceManager* resources);
    static constexpr int mMAX_DECLARATIONS = 8;

    // Adds a declaration word; false when the word is known already or the table is full.
    static bool registerDeclaration(const char* word, Factory create);

    GUIVariableManager();
    ~GUIVariableManager();
    GUIVariableManager(const GUIVariableManager&) = delete;
    GUIVariableManager& operator=(const GUIVariableManager&) = delete;

    void initialize();

    // Reads a declaration block up to END when `token` is a declaration word; otherwise does
    // nothing. Unknown keywords inside print "Unknown variable token: [%s]\n".
    void parseForVariable(const char* token, GUIParser* parser, GUIResourceManager* resources);
    // Adds a variable (the manager owns it from then on). A name that is held already keeps
    // the first variable; `variable` is destroyed. A table that is sorted already stays so.
    void introduceVariable(GUIVariable* variable);

    GUIVariable* getVariable(const char* name) const;
    bool doesVariableExist(const char* name) const { return getVariable(name) != nullptr; }
    // Sorts by name (case-sensitive) and switches lookups to halving.
    void sort();
    // Clears every variable's `modified` mark (end of every rendered frame).
    void ClearModified();

    int getCount() const { return count; }
    GUIVariable* getVariableAt(int index) const { return index >= 0 && index < count ? variables[index] : nullptr; }
    bool isSorted() const { return sorted; }

private:
    bool initialized;
    int capacity;
    int count;
    GUIVariable** variables;
    bool sorted;
    GUIVariableNameIndex index;
};
