#pragma once
// Finds a variable by its exact (case-sensitive) name in constant time while the definition is
// read, when the table is not sorted yet: every declaration asks whether its name is taken, so
// a scan per declaration made loading grow with the square of the variable count.
class GUIVariable;

class GUIVariableNameIndex {
public:
    GUIVariableNameIndex() = default;
    ~GUIVariableNameIndex();
    GUIVariableNameIndex(const GUIVariableNameIndex&) = delete;
    GUIVariableNameIndex& operator=(const GUIVariableNameIndex&) = delete;

    // The variable must stay alive, under the same name, for as long as the index holds it.
    void add(GUIVariable* variable);
    GUIVariable* find(const char* name) const;

private:
    void grow();

    GUIVariable** slots = nullptr;  // open addressing; null is a free slot
    unsigned capacity = 0;          // a power of two, or 0
    unsigned used = 0;
};
