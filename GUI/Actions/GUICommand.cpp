/*
 * Reads one scripted action call into interned texts and runs it on demand. parse sorts the tokens
 * into a comparison, an action name and arguments; run checks the call budget, tests the
 * comparison, then publishes the arguments as filters on a new parser level for the action to
 * read. An action may run further calls from inside its own run, so the depth and call counters
 * are shared by the whole process, and each level pushed is popped once its action returns.
 */
#include "GUI/Actions/GUICommand.h"

#include "GUI/Actions/GUIAction.h"
#include "GUI/Core/GUI.h"
#include "GUI/Library/Services.h"
#include "GUI/Script/GUIParser.h"
#include "GUI/Variables/GUIVariableFloat.h"
#include "GUI/Variables/GUIVariableInteger.h"
#include "GUI/Variables/GUIVariableManager.h"
#include "GUI/Variables/GUIVariableString.h"
#include "Platform/Memory.h"
#include "Platform/Strings.h"
#include "GUI/Script/GUIScriptNumber.h"

namespace {

// Capacity goes 4, 8, 12 and so on, so a parsed call with the full 64 arguments reallocates 16
// times.
constexpr int kGrowBy = 4;

// Calls running now (nested through user-defined actions), and how many calls the outermost
// one has started: an action whose lines call it several times fans out exponentially within
// the nesting limit, so the calls one outer call may start are bounded too.
int runningDepth = 0;
int callsThisRun = 0;
bool budgetReported = false;
int callBudget = GUICommand::mMAX_CALLS_PER_RUN;

struct ComparisonWord {
    const char* word;
    int comparison;
};

// The match is case-sensitive: "equals" in a script would be read as an action name or an
// argument.
constexpr ComparisonWord kComparisonWords[] = {
    {"EQUALS", GUICommand::EQUALS},
    {"NOTEQUALS", GUICommand::NOTEQUALS},
    {"GREATERTHAN", GUICommand::GREATERTHAN},
    {"LESSTHAN", GUICommand::LESSTHAN},
    {"STRINGSEQUAL", GUICommand::STRINGSEQUAL},
};

// A token that, after leading white space and at most one '-', starts with a digit.
bool looksLikeNumber(const char* token) {
    while (*token == ' ' || *token == '\t' || *token == '\r' || *token == '\n') ++token;
    if (*token == '-') ++token;
    return *token >= '0' && *token <= '9';
}

// A number, or the value of the Float or Integer variable of that name; anything else is 0.
float operandAsNumber(const char* token, GUI* gui) {
    if (!token) return 0.0f;
    // The number test comes before the lookup, the reverse of GUIAction::tokenToFloat, so a
    // variable whose name starts with a digit is not found here.
    if (looksLikeNumber(token)) return scriptNumber(token);
    GUIVariable* variable = gui->getVariableManager()->getVariable(token);
    if (!variable) return 0.0f;
    if (variable->isOfType(GUIVariableFloat::mGUI_VARIABLE_TYPE)) {
        return static_cast<GUIVariableFloat*>(variable)->getCurrentValue();
    }
    if (variable->isOfType(GUIVariableInteger::mGUI_VARIABLE_TYPE)) {
        // Floats hold whole numbers exactly up to 16777216; 16777217 becomes 16777216 and compares
        // equal to it.
        return static_cast<float>(static_cast<GUIVariableInteger*>(variable)->getCurrentValue());
    }
    return 0.0f;
}

// The text of the String variable of that name, else the token itself.
const char* operandAsText(const char* token, GUI* gui) {
    if (!token) return "";
    GUIVariable* variable = gui->getVariableManager()->getVariable(token);
    if (variable && variable->isOfType(GUIVariableString::mGUI_VARIABLE_TYPE)) {
        return static_cast<GUIVariableString*>(variable)->getCurrentValue();
    }
    return token;
}

}  // namespace

void GUICommand::setCallLimit(int calls) {
    callBudget = calls <= 0 || calls > mMAX_CALLS_PER_RUN ? mMAX_CALLS_PER_RUN : calls;
}

int GUICommand::callLimit() { return callBudget; }

void* GUICommand::operator new(size_t size) { return mallocx(size, "GUI::New"); }

void GUICommand::operator delete(void* block) { freex(block); }

GUICommand::GUICommand()
    : active(false),
      actionName(nullptr),
      lhs(nullptr),
      rhs(nullptr),
      comparison(NONE),
      paramCount(0),
      paramCapacity(0),
      params(nullptr),
      gui(nullptr) {}

// Frees just the array, as the texts belong to the string table. GUI's destructor shuts that table
// down before it clears and deletes the calls, so neither this nor clear may read the texts.
GUICommand::~GUICommand() {
    freex(params);
    params = nullptr;
}

// Delegating to the default constructor sets the array to null and its capacity to 0 before
// copyFrom calls clear, which walks the array.
GUICommand::GUICommand(const GUICommand& other) : GUICommand() { copyFrom(other); }

GUICommand& GUICommand::operator=(const GUICommand& other) {
    if (this != &other) copyFrom(other);
    return *this;
}

