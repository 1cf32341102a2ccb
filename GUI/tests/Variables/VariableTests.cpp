// Variables as a definition declares them: type names, ranges, runs over time, the tape
// controls, console binding and the variable table.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "GUI/Script/GUIParser.h"
#include "GUI/Variables/GUIVariableFloat.h"
#include "GUI/Variables/GUIVariableInteger.h"
#include "GUI/Variables/GUIVariableManager.h"
#include "GUI/Variables/GUIVariableString.h"
#include "Platform/Strings.h"
#include "support/FakeEngineTest.h"

namespace {

// Every test reads its variables from script text through declare, with the fake engine's clock
// standing still unless the test moves it, so timed values can be compared exactly.
class Variables : public FakeEngineTest {
protected:
    // The base fixture is set up first; the clock is then put at 10000 before any declaration is
    // read, so a run's start time is known.
    void SetUp() override {
        FakeEngineTest::SetUp();
        FakeEngine::setTime(10000);
        parser.initialize();
        manager.initialize();
    }

    // Reads declarations the way the definition reader offers them: every top-level token.
    void declare(const std::string& text) {
        // An actual length is not passed to the parser (-1), so the text has to carry its own NUL.
        texts.emplace_back(text.begin(), text.end());
        texts.back().push_back('\0');
        parser.setParseData(texts.back().data(), -1);
        // parseForVariable takes further tokens from the same parser, so the word is handed over
        // as a copy that does not depend on the pointer getNextToken returned. Words longer than
        // 255 characters are cut here.
        char word[256];
        for (const char* token = parser.getNextToken(); token; token = parser.getNextToken()) {
            snprintf(word, sizeof(word), "%s", token);
            manager.parseForVariable(word, &parser, nullptr);
        }
    }
    // The name must belong to a declared Float: EXPECT_TRUE records a failure but does not stop,
    // so a missing name comes back as null and another kind is cast unchecked. The two helpers
    // below work the same way.
    GUIVariableFloat* floatNamed(const char* name) {
        GUIVariable* v = manager.getVariable(name);
        EXPECT_TRUE(v && v->isOfType("Float")) << name;
        return static_cast<GUIVariableFloat*>(v);
    }
    GUIVariableInteger* integerNamed(const char* name) {
        GUIVariable* v = manager.getVariable(name);
        EXPECT_TRUE(v && v->isOfType("Integer")) << name;
        return static_cast<GUIVariableInteger*>(v);
    }
    GUIVariableString* stringNamed(const char* name) {
        GUIVariable* v = manager.getVariable(name);
        EXPECT_TRUE(v && v->isOfType("String")) << name;
        return static_cast<GUIVariableString*>(v);
    }

