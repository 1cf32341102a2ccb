// Action calls: reading, the five comparisons, argument filters, user-defined actions, name
// lookup with redirection, the argument conversions and the field manager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GUI/Actions/GUIActionFieldManager.h"
#include "GUI/Actions/GUIActionTable.h"
#include "GUI/Actions/GUIActionUserDefined.h"
#include "GUI/Actions/GUIBuiltInActions.h"
#include "GUI/Actions/GUICommand.h"
#include "GUI/Script/GUIParser.h"
#include "GUI/Variables/GUIVariable.h"
#include "GUI/Variables/GUIVariableManager.h"
#include "Platform/Memory.h"
#include "support/FakeEngineTest.h"
#include "support/RecordingAction.h"

namespace {

using Arguments = std::vector<std::string>;

const char* kVariables =
    "GUI_VARIABLE_FLOAT NAME Y MIN_VALUE -10 MAX_VALUE 10 INITIAL_VALUE 3 END\r\n"
    "GUI_VARIABLE_FLOAT NAME HALF MIN_VALUE -10 MAX_VALUE 10 INITIAL_VALUE 2.5 END\r\n"
    "GUI_VARIABLE_INTEGER NAME N MIN_VALUE -10 MAX_VALUE 10 INITIAL_VALUE -2 END\r\n"
    "GUI_VARIABLE_STRING NAME S VALUE hello END\r\n"
    "GUI_VARIABLE_STRING NAME T VALUE hello END\r\n";

class Actions : public FakeEngineTest {
protected:
    // Loads a GUI from the variables above plus `script`, and gives it a recording action
    // named REC that reads `arguments` placeholders.
    GUI* loadWith(const std::string& script, int arguments = 3) {
        gui = load("actions.txt", std::string(kVariables) + script);
        rec = new RecordingAction("REC", arguments);
        gui->addAction(rec);
        return gui;
    }
    // Reads one action call from `text` with the GUI's parser.
    GUICommand* call(const std::string& text) {
        texts.emplace_back(text.begin(), text.end());
        texts.back().push_back('\0');
        gui->getParser()->setParseData(texts.back().data(), -1);
        commands.emplace_back(new GUICommand());
        commands.back()->parse(gui->getParser(), gui);
        return commands.back().get();
    }
    void run(const std::string& text) { call(text)->run(gui); }

    void TearDown() override {
        commands.clear();
        GUICommand::setCallLimit(0);  // the budget is the process's
        FakeEngineTest::TearDown();
    }