void GUICommand::copyFrom(const GUICommand& other) {
    clear();
    // Set before any text is copied, because intern reads it; without a GUI the pointers are
    // shared as they are.
    gui = other.gui;
    active = other.active;
    comparison = other.comparison;
    auto intern = [this](const char* text) { return text && gui ? gui->memoizeString(text) : text; };
    actionName = intern(other.actionName);
    lhs = intern(other.lhs);
    rhs = intern(other.rhs);
    for (int i = 0; i < other.paramCount; ++i) addParam(intern(other.params[i]));
}

void GUICommand::clear() {
    for (int i = 0; i < paramCapacity; ++i) params[i] = nullptr;
    actionName = nullptr;
    lhs = nullptr;
    rhs = nullptr;
    comparison = NONE;
    paramCount = 0;
    active = false;
}

void GUICommand::addParam(const char* text) {
    if (paramCount == paramCapacity) {
        paramCapacity += kGrowBy;
        params = static_cast<const char**>(reallocx(params, sizeof(const char*) * paramCapacity));
        for (int i = paramCount; i < paramCapacity; ++i) params[i] = nullptr;
    }
    params[paramCount++] = text;
}

void GUICommand::parse(GUIParser* parser, GUI* owner) {
    clear();
    gui = owner;
    // Set even when nothing can be read, so an active call may have no action name; running it
    // then does nothing visible.
    active = true;
    if (!parser || !gui) return;

    for (const char* token = parser->getNextToken(); token && !StringsIdentical(token, "END");
         token = parser->getNextToken()) {
        int found = NONE;
        for (const ComparisonWord& entry : kComparisonWords) {
            // Tested ahead of the name and arguments, so "GUI_ACTION_EXIT EQUALS a 1 END" gives
            // the action GUI_ACTION_EXIT, operands "a" and "1", and no arguments. The operands
            // themselves are taken untested, even an END.
            if (StringsIdentical(token, entry.word)) found = entry.comparison;
        }
        if (found != NONE) {
            comparison = found;
            // Each operand is interned before the next token overwrites the shared buffer.
            const char* left = parser->getNextToken();
            lhs = left ? gui->memoizeString(left) : nullptr;
            const char* right = left ? parser->getNextToken() : nullptr;
            rhs = right ? gui->memoizeString(right) : nullptr;
            // The text has run out. The comparison stays set, and a missing operand later counts
            // as 0, or as empty text for STRINGSEQUAL.
            if (!right) break;
        } else if (!actionName) {
            actionName = gui->memoizeString(token);
        } else if (paramCount < mMAX_PARAMS) {
            addParam(gui->memoizeString(token));
        }
    }
}

bool GUICommand::conditionHolds(GUI* owner) const {
    if (comparison == NONE) return true;
    if (comparison == STRINGSEQUAL) {
        return StringsIdentical(operandAsText(lhs, owner), operandAsText(rhs, owner));
    }
    // Two names that match no variable both give 0, so EQUALS holds for them; comparing words
    // takes STRINGSEQUAL.
    const float left = operandAsNumber(lhs, owner);
    const float right = operandAsNumber(rhs, owner);
    switch (comparison) {
        case EQUALS: return left == right;
        case NOTEQUALS: return left != right;
        case GREATERTHAN: return left > right;
        case LESSTHAN: return left < right;
        default: return false;
    }
}

void GUICommand::run(GUI* owner) {
    if (!owner) return;
    if (runningDepth == 0) {
        callsThisRun = 0;
        budgetReported = false;
    }
    // Counted before the comparison is tested, so calls whose condition fails use up the budget
    // too. With a budget of 10000, the 10001st call is the first one refused.
    if (++callsThisRun > callBudget) {
        if (!budgetReported) {
            services.consolePrintf("GUI action call [%s] started more than %d calls, the rest are not run\n",
                                   actionName ? actionName : "", callBudget);
            budgetReported = true;
        }
        return;
    }
    if (!conditionHolds(owner)) return;

    GUIParser* parser = owner->getParser();
    // Ten filter levels bound the nesting of calls; a deeper call (an action that calls
    // itself, for example) is not run, so the stack of calls always ends.
    if (!parser->pushFilterStack()) {
        services.consolePrintf("GUI action call [%s] nested more than %d deep, not run\n",
                               actionName ? actionName : "", GUIParser::mMAX_FILTER_LEVEL);
        return;
    }
    char placeholder[32];
    // The arguments "x" and "5" become $param0 and $param1, which the action's template or a
    // user-defined action's lines can name.
    for (int i = 0; i < paramCount; ++i) {
        safe_snprintf(placeholder, sizeof(placeholder), "$param%d", i);
        parser->defineFilter(placeholder, params[i]);
    }
    if (actionName) {
        GUIAction* action = owner->findAction(actionName);
        // Raised just around the action, so calls it starts see a depth above 0 and keep adding to
        // the same budget instead of resetting it. The early returns above leave the depth
        // untouched.
        ++runningDepth;
        if (action) action->run(owner);
        --runningDepth;
    }
    // Reached with or without a matching action, so the level pushed above is removed and the
    // caller's own arguments are on top again.
    parser->popFilterStack();
}
