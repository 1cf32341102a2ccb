#pragma once
// One action call of a script: an action name, its arguments and at most one comparison that
// must hold for the call to run. Read once (GUICommand::parse) from a hook, an input map, a
// dependency state, ON_CLOSE or a user-defined action's line; run any number of times. All its
// texts are interned in the GUI's string table and live as long as the GUI.
#include <cstddef>

class GUI;
class GUIParser;

class GUICommand {
public:
    enum Comparison { NONE = 0, EQUALS = 1, NOTEQUALS = 2, GREATERTHAN = 3, LESSTHAN = 4, STRINGSEQUAL = 5 };
    // Calls that one outermost call may start, itself and every nested one included; further
    // ones are not run (with one console message), so no script can keep the GUI busy for good.
    static constexpr int mMAX_CALLS_PER_RUN = 10000;
    // The calls one outermost call may start, for the whole process: mMAX_CALLS_PER_RUN unless
    // lowered, as fuzzing does to keep a fanning script cheap; 0, or more than
    // mMAX_CALLS_PER_RUN, sets mMAX_CALLS_PER_RUN back.
    static void setCallLimit(int calls);
    static int callLimit();
    // Arguments kept per call; further ones are read and dropped. Only the first 11 ever reach
    // an action (one filter each), and a call of thousands of words would otherwise cost a
    // reallocation every four of them.
    static constexpr int mMAX_PARAMS = 64;

    // Objects come from the library's allocator ("GUI::New").
    static void* operator new(size_t size);
    static void operator delete(void* block);
    // Placement forms, so that newTagged and deleteTagged work as for other classes.
    static void* operator new(size_t, void* place) { return place; }
    static void operator delete(void*, void*) {}

    GUICommand();
    ~GUICommand();
    // An independent call with the same texts (interned again in the same GUI).
    GUICommand(const GUICommand& other);
    GUICommand& operator=(const GUICommand& other);

    // Reads one call up to END (or the end of the text): EQUALS, NOTEQUALS, GREATERTHAN,
    // LESSTHAN and STRINGSEQUAL take the next two tokens as operands (anywhere in the call; a
    // later one replaces an earlier one); the first other token is the action name, every
    // further one an argument.
    void parse(GUIParser* parser, GUI* gui);
    // Tests the comparison, pushes the arguments as "$param0", "$param1", ... filters on the
    // GUI's parser, runs the named action and pops the level again.
    void run(GUI* gui);
    // Forgets the call and keeps the argument array for reuse.
    void clear();

    bool isActive() const { return active; }
    const char* getActionName() const { return actionName; }
    int getComparison() const { return comparison; }
    const char* getLeftOperand() const { return lhs; }
    const char* getRightOperand() const { return rhs; }
    int getParamCount() const { return paramCount; }
    const char* getParam(int index) const { return index >= 0 && index < paramCount ? params[index] : nullptr; }

private:
    bool conditionHolds(GUI* gui) const;
    void addParam(const char* text);
    void copyFrom(const GUICommand& other);

    bool active;
    const char* actionName;
    const char* lhs;
    const char* rhs;
    int comparison;
    int paramCount;
    int paramCapacity;
    const char** params;
    GUI* gui;
};