    GUIParser parser;
    GUIVariableManager manager;
    // Owns the characters the parser points into for the whole test. When the outer vector grows,
    // the inner vectors are moved and their characters stay at the same address, so earlier texts
    // remain valid after another declare.
    std::vector<std::vector<char>> texts;
};

TEST_F(Variables, TypeNamesFollowTheClassTreeIgnoringCase) {
    declare("GUI_VARIABLE_FLOAT NAME F END GUI_VARIABLE_INTEGER NAME I END GUI_VARIABLE_STRING NAME S END");
    const struct {
        const char* name;
        const char* type;
        bool expected;
    } cases[] = {
        {"F", "Float", true},    {"F", "numeric", true},  {"F", "VARIABLE", true}, {"F", "Integer", false},
        {"F", "String", false},  {"I", "integer", true},  {"I", "Numeric", true},  {"I", "Float", false},
        {"S", "string", true},   {"S", "Variable", true}, {"S", "Numeric", false}, {"S", "Texture", false},
    };
    // F answers to its own name and to the wider Numeric and Variable, but not to its sibling
    // Integer. S answers to Variable and not to Numeric.
    for (const auto& c : cases) {
        EXPECT_EQ(manager.getVariable(c.name)->isOfType(c.type), c.expected) << c.name << " " << c.type;
    }
}

TEST_F(Variables, FloatWithoutRangeShowsItsInitialValueUntilChanged) {
    declare("GUI_VARIABLE_FLOAT NAME F INITIAL_VALUE 5 END");
    GUIVariableFloat* f = floatNamed("F");
    EXPECT_FLOAT_EQ(f->getCurrentValue(), 5.0f);
    // The declared 5 read back unchanged although no range was given, so the range is applied when
    // a value is set, not to the initial value. Setting 3 then yields 0, as a range from 0 to 0
    // would.
    f->setVariableValue("3");
    EXPECT_FLOAT_EQ(f->getCurrentValue(), 0.0f);
}

TEST_F(Variables, ValuesOutsideTheRangeAreHeldOrWrapped) {
    declare("GUI_VARIABLE_FLOAT NAME F MIN_VALUE 0 MAX_VALUE 10 END"
            " GUI_VARIABLE_FLOAT NAME FW MIN_VALUE 0 MAX_VALUE 10 WRAP TRUE END"
            " GUI_VARIABLE_INTEGER NAME I MIN_VALUE 0 MAX_VALUE 10 END"
            " GUI_VARIABLE_INTEGER NAME IW MIN_VALUE 0 MAX_VALUE 10 WRAP true END");
    // Wrapping jumps to the opposite end and does not carry the excess over: with a range of 0 to
    // 10, 12 becomes 0 rather than 1 or 2, and -1 becomes 10 rather than 9. Without WRAP the
    // nearer end is kept.
    const struct {
        const char* name;
        const char* set;
        float expected;
    } cases[] = {
        {"F", "12", 10}, {"F", "-1", 0}, {"F", "4.5", 4.5f}, {"FW", "12", 0}, {"FW", "-1", 10},
        {"I", "12", 10}, {"I", "-1", 0}, {"I", "7", 7},      {"IW", "12", 0}, {"IW", "-1", 10},
    };
    for (const auto& c : cases) {
        GUIVariable* v = manager.getVariable(c.name);
        v->setVariableValue(c.set);
        // getCurrentValue differs in return type between the two kinds, so the kind is asked
        // before the cast. The small integers used here convert to float exactly.
        const float value = v->isOfType("Float") ? static_cast<GUIVariableFloat*>(v)->getCurrentValue()
                                                 : static_cast<float>(static_cast<GUIVariableInteger*>(v)->getCurrentValue());
        EXPECT_FLOAT_EQ(value, c.expected) << c.name << " set " << c.set;
    }
}

TEST_F(Variables, ARunningFloatFollowsTheClock) {
    declare("GUI_VARIABLE_FLOAT NAME RUN MIN_VALUE 0 MAX_VALUE 1 LERP_TIME 2 RUNNING TRUE INITIAL_VALUE 0.7 END");
    GUIVariableFloat* f = floatNamed("RUN");
    EXPECT_FLOAT_EQ(f->getCurrentValue(), 0.0f);  // a timed value starts at its minimum
    // LERP_TIME counts seconds while the clock counts milliseconds: 1000 of 2000 ms gives 0.5 of
    // the way from 0 to 1.
    FakeEngine::advanceTime(1000);
    EXPECT_FLOAT_EQ(f->getCurrentValue(), 0.5f);
    FakeEngine::advanceTime(1000);
    EXPECT_FLOAT_EQ(f->getCurrentValue(), 1.0f);
    EXPECT_EQ(f->getRunning(), 1);
    // Reaching the end exactly does not stop the run: at 2000 ms it still reports running. The
    // first reading past it, at 2001 ms, holds the value at 1 and clears the flag, which is why
    // getCurrentValue is called before getRunning.
    FakeEngine::advanceTime(1);
    EXPECT_FLOAT_EQ(f->getCurrentValue(), 1.0f);
    EXPECT_EQ(f->getRunning(), 0);
    FakeEngine::advanceTime(5000);
    EXPECT_FLOAT_EQ(f->getCurrentValue(), 1.0f);
}

TEST_F(Variables, ALoopStartsAgainAndWrapTurnsAtTheEnd) {
    declare("GUI_VARIABLE_FLOAT NAME L MIN_VALUE 0 MAX_VALUE 1 LERP_TIME 2 RUNNING TRUE LOOP TRUE END"
            " GUI_VARIABLE_FLOAT NAME W MIN_VALUE 0 MAX_VALUE 1 LERP_TIME 2 RUNNING TRUE LOOP TRUE WRAP TRUE END");
    GUIVariableFloat* loop = floatNamed("L");
    GUIVariableFloat* wrap = floatNamed("W");
    // 2500 ms of a 2000 ms run is 1.25 before the range is applied, so one variable is held at 1
    // and the other wraps to 0.
    FakeEngine::advanceTime(2500);
    EXPECT_FLOAT_EQ(loop->getCurrentValue(), 1.0f);  // the reading at the turn passes the end: held
    EXPECT_FLOAT_EQ(wrap->getCurrentValue(), 0.0f);  // ... or wrapped
    // The loop restarts from the moment of the reading that noticed the end, not from the end
    // itself. 1000 ms later both stand at 1000/2000 = 0.5; carrying the extra 500 ms over would
    // have given 0.75.
    FakeEngine::advanceTime(1000);
    EXPECT_FLOAT_EQ(loop->getCurrentValue(), 0.5f);
    EXPECT_FLOAT_EQ(wrap->getCurrentValue(), 0.5f);
    EXPECT_EQ(loop->getRunning(), 1);
}

TEST_F(Variables, TapeControls) {
    declare("GUI_VARIABLE_FLOAT NAME T MIN_VALUE 0 MAX_VALUE 1 LERP_TIME 2 RUNNING TRUE END");
    GUIVariableFloat* t = floatNamed("T");
    FakeEngine::advanceTime(500);
    EXPECT_FLOAT_EQ(t->getCurrentValue(), 0.25f);
    // Pausing freezes the value but not the time base. After the 1000 ms below, 1500 ms have
    // passed since the start, so resuming jumps from 0.25 to 1500/2000 = 0.75.
    t->pauseLoop();
    FakeEngine::advanceTime(1000);
    EXPECT_FLOAT_EQ(t->getCurrentValue(), 0.25f);  // paused: the last value read
    t->playLoop(true);
    EXPECT_FLOAT_EQ(t->getCurrentValue(), 0.75f);  // resumes on the unchanged time base

    // Rewinding also restarts the time base: 400 ms later the value is 400/2000 = 0.2. On the old
    // base it would have been 1900/2000 = 0.95.
    t->rewindLoop(true);
    EXPECT_FLOAT_EQ(t->getCurrentValue(), 0.0f);
    FakeEngine::advanceTime(400);
    EXPECT_FLOAT_EQ(t->getCurrentValue(), 0.2f);

    t->playLoop(false);  // REVERSE
    t->rewindLoop(false);  // FASTFORWARD: the maximum, time base restarted
    EXPECT_FLOAT_EQ(t->getCurrentValue(), 1.0f);
    // The direction set by playLoop(false) outlasts the jump to the maximum, so the value now
    // falls: 1 - 500/2000 = 0.75.
    FakeEngine::advanceTime(500);
    EXPECT_FLOAT_EQ(t->getCurrentValue(), 0.75f);
}

TEST_F(Variables, ARunOfNoLengthStandsAtItsEndPoint) {
    // Neither declaration gives a LERP_TIME, so there is no length to divide the elapsed time by.
    // The value has to come straight from the end the run is heading for, here the maximum 4.
    declare("GUI_VARIABLE_FLOAT NAME Z MIN_VALUE 2 MAX_VALUE 4 RUNNING TRUE END"
            " GUI_VARIABLE_INTEGER NAME ZI MIN_VALUE 2 MAX_VALUE 4 RUNNING TRUE LOOP TRUE END");
    EXPECT_FLOAT_EQ(floatNamed("Z")->getCurrentValue(), 4.0f);
    FakeEngine::advanceTime(10);
    EXPECT_FLOAT_EQ(floatNamed("Z")->getCurrentValue(), 4.0f);
    // Without LOOP the run is over once it has been read after time has passed.
    EXPECT_EQ(floatNamed("Z")->getRunning(), 0);
    // Played backwards, the end point is the minimum, so the looping Integer stands at 2.
    integerNamed("ZI")->playLoop(false);
    FakeEngine::advanceTime(10);
    EXPECT_EQ(integerNamed("ZI")->getCurrentValue(), 2);
}

TEST_F(Variables, IntegersRunInFloatingPointAndTruncate) {
    declare("GUI_VARIABLE_INTEGER NAME I MIN_VALUE 0 MAX_VALUE 10 LERP_TIME 1 RUNNING TRUE END");
    GUIVariableInteger* i = integerNamed("I");
    // 590 of 1000 ms over a range of 10 is 5.9, which is cut to 5 and not rounded to 6.
    FakeEngine::advanceTime(590);
    EXPECT_EQ(i->getCurrentValue(), 5);
    i->playLoop(false);
    i->rewindLoop(false);
    // The fraction is dropped from the finished value, not from the step: 10 - 2.5 = 7.5 gives 7,
    // whereas cutting the step to 2 first would give 8.
    FakeEngine::advanceTime(250);
    EXPECT_EQ(i->getCurrentValue(), 7);  // 10 - 2.5
}

TEST_F(Variables, IntegerArithmeticStaysInRange) {
    declare("GUI_VARIABLE_INTEGER NAME BIG MIN_VALUE -2147483648 MAX_VALUE 2147483647 INITIAL_VALUE 2147483000 END");
    GUIVariableInteger* big = integerNamed("BIG");
    // The sum would be 353 above INT_MAX. It must be limited before it is stored as an int, or it
    // would overflow instead of stopping at the maximum.
    big->addValueToVariable("1000");
    EXPECT_EQ(big->getCurrentValue(), INT_MAX);
    big->setVariableValue("-2147483648");
    // The same at the lower end: five below INT_MIN has no int representation, so the value stays
    // where it is.
    big->addValueToVariable("-5");
    EXPECT_EQ(big->getCurrentValue(), INT_MIN);
}

TEST_F(Variables, ModifiedMarksChangesUntilCleared) {
    declare("GUI_VARIABLE_FLOAT NAME F MIN_VALUE 0 MAX_VALUE 10 END"
            " GUI_VARIABLE_INTEGER NAME I MIN_VALUE 0 MAX_VALUE 10 END"
            " GUI_VARIABLE_STRING NAME S END"
            " GUI_VARIABLE_FLOAT NAME R MIN_VALUE 0 MAX_VALUE 1 LERP_TIME 1 RUNNING TRUE END");
    // Starting from cleared marks makes sure that the ones found below come from the sets and the
    // clock, not from reading the declarations.
    manager.ClearModified();
    for (const char* name : {"F", "I", "S", "R"}) EXPECT_FALSE(manager.getVariable(name)->Modified()) << name;

    manager.getVariable("F")->setVariableValue("3");
    manager.getVariable("I")->setVariableValue("3");
    manager.getVariable("S")->setVariableValue("x");
    FakeEngine::advanceTime(100);  // a running value marks itself when asked
    for (const char* name : {"F", "I", "S", "R"}) EXPECT_TRUE(manager.getVariable(name)->Modified()) << name;

    // F still holds 3 after the marks are cleared, so setting 3 again shows that the mark depends
    // on the value differing, not on the call being made.
    manager.ClearModified();
    manager.getVariable("F")->setVariableValue("3");  // the same value is no change
    EXPECT_FALSE(manager.getVariable("F")->Modified());
}

TEST_F(Variables, StringValuesAreCutAt255Characters) {
    declare("GUI_VARIABLE_STRING NAME S VALUE \"a b\" END");
    GUIVariableString* s = stringNamed("S");
    EXPECT_STREQ(s->getCurrentValue(), "a b");
    // Appending adds the text directly, with no separator.
    s->appendValueToVariable("c");
    EXPECT_STREQ(s->getCurrentValue(), "a bc");
    const std::string wide(300, 'w');
    s->setVariableValue(wide.c_str());
    EXPECT_EQ(std::string(s->getCurrentValue()), std::string(255, 'w'));
    s->setVariableValue("x");
    // The limit applies to the joined text: one character is already there, so 254 of the 300 fit.
    s->appendValueToVariable(wide.c_str());
    EXPECT_EQ(std::string(s->getCurrentValue()), "x" + std::string(254, 'w'));

    // Names are cut at the same length, so the first 255 characters are enough to find this one.
    // The long name is read as part of the declaration and does not pass through the word buffer
    // in declare.
    declare(("GUI_VARIABLE_STRING NAME " + std::string(300, 'n') + " END").c_str());
    EXPECT_NE(manager.getVariable(std::string(255, 'n').c_str()), nullptr);
}

TEST_F(Variables, AStringNamedLikeATextConsoleVariableShowsTheConsoleText) {
    FakeConsoleVariable* console = engine.addConsoleVariable("player_name", ConsoleVariable::KIND_STRING, "Ada");
    declare("GUI_VARIABLE_STRING NAME player_name VALUE Bob END");
    GUIVariableString* s = stringNamed("player_name");
    EXPECT_STREQ(s->getCurrentValue(), "Ada");
    // Changes the engine's side directly, without a set call. The next read must fetch the text
    // again through the binding, not return a copy made earlier.
    console->text = "Grace";
    EXPECT_STREQ(s->getCurrentValue(), "Grace");
    s->setVariableValue("Linus");  // replaced by the console text at once
    EXPECT_STREQ(s->getCurrentValue(), "Grace");
    // Several reads and a set have gone by, yet the engine was asked once: the binding found first
    // is kept.
    EXPECT_EQ(engine.lookups("player_name"), 1);
}

TEST_F(Variables, TheBindingIsLookedUpOnceWithTheNameOfThatMoment) {
    engine.addConsoleVariable("cv", ConsoleVariable::KIND_STRING, "console");
    declare("GUI_VARIABLE_STRING VALUE mine NAME cv END");  // VALUE before NAME
    // Handling VALUE triggers the single lookup, at a point where NAME has not been read. It is
    // not repeated once the name is cv, so the variable stays unbound and keeps its own text.
    EXPECT_STREQ(stringNamed("cv")->getCurrentValue(), "mine");
    EXPECT_EQ(engine.lookups(""), 1);
    EXPECT_EQ(engine.lookups("cv"), 0);
}

TEST_F(Variables, AFloatWritesAndReadsItsConsoleVariableByKind) {
    FakeConsoleVariable* volume = engine.addConsoleVariable("volume", ConsoleVariable::KIND_FLOAT);
    FakeConsoleVariable* level = engine.addConsoleVariable("level", ConsoleVariable::KIND_INTEGER);
    FakeConsoleVariable* flag = engine.addConsoleVariable("flag", ConsoleVariable::KIND_BOOLEAN);
    FakeConsoleVariable* name = engine.addConsoleVariable("named", ConsoleVariable::KIND_STRING, "text");
    declare("GUI_VARIABLE_FLOAT NAME volume MIN_VALUE 0 MAX_VALUE 100 END"
            " GUI_VARIABLE_FLOAT NAME level MIN_VALUE -10 MAX_VALUE 10 END"
            " GUI_VARIABLE_FLOAT NAME flag MIN_VALUE -1 MAX_VALUE 1 END"
            " GUI_VARIABLE_FLOAT NAME named MIN_VALUE 0 MAX_VALUE 10 END");

    // 42.5 is exact in both float and double, so the double comparison is fair. The number written
    // by the test afterwards shows that reads go to the console variable as well.
    floatNamed("volume")->setCurrentValue(42.5f);
    EXPECT_DOUBLE_EQ(volume->number, 42.5);
    volume->number = 60.0;
    EXPECT_FLOAT_EQ(floatNamed("volume")->getCurrentValue(), 60.0f);

    floatNamed("level")->setCurrentValue(-3.7f);
    EXPECT_DOUBLE_EQ(level->number, -3.0);  // truncated toward zero
    level->number = 4;
    EXPECT_FLOAT_EQ(floatNamed("level")->getCurrentValue(), 4.0f);

    // The flag means "greater than zero", not "other than zero": 0.5 sets it and -0.5 clears it,
    // though a plain conversion to bool would make both true.
    floatNamed("flag")->setCurrentValue(0.5f);
    EXPECT_DOUBLE_EQ(flag->number, 1.0);
    floatNamed("flag")->setCurrentValue(-0.5f);
    EXPECT_DOUBLE_EQ(flag->number, 0.0);

    floatNamed("named")->setCurrentValue(5.0f);  // a text console variable is no binding for a Float
    EXPECT_EQ(name->sets, 0);
    EXPECT_FLOAT_EQ(floatNamed("named")->getCurrentValue(), 5.0f);

    // The outcome of the lookup is remembered even when it gives no usable binding: named, whose
    // console variable holds text, is not looked up again either.
    for (const char* n : {"volume", "level", "flag", "named"}) EXPECT_EQ(engine.lookups(n), 1) << n;
}

TEST_F(Variables, IntegersAreNeverBound) {
    // The console side holds 9, which differs from both the initial 2 and the 3 set below, so a
    // binding would show up in the value read.
    engine.addConsoleVariable("count", ConsoleVariable::KIND_INTEGER, "", 9);
    declare("GUI_VARIABLE_INTEGER NAME count MIN_VALUE 0 MAX_VALUE 10 INITIAL_VALUE 2 END");
    integerNamed("count")->setVariableValue("3");
    EXPECT_EQ(integerNamed("count")->getCurrentValue(), 3);
    EXPECT_EQ(engine.lookups("count"), 0);
}

TEST_F(Variables, TheFirstDeclarationOfANameWins) {
    declare("GUI_VARIABLE_FLOAT NAME SPEED INITIAL_VALUE 1 MAX_VALUE 5 END"
            " GUI_VARIABLE_FLOAT NAME SPEED INITIAL_VALUE 3 MAX_VALUE 5 END"
            " GUI_VARIABLE_STRING NAME SPEED VALUE x END");
    // Names are unique across kinds: neither the second Float nor the String called SPEED is
    // added, and the first one's value is left alone.
    EXPECT_EQ(manager.getCount(), 1);
    EXPECT_FLOAT_EQ(floatNamed("SPEED")->getCurrentValue(), 1.0f);
}

TEST_F(Variables, UnknownKeywordsAreReportedAndReadingGoesOn) {
    declare("GUI_VARIABLE_FLOAT NAME F COLOUR red MAX_VALUE 5 INITIAL_VALUE 4 END");
    // An unknown keyword uses up just itself. Its intended value, red, is then taken for a keyword
    // too, hence two reports, and reading is back in step at MAX_VALUE.
    EXPECT_EQ(engine.consoleLinesWith("Unknown variable token:"),
              (std::vector<std::string>{"Unknown variable token: [COLOUR]\n", "Unknown variable token: [red]\n"}));
    EXPECT_FLOAT_EQ(floatNamed("F")->getCurrentValue(), 4.0f);
}

TEST_F(Variables, AValueSpelledLikeALaterKeywordActsAsThatKeyword) {
    // INITIAL_VALUE takes "MAX_VALUE" as its value, which is then tested as MAX_VALUE.
    declare("GUI_VARIABLE_FLOAT NAME F INITIAL_VALUE MAX_VALUE 7 END");
    // Acting as MAX_VALUE, the word takes the following token, 7, as its own value. The result
    // depends on INITIAL_VALUE being tested before MAX_VALUE.
    EXPECT_FLOAT_EQ(floatNamed("F")->getMaxValue(), 7.0f);
    // The text MAX_VALUE was stored as a number first, and a word without digits reads as 0.
    EXPECT_FLOAT_EQ(floatNamed("F")->getInitialValue(), 0.0f);
    EXPECT_TRUE(engine.consoleLinesWith("Unknown").empty());
}

TEST_F(Variables, LookupsFindEveryNameBeforeAndAfterSorting) {
    std::vector<std::string> names;
    // 17 and 37 share no factor, so this yields each of V0 to V36 once and out of order: V0, V17,
    // V34, V14 and so on.
    for (int i = 0; i < 37; ++i) names.push_back("V" + std::to_string((i * 17) % 37));
    std::string text;
    for (const std::string& n : names) text += "GUI_VARIABLE_STRING NAME " + n + " VALUE " + n + " END ";
    declare(text);
    for (const std::string& n : names) ASSERT_NE(manager.getVariable(n.c_str()), nullptr) << n;
    manager.sort();
    EXPECT_TRUE(manager.isSorted());
    for (const std::string& n : names) {
        GUIVariable* v = manager.getVariable(n.c_str());
        ASSERT_NE(v, nullptr) << n;
        EXPECT_EQ(std::string(v->getName()), n);
    }
    // Near misses: V is a prefix of the stored names, V37 is one past the last, v1 differs in case
    // alone, and A and ZZ fall before and after them all in sorted order.
    for (const char* missing : {"", "V", "V37", "v1", "ZZ", "A"}) EXPECT_EQ(manager.getVariable(missing), nullptr) << missing;
    // A variable added after sorting is found too.
    declare("GUI_VARIABLE_STRING NAME AAA END");
    // AAA belongs before the other names but is added last, so a search relying on the earlier
    // sort would miss it.
    EXPECT_NE(manager.getVariable("AAA"), nullptr);
    for (const std::string& n : names) EXPECT_NE(manager.getVariable(n.c_str()), nullptr) << n;
}

TEST_F(Variables, CopyingBetweenVariablesOnlyWithinOneKind) {
    declare("GUI_VARIABLE_FLOAT NAME F MAX_VALUE 10 INITIAL_VALUE 2 END GUI_VARIABLE_FLOAT NAME G MAX_VALUE 10 INITIAL_VALUE 7 END"
            " GUI_VARIABLE_INTEGER NAME I MAX_VALUE 10 INITIAL_VALUE 3 END GUI_VARIABLE_STRING NAME S VALUE s END");
    // Both are Numeric, but sharing that base is not enough: the copy is ignored and F keeps 2.
    floatNamed("F")->setVariableToVariable(manager.getVariable("I"));
    EXPECT_FLOAT_EQ(floatNamed("F")->getCurrentValue(), 2.0f);
    floatNamed("F")->setVariableToVariable(manager.getVariable("G"));
    EXPECT_FLOAT_EQ(floatNamed("F")->getCurrentValue(), 7.0f);
    stringNamed("S")->setVariableToVariable(manager.getVariable("F"));
    EXPECT_STREQ(stringNamed("S")->getCurrentValue(), "s");
    // F holds 7 by now, so an unwanted copy could not pass for the 3 expected here.
    integerNamed("I")->setVariableToVariable(manager.getVariable("F"));
    EXPECT_EQ(integerNamed("I")->getCurrentValue(), 3);
}

// A variable kind that registers its own declaration word, as texture variables do.
class GUIVariableTest : public GUIVariableString {
public:
    // The extra name is tested first and everything else goes to the base, so the kind still
    // answers to String and Variable. The null test must come before the comparison.
    bool isOfType(const char* type) const override {
        return (type && StringsIdenticalInsensitive(type, "TestKind")) || GUIVariableString::isOfType(type);
    }
};

TEST_F(Variables, OtherKindsRegisterTheirDeclarationWord) {
    // A word that is already taken is refused, so this factory, which makes nothing, does not
    // replace the built-in Float.
    EXPECT_FALSE(GUIVariableManager::registerDeclaration("GUI_VARIABLE_FLOAT", [](GUIResourceManager*) -> GUIVariable* {
        return nullptr;
    }));
    EXPECT_TRUE(GUIVariableManager::registerDeclaration(
        "GUI_VARIABLE_TESTKIND", [](GUIResourceManager*) -> GUIVariable* { return new GUIVariableTest(); }));
    // The new kind has no reading code of its own: NAME and VALUE are handled by what it inherits
    // from GUIVariableString.
    declare("GUI_VARIABLE_TESTKIND NAME T VALUE v END");
    ASSERT_NE(manager.getVariable("T"), nullptr);
    EXPECT_TRUE(manager.getVariable("T")->isOfType("testkind"));
}

}  // namespace
