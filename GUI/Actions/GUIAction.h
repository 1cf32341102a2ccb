#pragma once
// A named operation that scripts call (GUI_ACTION_SET_VARIABLE, or a script's own GUI_ACTION
// block). A GUI holds its actions in its GUIActionTable; an action call (GUICommand) finds one
// by name and runs it with the call's arguments pushed as filters on the GUI's parser.
//
// The virtual operations stay in this order. Actions are allocated through the library's
// allocator ("GUI::New"), so `new` of any derived class and Destroy() match.
#include <cstddef>

class GUI;
class GUIParser;

class GUIAction {
public:
    // Arguments are read from a copy of the action's template of placeholders.
    static constexpr int mTEMPLATE_SIZE = 200;
    static constexpr int mARGUMENT_SIZE = 200;  // an argument is one token of at most 199 characters

    static void* operator new(size_t size);
    static void operator delete(void* block);
    // Placement forms, so that newTagged and deleteTagged work as for other classes.
    static void* operator new(size_t, void* place) { return place; }
    static void operator delete(void*, void*) {}

    GUIAction();
    GUIAction(const GUIAction& other) = default;
    GUIAction& operator=(const GUIAction& other) = default;

    // Destroys the action through its destructor.
    virtual void Destroy();                                  // 0
    // Library actions set `name` and `initialized` and ignore `parser` (they are given null);
    // a user-defined action reads its block from `parser`.
    virtual void initialize(GUIParser* parser) = 0;          // 1
    // Does the action; the arguments come from the parser's top filter level.
    virtual void run(GUI* gui) = 0;                          // 2
    // Null for every action of the library.
    virtual GUIAction* clone();                              // 3
    virtual ~GUIAction();                                    // 4

    // Case-sensitive; an action without a name matches nothing.
    bool isSameActionName(const char* other) const;
    bool isSameActionName(const GUIAction* other) const;

    const char* getName() const { return name; }
    bool isInitialized() const { return initialized; }

protected:
    // A Float variable named `token` gives its value; otherwise, when `allowNumber`, a token
    // starting with a digit (or '-' and a digit) is read as a number; otherwise `fallback`.
    // Integer variables are not taken.
    static float tokenToFloat(const char* token, GUI* gui, bool allowNumber, float fallback);
    // A String variable named `token` gives its text, a Float variable its value ("%d" for a
    // whole number, else "%f") in a shared buffer overwritten by the next conversion; any
    // other token gives itself.
    static const char* tokenToString(const char* token, GUI* gui);

    // Copies `templateText` into `buffer` (mTEMPLATE_SIZE characters) and makes it the GUI
    // parser's text; the caller then reads one token per argument. Returns the parser.
    static GUIParser* beginArguments(GUI* gui, char* buffer, const char* templateText);
    // The next argument copied into `out` (mARGUMENT_SIZE characters); empty at the end.
    static const char* readArgument(GUIParser* parser, char* out);

    const char* name;
    bool initialized;
};
