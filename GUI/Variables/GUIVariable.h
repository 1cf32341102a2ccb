#pragma once
// A named value of a GUI definition. Screens, captions, dependencies and actions find
// variables by name through the GUI's GUIVariableManager and read or write them as text,
// numbers or textures. A variable whose name equals an engine console variable may mirror it
// (String and Float do): the binding is looked up once, by the first console update.
//
// The virtual operations stay in this order; derived classes add theirs after them.
#include <cstddef>

class ConsoleVariable;
class GUIParser;

class GUIVariable {
public:
    static constexpr int mNAME_SIZE = 256;  // names are cut at 255 characters
    static const char* const mGUI_VARIABLE_TYPE;  // "Variable"

    // Variables are created and destroyed through the library's allocator ("GUI::New").
    static void* operator new(size_t size);
    static void operator delete(void* block);
    // Placement forms, so that newTagged and deleteTagged work as for other classes.
    static void* operator new(size_t, void* place) { return place; }
    static void operator delete(void*, void*) {}

    GUIVariable();
    GUIVariable(const GUIVariable& other) = default;
    GUIVariable& operator=(const GUIVariable& other) = default;

    virtual ~GUIVariable();                                                // 0
    // True for this class's type name or any base class's, ignoring case.
    virtual bool isOfType(const char* type) const;                         // 1
    // One keyword of the declaration block (the reader hands every token up to END). NAME
    // takes the next token as the name. False for a keyword this variable does not know.
    virtual bool processToken(const char* token, GUIParser* parser);       // 2
    virtual void setVariableValue(const char* text) = 0;                   // 3
    // Copies the value of a variable of the same kind; other kinds change nothing.
    virtual void setVariableToVariable(const GUIVariable* source) = 0;    // 4
    // Called once when the variable is added to its manager.
    virtual void initializeCurrentValue() = 0;                             // 5
    // The value changed since the mark was last cleared (once per rendered frame).
    virtual bool Modified();                                               // 6

    const char* getName() const { return name; }
    void SetModified(bool value) { modified = value; }
    ConsoleVariable* getConsoleVariable() const { return consoleVariable; }

protected:
    // Pushes the value to the bound console variable, after each change.
    virtual void updateCVarIfExists() = 0;                                 // 7
    // Pulls the bound console variable's value, before each read.
    virtual void updateGUIVarFromCVarIfExists() = 0;                       // 8

    // Looks the console binding up by the current name; done once, never again.
    void checkEnvironment();
    // Makes sure the binding was looked up; true when there is one.
    bool ensureBinding();
    // Copies `text` into the name (cut at 255 characters).
    void setName(const char* text);

    char name[mNAME_SIZE];
    bool modified;
    bool bindingLookedUp;
    ConsoleVariable* consoleVariable;
};