    GUI* gui = nullptr;
    RecordingAction* rec = nullptr;
    std::vector<std::vector<char>> texts;
    std::vector<std::unique_ptr<GUICommand>> commands;
};

TEST_F(Actions, ACallReadsNameArgumentsAndOneComparison) {
    loadWith("");
    GUICommand* c = call("EQUALS Y 3 REC a \"b c\" NOTEQUALS N 1 d END ignored");
    EXPECT_TRUE(c->isActive());
    EXPECT_EQ(c->getActionName(), gui->memoizeString("REC"));  // interned in the GUI's table
    ASSERT_EQ(c->getParamCount(), 3);
    EXPECT_STREQ(c->getParam(1), "b c");
    EXPECT_STREQ(c->getParam(2), "d");
    EXPECT_EQ(c->getComparison(), GUICommand::NOTEQUALS);  // the later comparison replaces the first
    EXPECT_STREQ(c->getLeftOperand(), "N");
    EXPECT_STREQ(c->getRightOperand(), "1");

    // Arguments past the kept number are read and dropped; the call still ends at its END.
    std::string many = "REC";
    for (int i = 0; i < 5000; ++i) many += " w" + std::to_string(i);
    GUICommand* wide = call(many + " END REC");
    EXPECT_EQ(wide->getParamCount(), GUICommand::mMAX_PARAMS);
    EXPECT_STREQ(wide->getParam(GUICommand::mMAX_PARAMS - 1), "w63");
    EXPECT_STREQ(gui->getParser()->getNextToken(), "REC");

    // A call whose text ends before END ends there.
    GUICommand* open = call("REC x");
    EXPECT_EQ(open->getParamCount(), 1);

    // A copy is independent and keeps the same texts.
    GUICommand copy(*c);
    c->clear();
    EXPECT_FALSE(c->isActive());
    EXPECT_EQ(c->getParamCount(), 0);
    EXPECT_STREQ(copy.getActionName(), "REC");
    EXPECT_EQ(copy.getParamCount(), 3);
    EXPECT_EQ(copy.getComparison(), GUICommand::NOTEQUALS);
}

TEST_F(Actions, EveryComparisonDecidesWhetherTheCallRuns) {
    loadWith("");
    const struct {
        const char* condition;
        bool runs;
    } cases[] = {
        {"EQUALS Y 3", true},         {"EQUALS Y 4", false},        {"NOTEQUALS Y 3", false},
        {"NOTEQUALS Y 4", true},      {"GREATERTHAN Y 2", true},    {"GREATERTHAN Y 3", false},
        {"LESSTHAN Y 4", true},       {"LESSTHAN 3 Y", false},      {"EQUALS N -2", true},
        {"LESSTHAN N Y", true},       {"EQUALS HALF 2.5", true},    {"EQUALS S 0", true},
        {"EQUALS MISSING 0", true},   {"EQUALS \" -1\" -1", true},  {"GREATERTHAN -0.5 -1", true},
        {"STRINGSEQUAL S T", true},   {"STRINGSEQUAL S hello", true}, {"STRINGSEQUAL S Hello", false},
        {"STRINGSEQUAL x x", true},   {"STRINGSEQUAL Y 3", false},  {"STRINGSEQUAL x", false},
    };
    for (const auto& c : cases) {
        rec->runs.clear();
        run(std::string("REC go ") + c.condition + " END");
        EXPECT_EQ(rec->runs.size(), c.runs ? 1u : 0u) << c.condition;
    }
}

TEST_F(Actions, ArgumentsArriveThroughTheFilters) {
    loadWith("");
    run("REC a END");
    run("REC \"two words\" b c d END");
    ASSERT_EQ(rec->runs.size(), 2u);
    EXPECT_EQ(rec->runs[0], (Arguments{"a", "$param1", "$param2"}));  // missing ones read as placeholders
    EXPECT_EQ(rec->runs[1], (Arguments{"two words", "b", "c"}));
    EXPECT_EQ(gui->getParser()->getFilterLevel(), 0);

    // "$param10" holds "$param1": with eleven arguments it reads as the second one and a 0.
    RecordingAction* wide = new RecordingAction("WIDE", 11);
    gui->addAction(wide);
    run("WIDE a b c d e f g h i j k END");
    ASSERT_EQ(wide->runs.size(), 1u);
    EXPECT_EQ(wide->runs[0][10], "b0");
    // A twelfth argument has no filter left: its placeholder reads as itself.
    RecordingAction* wider = new RecordingAction("WIDER", 12);
    gui->addAction(wider);
    run("WIDER a b c d e f g h i j k l END");
    EXPECT_EQ(wider->runs[0][11], "b1");
}

TEST_F(Actions, UserDefinedActionsRunTheirLinesWithTheCallersArguments) {
    loadWith("GUI_ACTION NAME MyAction\r\n"
             "GUI_COMMAND REC $param0 fixed $param1 END\r\n"
             "   # a comment line\r\n"
             "NOT_A_COMMAND REC skipped END\r\n"
             "GUI_COMMAND REC $param1_$param0 END\r\n"
             "GUI_COMMAND REC inner END\r\n"
             "END\r\n");
    GUIActionUserDefined* action = static_cast<GUIActionUserDefined*>(gui->findAction("MyAction"));
    ASSERT_NE(action, nullptr);
    ASSERT_EQ(action->getLineCount(), 4);
    // The first token, one space, and the rest of the line as it stands (its leading space too).
    EXPECT_STREQ(action->getLine(0), "GUI_COMMAND  REC $param0 fixed $param1 END");
    EXPECT_STREQ(action->getLine(1), "NOT_A_COMMAND  REC skipped END");

    run("MyAction x y END");
    ASSERT_EQ(rec->runs.size(), 3u);
    EXPECT_EQ(rec->runs[0], (Arguments{"x", "fixed", "y"}));
    EXPECT_EQ(rec->runs[1], (Arguments{"y_x", "$param1", "$param2"}));
    // The inner call has a level of its own: the outer arguments are not seen there.
    EXPECT_EQ(rec->runs[2], (Arguments{"inner", "$param1", "$param2"}));
}

TEST_F(Actions, ALineWithOneWordDoesNotSwallowTheNext) {
    loadWith("GUI_ACTION NAME A\r\nLONELY\r\nEND\r\nGUI_VARIABLE_STRING NAME AFTER END\r\n");
    GUIActionUserDefined* action = static_cast<GUIActionUserDefined*>(gui->findAction("A"));
    ASSERT_NE(action, nullptr);
    ASSERT_EQ(action->getLineCount(), 1);
    EXPECT_STREQ(action->getLine(0), "LONELY ");
    EXPECT_NE(gui->getVariableManager()->getVariable("AFTER"), nullptr);
}

TEST_F(Actions, LinesAreCutAt199Characters) {
    const std::string wide(300, 'w');
    loadWith("GUI_ACTION NAME A\r\nGUI_COMMAND REC " + wide + " END\r\nEND\r\n");
    GUIActionUserDefined* action = static_cast<GUIActionUserDefined*>(gui->findAction("A"));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(std::string(action->getLine(0)), ("GUI_COMMAND  REC " + wide).substr(0, 199));
}

TEST_F(Actions, AStringVariableRedirectsAnActionName) {
    loadWith("GUI_VARIABLE_STRING NAME JUMP VALUE REC2 END\r\n"
             "GUI_VARIABLE_STRING NAME REC VALUE NOWHERE END\r\n");
    RecordingAction* second = new RecordingAction("REC2", 1);
    gui->addAction(second);
    run("JUMP a END");
    EXPECT_EQ(second->runs.size(), 1u);
    // A variable naming no action falls back to the action of the name itself.
    run("REC b END");
    EXPECT_EQ(rec->runs.size(), 1u);
    // Changing the variable changes where the call goes.
    gui->setGUIVariable("JUMP", "REC");
    run("JUMP c END");
    EXPECT_EQ(rec->runs.size(), 2u);
    // A name no action and no variable has does nothing.
    run("UNKNOWN_ACTION d END");
    EXPECT_EQ(rec->runs.size() + second->runs.size(), 3u);
}

TEST_F(Actions, TheFirstActionOfANameWins) {
    // The library's actions come first: a script's action of the same name is never found.
    GUIBuiltInActions::registerFactory("GUI_ACTION_EXIT", []() -> GUIAction* { return new RecordingAction("GUI_ACTION_EXIT", 1); });
    loadWith("GUI_ACTION NAME GUI_ACTION_EXIT\r\nGUI_COMMAND REC from_script END\r\nEND\r\n"
             "GUI_ACTION NAME REC\r\nGUI_COMMAND GUI_ACTION_EXIT from_user_rec END\r\nEND\r\n");
    RecordingAction* library = static_cast<RecordingAction*>(gui->findAction("GUI_ACTION_EXIT"));
    ASSERT_NE(library, nullptr);
    run("GUI_ACTION_EXIT x END");
    ASSERT_EQ(library->runs.size(), 1u);
    // The script's REC comes before the one given through addAction.
    run("REC y END");
    EXPECT_TRUE(rec->runs.empty());
    ASSERT_EQ(library->runs.size(), 2u);
    EXPECT_EQ(library->runs[1], Arguments{"from_user_rec"});
}

TEST_F(Actions, CallsNestedTooDeepStopWithAMessage) {
    loadWith("GUI_ACTION NAME Deep\r\nGUI_COMMAND REC d END\r\nGUI_COMMAND Deep END\r\nEND\r\n");
    run("Deep END");
    // Levels 1 to 9 hold the calls: Deep runs at levels 1 to 9, its REC call at 2 to 9.
    EXPECT_EQ(rec->runs.size(), 8u);
    EXPECT_EQ(engine.consoleLinesWith("nested more than 9 deep").size(), 2u);
    EXPECT_EQ(gui->getParser()->getFilterLevel(), 0);
}

TEST_F(Actions, AnActionThatFansOutStopsAtTheCallBudget) {
    // Five calls of itself per run: about two million calls within the nesting limit.
    std::string script = "GUI_ACTION NAME Fan\r\nGUI_COMMAND REC f END\r\n";
    for (int i = 0; i < 5; ++i) script += "GUI_COMMAND Fan END\r\n";
    loadWith(script + "END\r\n");
    run("Fan END");
    EXPECT_GT(rec->runs.size(), 100u);
    EXPECT_LT(rec->runs.size(), static_cast<size_t>(GUICommand::mMAX_CALLS_PER_RUN));
    EXPECT_EQ(engine.consoleLinesWith("started more than 10000 calls").size(), 1u);
    EXPECT_EQ(gui->getParser()->getFilterLevel(), 0);

    // The budget belongs to one outer call: the next one runs again.
    rec->runs.clear();
    run("REC again END");
    EXPECT_EQ(rec->runs.size(), 1u);
}

// A lowered budget counts the same calls: the outer call and each one it starts.
TEST_F(Actions, ALoweredCallBudgetStopsAtItsOwnCount) {
    std::string script = "GUI_ACTION NAME Many\r\n";
    for (int i = 0; i < 6; ++i) script += "GUI_COMMAND REC m END\r\n";
    loadWith(script + "END\r\n");
    struct Case {
        int limit;
        size_t runs;  // of the six REC calls
    } cases[] = {{8, 6}, {7, 6}, {6, 5}, {2, 1}, {1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("limit " + std::to_string(c.limit));
        GUICommand::setCallLimit(c.limit);
        ASSERT_EQ(GUICommand::callLimit(), c.limit);
        rec->runs.clear();
        engine.clearConsole();
        run("Many END");
        EXPECT_EQ(rec->runs.size(), c.runs);
        const std::string message = "started more than " + std::to_string(c.limit) + " calls";
        EXPECT_EQ(engine.consoleLinesWith(message).size(), c.runs < 6 ? 1u : 0u);
        EXPECT_EQ(gui->getParser()->getFilterLevel(), 0);
    }
    GUICommand::setCallLimit(0);
    EXPECT_EQ(GUICommand::callLimit(), GUICommand::mMAX_CALLS_PER_RUN);
    GUICommand::setCallLimit(3);
    GUICommand::setCallLimit(GUICommand::mMAX_CALLS_PER_RUN + 1);
    EXPECT_EQ(GUICommand::callLimit(), GUICommand::mMAX_CALLS_PER_RUN);
}

TEST_F(Actions, RepeatedRunsReuseCallObjectsAndTexts) {
    loadWith("GUI_ACTION NAME Twice\r\nGUI_COMMAND REC a b END\r\nGUI_COMMAND Once $param0 END\r\nEND\r\n"
             "GUI_ACTION NAME Once\r\nGUI_COMMAND REC $param0 END\r\nEND\r\n");
    GUICommand* c = call("Twice z END");
    c->run(gui);
    const MemoryCounters before = memoryTotalCounters();
    c->run(gui);
    c->run(gui);
    const MemoryCounters after = memoryTotalCounters();
    EXPECT_EQ(after.allocations, before.allocations);
    EXPECT_EQ(rec->runs.size(), 6u);

    // A released call object is the next one handed out.
    GUICommand* pooled = gui->getFreeCommand();
    gui->releaseCommand(pooled);
    EXPECT_EQ(gui->getFreeCommand(), pooled);
    GUICommand* another = gui->getFreeCommand();
    EXPECT_NE(another, pooled);
    gui->releaseCommand(another);
    gui->releaseCommand(pooled);
}

TEST_F(Actions, TokenConversions) {
    loadWith("");
    const struct {
        const char* token;
        bool allowNumber;
        float expected;
    } floats[] = {
        {"Y", true, 3.0f},  {"Y", false, 3.0f},  {"N", true, -1.0f},  {"S", true, -1.0f}, {"12.5", true, 12.5f},
        {"-4", true, -4.0f}, {"-x", true, -1.0f}, {"12.5", false, -1.0f}, {"abc", true, -1.0f},
    };
    for (const auto& c : floats) {
        EXPECT_FLOAT_EQ(RecordingAction::toFloat(c.token, gui, c.allowNumber, -1.0f), c.expected) << c.token;
    }
    EXPECT_FLOAT_EQ(RecordingAction::toFloat(nullptr, gui, true, 7.0f), 7.0f);
    EXPECT_FLOAT_EQ(RecordingAction::toFloat("Y", nullptr, true, 7.0f), 7.0f);

    EXPECT_STREQ(RecordingAction::toString("Y", gui), "3");
    EXPECT_STREQ(RecordingAction::toString("HALF", gui), "2.500000");
    EXPECT_STREQ(RecordingAction::toString("S", gui), "hello");
    EXPECT_STREQ(RecordingAction::toString("N", gui), "N");  // Integer variables show their name
    EXPECT_STREQ(RecordingAction::toString("plain", gui), "plain");
    EXPECT_EQ(RecordingAction::toString(nullptr, gui), nullptr);
    gui->setGUIVariable("Y", "-10");
    EXPECT_STREQ(RecordingAction::toString("Y", gui), "-10");
}

class TestFieldManager : public GUIActionFieldManager {
public:
    void initialize(GUIParser*) override {
        name = "FIELDS";
        initialized = true;
    }
    void getField(const char* field, GUIVariable* variable, int index) override {
        log.push_back(std::string("get ") + field + " " + (variable ? variable->getName() : "null") + " " +
                      std::to_string(index));
    }
    void setField(const char* field, const char* value, int index) override {
        log.push_back(std::string("set ") + field + " [" + value + "] " + std::to_string(index));
    }
    std::vector<std::string> log;
};

TEST_F(Actions, TheFieldManagerSelectsGetOrSet) {
    loadWith("");
    TestFieldManager* fields = new TestFieldManager();
    gui->addAction(fields);
    run("FIELDS GETFIELD health Y 2 END");
    run("FIELDS GETFIELD health nobody Y END");
    run("FIELDS SETFIELD name S 1.9 END");
    run("FIELDS SETFIELD speed HALF x END");
    run("FIELDS SETFIELD count N -3 END");
    run("FIELDS SETFIELD title literal END");
    run("FIELDS OTHER a b c END");
    ASSERT_EQ(fields->log.size(), 6u);
    EXPECT_EQ(fields->log[0], "get health Y 2");
    EXPECT_EQ(fields->log[1], "get health null 3");
    EXPECT_EQ(fields->log[2], "set name [hello] 1");
    EXPECT_EQ(fields->log[3], "set speed [2.500000] 0");
    EXPECT_EQ(fields->log[4], "set count [-2] -3");
    EXPECT_EQ(fields->log[5], "set title [literal] 0");  // a missing index reads as 0
}

}  // namespace
