// The library's own actions as scripts call them. Calls are run the way a user-defined
// action runs its lines: parsed from a text into a pooled call and run on the dialog's GUI.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GUI/Actions/BuiltIn/GUISoundPlayer.h"
#include "GUI/Actions/BuiltIn/GUITextEntry.h"
#include "GUI/Actions/GUICommand.h"
#include "GUI/Core/GUI.h"
#include "GUI/Elements/GUIGeneric.h"
#include "GUI/Elements/GUIScreen.h"
#include "GUI/Script/GUIParser.h"
#include "GUI/Variables/GUIVariableFloat.h"
#include "GUI/Variables/GUIVariableInteger.h"
#include "GUI/Variables/GUIVariableManager.h"
#include "GUI/Variables/GUIVariableNumeric.h"
#include "Platform/Strings.h"
#include "support/ManagerHarness.h"

namespace {

// Each test runs single action calls against one shown dialog and checks what they leave in its
// variables, focus, console lines and engine commands. SetUp opens the script below and keeps the
// dialog's id and GUI; run() parses and executes a call, while text() and number() read variables
// back. Keys, mouse position and frames go in through the manager, and time moves when a test
// advances the fake engine's clock. TextEntryTest adds typing to this. Within a test the state
// carries over from call to call, so the order of calls matters.
const char* kVariables =
    "GUI_VARIABLE_STRING NAME Text VALUE x END\n"
    "GUI_VARIABLE_STRING NAME Words VALUE \"two words\" END\n"
    "GUI_VARIABLE_STRING NAME FocusName VALUE Second END\n"
    "GUI_VARIABLE_INTEGER NAME Count INITIAL_VALUE 3 MAX_VALUE 10 END\n"
    "GUI_VARIABLE_FLOAT NAME SPEED INITIAL_VALUE 2 MAX_VALUE 100 MIN_VALUE -100 END\n"
    "GUI_VARIABLE_FLOAT NAME Half INITIAL_VALUE 2.5 MAX_VALUE 100 END\n"
    "GUI_VARIABLE_FLOAT NAME Tape MIN_VALUE 0 MAX_VALUE 1 LERP_TIME 2 END\n"
    "GUI_VARIABLE_FLOAT NAME Value MAX_VALUE 100 MIN_VALUE -100 END\n"
    "GUI_VARIABLE_FLOAT NAME Fraction MAX_VALUE 1 END\n"
    "GUI_VARIABLE_STRING NAME Entry VALUE abc END\n"
    "GUI_VARIABLE_STRING NAME Other VALUE other END\n"
    "GUI_VARIABLE_FLOAT NAME Editing MAX_VALUE 1 END\n"
    "ON_CLOSE GUI_COMMAND GUI_ACTION_PRINTF closing END\n"
    "GUI_SCREEN NAME Main\n"
    "  GUI_GENERIC NAME First Z_PLANE 1 SCREEN_RECT 0 0 50 50 END\n"
    "  GUI_GENERIC NAME Second Z_PLANE 1 SCREEN_RECT 60 0 90 20 END\n"
    "  GUI_GENERIC NAME Track Z_PLANE 1 SCREEN_RECT 100 200 300 220 END\n"
    "END\n";

class BuiltInActionTest : public ManagerHarness {
protected:
    // The script has to be registered under its name before openShown can open it by that name.
    void SetUp() override {
        ManagerHarness::SetUp();
        addScript("actions.txt", kVariables);
        id = openShown("actions.txt");
        gui = guiOf(id);
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests use gui
        // without checking it.
        ASSERT_NE(gui, nullptr);
    }

    // Runs one action call, written as in a script, on the dialog's GUI.
    void run(const std::string& call) {
        // The buffer is static, so the text outlives this function, and each run overwrites the
        // text of the one before. A call has to fit in 512 bytes with its terminator.
        static char text[512];
        safe_strncpy(text, call.c_str(), sizeof(text));
        gui->getParser()->setParseData(text, -1);
        // The command comes from the GUI's pool and goes back through releaseCommand once it has
        // run. It has to be parsed first, as parsing fills in the action and parameters that run()
        // uses.
        GUICommand* command = gui->getFreeCommand();
        command->parse(gui->getParser(), gui);
        command->run(gui);
        gui->releaseCommand(command);
    }

    std::string text(const char* name) { return variable(id, name); }
    // The cast is unchecked, so the name must belong to a variable declared as GUI_VARIABLE_FLOAT;
    // the integer Count is read with its own cast where it is needed. A missing name gives -999,
    // which equals none of the values the tests expect.
    float number(const char* name) {
        GUIVariable* found = gui->getVariableManager()->getVariable(name);
        return found ? static_cast<GUIVariableFloat*>(found)->getCurrentValue() : -999.0f;
    }

    int id = 0;
    // Borrowed from the dialog: once the dialog is destroyed this pointer must not be used.
    GUI* gui = nullptr;
};

// The word null empties a String, and NULL sets a number to 0. RANDOM counts as a keyword in
// capitals: in small letters it is stored as plain text.
TEST_F(BuiltInActionTest, SetVariableTakesNullAndRandomAsDocumented) {
    run("GUI_ACTION_SET_VARIABLE Text null END");
    EXPECT_EQ(text("Text"), "");
    run("GUI_ACTION_SET_VARIABLE Text random END");
    EXPECT_EQ(text("Text"), "random");
    run("GUI_ACTION_SET_VARIABLE Text RANDOM END");  // not numeric: unchanged
    EXPECT_EQ(text("Text"), "random");
    // With the value left out, the String receives the literal text $param1; it is neither emptied
    // nor left at its old value.
    run("GUI_ACTION_SET_VARIABLE Text END");
    EXPECT_EQ(text("Text"), "$param1");
    run("GUI_ACTION_SET_VARIABLE SPEED NULL END");
    EXPECT_EQ(number("SPEED"), 0.0f);
    run("GUI_ACTION_SET_VARIABLE SPEED RANDOM END");
    // The result differs from run to run, so the test can check just the range SPEED was declared
    // with, -100 to 100.
    EXPECT_GE(number("SPEED"), -100.0f);
    EXPECT_LE(number("SPEED"), 100.0f);
}

// Adding is a sum for numbers and appends for Strings: Count goes from 3 to 8, Text from x to
// xabc. Copying needs two variables of the same kind, so the integer Count changes neither the
// String Text nor the float SPEED, while Other and Half are copied.
TEST_F(BuiltInActionTest, AddAndCopyFollowTheVariableKinds) {
    run("GUI_ACTION_ADD_VARIABLE Count 5 END");
    run("GUI_ACTION_SET_VARIABLE_VARIABLE Text Count END");  // kinds differ: nothing
    EXPECT_EQ(text("Text"), "x");
    run("GUI_ACTION_ADD_VARIABLE Text abc END");
    EXPECT_EQ(text("Text"), "xabc");
    run("GUI_ACTION_SET_VARIABLE_VARIABLE SPEED Count END");
    EXPECT_EQ(number("SPEED"), 2.0f);
    run("GUI_ACTION_SET_VARIABLE_VARIABLE Text Other END");
    EXPECT_EQ(text("Text"), "other");
    run("GUI_ACTION_SET_VARIABLE_VARIABLE SPEED Half END");
    EXPECT_EQ(number("SPEED"), 2.5f);
    auto* count = static_cast<GUIVariableInteger*>(gui->getVariableManager()->getVariable("Count"));
    EXPECT_EQ(count->getCurrentValue(), 8);
    // The word after GETCVAR names a console variable, so the GUI variable Count, which holds 8 by
    // now, is not read and Value stays at 0.
    run("GUI_ACTION_EXECUTE GETCVAR Count Value END");  // no such console variable: nothing
    EXPECT_EQ(number("Value"), 0.0f);
}

// A String or float variable prints as its name and value, a float without decimals when it is
// whole (2) and with six when it is not (2.500000). An integer variable prints just its name, as
// does a word that is no variable.
TEST_F(BuiltInActionTest, PrintfShowsNamesAndValues) {
    run("GUI_ACTION_PRINTF SPEED END");
    run("GUI_ACTION_PRINTF Half END");
    run("GUI_ACTION_PRINTF hello END");
    run("GUI_ACTION_PRINTF Words END");
    run("GUI_ACTION_PRINTF Count END");
    EXPECT_EQ(consoleCount("GUI_PRINTF [SPEED is 2]"), 1);
    EXPECT_EQ(consoleCount("GUI_PRINTF [Half is 2.500000]"), 1);
    EXPECT_EQ(consoleCount("GUI_PRINTF [hello]"), 1);
    EXPECT_EQ(consoleCount("GUI_PRINTF [Words is two words]"), 1);
    EXPECT_EQ(consoleCount("GUI_PRINTF [Count]"), 1);
}

TEST_F(BuiltInActionTest, VcrControlsDriveOnlyNumericVariables) {
    run("GUI_ACTION_VCR_VARIABLE Text PLAY END");
    EXPECT_EQ(text("Text"), "x");
    // Tape runs from 0 to 1 in 2 seconds, so 1000 ms of play bring it to 0.5. Pausing then holds
    // it there while another 500 ms pass.
    run("GUI_ACTION_VCR_VARIABLE Tape PLAY END");
    FakeEngine::advanceTime(1000);
    EXPECT_NEAR(number("Tape"), 0.5f, 0.01f);
    run("GUI_ACTION_VCR_VARIABLE Tape PAUSE END");
    FakeEngine::advanceTime(500);
    EXPECT_NEAR(number("Tape"), 0.5f, 0.01f);
    // FASTFORWARD and REWIND jump to the ends of the range at once; no time is advanced before the
    // value is checked.
    run("GUI_ACTION_VCR_VARIABLE Tape FASTFORWARD END");
    EXPECT_EQ(number("Tape"), 1.0f);
    run("GUI_ACTION_VCR_VARIABLE Tape REWIND END");
    EXPECT_EQ(number("Tape"), 0.0f);
    // REWIND left the value at 0, yet REVERSE runs down from the upper end: after 500 of the 2000
    // ms the value is 1 - 0.25 = 0.75.
    run("GUI_ACTION_VCR_VARIABLE Tape REVERSE END");
    FakeEngine::advanceTime(500);
    EXPECT_NEAR(number("Tape"), 0.75f, 0.01f);
    run("GUI_ACTION_VCR_VARIABLE Tape play END");  // commands are case-sensitive
    auto* tape = static_cast<GUIVariableNumeric*>(gui->getVariableManager()->getVariable("Tape"));
    // A running value of -1 means the variable is still going backwards, so the lower-case word
    // did not replace REVERSE.
    EXPECT_EQ(tape->getRunning(), -1);
}

TEST_F(BuiltInActionTest, SetFocusByNameOrThroughAStringVariable) {
    // FocusName is a String variable whose value, Second, names the element. Track in the next
    // call is no variable, so the word itself is taken as the element's name.
    run("GUI_ACTION_SET_FOCUS FocusName END");
    EXPECT_EQ(gui->getCurrentScreen()->getFocusGeneric()->getName(), std::string("Second"));
    run("GUI_ACTION_SET_FOCUS Track END");
    EXPECT_EQ(gui->getCurrentScreen()->getFocusGeneric()->getName(), std::string("Track"));
    run("GUI_ACTION_SET_FOCUS SPEED END");  // a variable that is not a String: nothing
    EXPECT_EQ(gui->getCurrentScreen()->getFocusGeneric()->getName(), std::string("Track"));
}

TEST_F(BuiltInActionTest, RefreshPrintsClosesAndKeepsTheRequestReadable) {
    run("GUI_ACTION_REFRESH END");
    EXPECT_EQ(consoleCount("refresh issued"), 1);
    EXPECT_EQ(consoleCount("GUI_PRINTF [closing]"), 1);
    // The request has to be read before the next frame, which closes the dialog.
    EXPECT_TRUE(gui->shouldReSource());
    // ON_CLOSE already ran when the refresh was issued. The count of closing lines must still be 1
    // after this frame, or closing the dialog would have run the block a second time.
    manager->renderFrame();
    EXPECT_FALSE(manager->isDialogShown(id));
    EXPECT_EQ(consoleCount("GUI_PRINTF [closing]"), 1);
}

TEST_F(BuiltInActionTest, CopyAttributeCopiesTheScreenRect) {
    // The first name receives and the second gives: First starts as 0 0 50 50 and takes over 60 0
    // 90 20 from Second. Both tops are 0, so a check of the top would prove nothing.
    run("GUI_ACTION_COPY_ATTRIBUTE First Second SCREEN_RECT END");
    float l, t, r, b;
    gui->getElement("First")->getScreenRect(&l, &t, &r, &b);
    EXPECT_EQ(l, 60.0f);
    EXPECT_EQ(r, 90.0f);
    EXPECT_EQ(b, 20.0f);
    // The left edge of Track is 100, so a left edge still at 60 shows that the rectangle was not
    // copied along with another attribute.
    run("GUI_ACTION_COPY_ATTRIBUTE First Track COLOR END");  // other attributes: nothing
    gui->getElement("First")->getScreenRect(&l, &t, &r, &b);
    EXPECT_EQ(l, 60.0f);
}

TEST_F(BuiltInActionTest, MissingNamesDoNothing) {
    // Besides unknown names, the list holds names of the wrong kind, such as the String Text as a
    // slider's value or the plain element First as a text window, an ENDENTRY with no entry begun,
    // and an unknown action.
    const char* calls[] = {
        "GUI_ACTION_SET_VARIABLE Missing 1 END",
        "GUI_ACTION_SET_VARIABLE_VARIABLE Missing Text END",
        "GUI_ACTION_SET_VARIABLE_VARIABLE Text Missing END",
        "GUI_ACTION_ADD_VARIABLE Missing 1 END",
        "GUI_ACTION_VCR_VARIABLE Missing PLAY END",
        "GUI_ACTION_MOVIE_VARIABLE Missing PLAY END",
        "GUI_ACTION_MOVIE_VARIABLE Text PLAY END",
        "GUI_ACTION_COPY_ATTRIBUTE Missing First SCREEN_RECT END",
        "GUI_ACTION_COPY_ATTRIBUTE First Missing SCREEN_RECT END",
        "GUI_ACTION_SCROLL_TEXT_WINDOW Missing 1 1 END",
        "GUI_ACTION_SCROLL_TEXT_WINDOW First 1 1 END",
        "GUI_ACTION_SET_FOCUS Missing END",
        "GUI_ACTION_SLIDER_HELPER UPDATE 20 0 1 Missing Fraction Track END",
        "GUI_ACTION_SLIDER_HELPER UPDATE 20 0 1 Value Fraction Missing END",
        "GUI_ACTION_SLIDER_HELPER UPDATE 20 0 1 Text Fraction Track END",
        "GUI_ACTION_TEXT_ENTRY_HELPER BEGINENTRY Missing END",
        "GUI_ACTION_TEXT_ENTRY_HELPER BEGINENTRY SPEED END",
        "GUI_ACTION_TEXT_ENTRY_HELPER ISEDITING ANY Missing END",
        "GUI_ACTION_TEXT_ENTRY_HELPER ENDENTRY END",
        "GUI_ACTION_EXECUTE GETCVAR missing Text END",
        "GUI_ACTION_EXECUTE UNKNOWN Text END",
        "GUI_ACTION_SET_FRONT_END END",
        "GUI_ACTION_SET_VOLUME BGMVolume END",
        "NO_SUCH_ACTION 1 2 END",
    };
    // The calls share one GUI and are checked together after the last. The variables must hold
    // their declared values, First must keep the focus it had, no command may have reached the
    // engine and the dialog must still be open.
    for (const char* call : calls) run(call);
    EXPECT_EQ(text("Text"), "x");
    EXPECT_EQ(number("Value"), 0.0f);
    EXPECT_EQ(number("Fraction"), 0.0f);
    EXPECT_EQ(gui->getCurrentScreen()->getFocusGeneric()->getName(), std::string("First"));
    EXPECT_TRUE(engine.commands().empty());
    EXPECT_TRUE(manager->isDialogShown(id));
}

// The sound hook is a plain function pointer and cannot carry a fixture, so the names are
// collected at namespace scope. The list outlives a test and has to be cleared before use.
std::vector<std::string> gSounds;
void recordSound(const char* name) { gSounds.push_back(name); }

TEST_F(BuiltInActionTest, PlaySoundHandsTheNameToThePlatform) {
    gSounds.clear();
    GUISetSoundFunction(&recordSound);
    run("GUI_ACTION_PLAY_SOUND click.wav 1 END");
    // The hook is taken out before the assertions, because a failing ASSERT_EQ returns at once and
    // would leave the recorder installed for later tests.
    GUISetSoundFunction(nullptr);
    ASSERT_EQ(gSounds.size(), 1u);
    EXPECT_EQ(gSounds[0], "click.wav");
}

// ---- GUI_ACTION_EXECUTE --------------------------------------------------------------------

TEST_F(BuiltInActionTest, ExecuteSendsLinesToTheConsole) {
    // A word that names a variable is replaced by its value, and another word, such as plain, is
    // sent as it stands. ADDLINE appends a line end and ADD does not; QUOTED puts the text in
    // quotes. The expected list follows the order of the calls.
    run("GUI_ACTION_EXECUTE ADDLINE Words QUOTED END");
    run("GUI_ACTION_EXECUTE ADDLINE Words END");
    run("GUI_ACTION_EXECUTE ADD Words END");
    run("GUI_ACTION_EXECUTE ADD Words QUOTED END");
    run("GUI_ACTION_EXECUTE ADDLINE SPEED END");
    run("GUI_ACTION_EXECUTE ADDLINE plain END");
    const std::vector<std::string> expected = {"\"two words\"\n", "two words\n", "two words",
                                               "\"two words\"",   "2\n",         "plain\n"};
    EXPECT_EQ(engine.commands(), expected);
}

// A quoted text reaches the console as one word whatever it holds: a quote inside stands
// doubled, as the console reads a quoted word, so typed text cannot end the word early.
TEST_F(BuiltInActionTest, ExecuteQuotedDoublesTheQuotesInsideTheText) {
    // A text of one quote is sent as four: two from the doubling and two around it. An empty text
    // still sends its pair of quotes.
    const struct {
        const char* text;
        const char* line;
    } cases[] = {
        {"x\";echo INJECTED;\"", "\"x\"\";echo INJECTED;\"\"\"\n"},
        {"\"", "\"\"\"\"\n"},
        {"Ada \"the\" Lovelace", "\"Ada \"\"the\"\" Lovelace\"\n"},
        {"", "\"\"\n"},
    };
    for (const auto& c : cases) {
        // The text is set through the manager because quotes written in a script call would be
        // read by the parser as its own.
        manager->setDialogVariable(id, "Text", c.text);
        run("GUI_ACTION_EXECUTE ADDLINE Text QUOTED END");
    }
    // The longest text, all quotes, still arrives whole and closed.
    manager->setDialogVariable(id, "Text", std::string(255, '"').c_str());
    run("GUI_ACTION_EXECUTE ADD Text QUOTED END");

    // Fatal on purpose: the loop and back() below index the list and need these entries to exist.
    ASSERT_EQ(engine.commands().size(), std::size(cases) + 1);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(engine.commands()[i], cases[i].line) << cases[i].text;
    // 255 quotes double to 510, and the surrounding pair makes 512 characters.
    EXPECT_EQ(engine.commands().back(), "\"" + std::string(510, '"') + "\"");
}

TEST_F(BuiltInActionTest, ExecuteCopiesConsoleVariables) {
    engine.addConsoleVariable("volume", ConsoleVariable::KIND_FLOAT, "", 75.4);
    engine.addConsoleVariable("lives", ConsoleVariable::KIND_INTEGER, "", 3);
    engine.addConsoleVariable("name", ConsoleVariable::KIND_STRING, "Ann");
    engine.addConsoleVariable("fast", ConsoleVariable::KIND_BOOLEAN, "", 1);
    // The rows build on each other, so a call that does nothing shows the result of an earlier
    // row: Text stays Ann and Value stays 3. A float copied into a String is rounded to a whole
    // number and padded to five characters, 75.4 giving three spaces and 75, while an integer is
    // written without padding.
    const struct {
        const char* call;
        const char* text;
        float value;
    } cases[] = {
        {"GUI_ACTION_EXECUTE GETCVAR volume Text END", "   75", 0.0f},
        {"GUI_ACTION_EXECUTE GETCVAR lives Text END", "3", 0.0f},
        {"GUI_ACTION_EXECUTE GETCVAR name Text END", "Ann", 0.0f},
        {"GUI_ACTION_EXECUTE GETCVAR fast Text END", "Ann", 0.0f},  // yes/no into text: nothing
        {"GUI_ACTION_EXECUTE GETCVAR volume Value END", "Ann", 75.4f},
        {"GUI_ACTION_EXECUTE GETCVAR fast Value END", "Ann", 1.0f},
        {"GUI_ACTION_EXECUTE GETCVAR lives Value END", "Ann", 3.0f},
        {"GUI_ACTION_EXECUTE GETCVAR name Value END", "Ann", 3.0f},  // text into a number: nothing
    };
    for (const auto& c : cases) {
        run(c.call);
        EXPECT_EQ(text("Text"), c.text) << c.call;
        // A value of 0 in a row means that Value is not checked there.
        if (c.value != 0.0f) {
            EXPECT_NEAR(number("Value"), c.value, 0.001f) << c.call;
        }
    }
}

// ---- GUI_ACTION_SLIDER_HELPER --------------------------------------------------------------

TEST_F(BuiltInActionTest, SliderUpdateFollowsTheMouseOverTheTrack) {
    // The track runs from 100 to 300 and the knob is 20 wide, which leaves 180 of travel. The
    // fraction is (mouse - 100) / 180, held between 0 and 1: 145 gives 45 / 180 = 0.25, and 290
    // gives more than 1 and is held there. With limits 0 and 1 the value equals the fraction.
    const struct {
        int mouseX;
        float fraction;
    } cases[] = {{190, 0.5f}, {290, 1.0f}, {280, 1.0f}, {100, 0.0f}, {50, 0.0f}, {145, 0.25f}};
    for (const auto& c : cases) {
        manager->setMousePosition(c.mouseX, 210);
        run("GUI_ACTION_SLIDER_HELPER UPDATE 20 0 1 Value Fraction Track END");
        EXPECT_FLOAT_EQ(number("Fraction"), c.fraction) << c.mouseX;
        EXPECT_FLOAT_EQ(number("Value"), c.fraction) << c.mouseX;
    }
    manager->setMousePosition(190, 210);
    // The fraction 0.5 is mapped onto the limits: -4 + 0.5 * 10 = 1.
    run("GUI_ACTION_SLIDER_HELPER UPDATE 20 -4 6 Value Fraction Track END");
    EXPECT_FLOAT_EQ(number("Value"), 1.0f);
}

TEST_F(BuiltInActionTest, SliderRefreshClampsTheValueAndPlacesTheKnob) {
    // Value itself may go up to 100, so the cut from 2 to 1 comes from the limits given to
    // REFRESH, which writes the clamped value back.
    run("GUI_ACTION_SET_VARIABLE Value 2 END");
    run("GUI_ACTION_SLIDER_HELPER REFRESH 20 0 1 Value Fraction Track END");
    EXPECT_EQ(number("Value"), 1.0f);
    EXPECT_EQ(number("Fraction"), 1.0f);
    run("GUI_ACTION_SET_VARIABLE Value 3 END");
    // REFRESH works from the value to the fraction, the reverse of UPDATE: (3 - 2) / (6 - 2) =
    // 0.25.
    run("GUI_ACTION_SLIDER_HELPER REFRESH 20 2 6 Value Fraction Track END");
    EXPECT_EQ(number("Value"), 3.0f);
    EXPECT_EQ(number("Fraction"), 0.25f);
}

// ---- GUI_ACTION_TEXT_ENTRY_HELPER ------------------------------------------------------------

class TextEntryTest : public BuiltInActionTest {
protected:
    // Sends one key event per character. The cast keeps characters above 127 from turning into
    // negative key codes where char is signed.
    void type(const std::string& keys) {
        for (char c : keys) manager->processKey(static_cast<unsigned char>(c), true);
    }
};

TEST_F(TextEntryTest, NumericEntryWithALengthLimitShowsTheCaret) {
    run("GUI_ACTION_TEXT_ENTRY_HELPER SETPARAMS STYLE NUMERIC END");
    run("GUI_ACTION_TEXT_ENTRY_HELPER SETPARAMS LENGTH 3 END");
    run("GUI_ACTION_TEXT_ENTRY_HELPER SETPARAMS NUMRANGE 0 999 END");
    run("GUI_ACTION_SET_VARIABLE Entry NULL END");
    run("GUI_ACTION_TEXT_ENTRY_HELPER BEGINENTRY Entry END");
    EXPECT_EQ(text("Entry"), "I");
    EXPECT_EQ(manager->processKey('1', true), GUI_PROCESS_BLOCK);
    // The style refuses a, 2 and 3 fill the entry to its length of 3, and 4 no longer fits.
    type("a234");
    EXPECT_EQ(text("Entry"), "123I");
    run("GUI_ACTION_TEXT_ENTRY_HELPER ISEDITING Entry Editing END");
    EXPECT_EQ(number("Editing"), 1.0f);
    // ENDENTRY 1 accepts the text and takes the caret out of the variable; 0 would bring back the
    // text from before the entry.
    run("GUI_ACTION_TEXT_ENTRY_HELPER ENDENTRY 1 END");
    EXPECT_EQ(text("Entry"), "123");
    run("GUI_ACTION_TEXT_ENTRY_HELPER ISEDITING ANY Editing END");
    EXPECT_EQ(number("Editing"), 0.0f);
    // Idle again: keys go to the dialogs as before.
    EXPECT_EQ(manager->processKey('1', true), GUI_PROCESS_PASS);
}

// Lengths and ranges beyond what an int holds, or not finite, are held at its ends.
TEST_F(TextEntryTest, HugeLengthsAndRangesAreHeldWithinAnInt) {
    // An int ends at 2147483647, far below 1e20. With the range -inf to 5, the typed 40 is cut to
    // 5; the other rows must leave the typed number whole. Each settings text brings its own END,
    // so none is added when the call is built.
    const struct {
        const char* settings;
        const char* typed;
        const char* result;
    } cases[] = {
        {"LENGTH 1e20 END", "12345", "12345"},
        {"NUMRANGE -1e20 1e20 END", "40", "40"},
        {"NUMRANGE -inf 5 END", "40", "5"},
        {"NUMRANGE nan 1e39 END", "40", "40"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        // Settings stay in force from one entry to the next, so each row first puts back a wide
        // length and range; otherwise the limit of 5 would carry over into the last row.
        run("GUI_ACTION_TEXT_ENTRY_HELPER SETPARAMS STYLE NUMERIC END");
        run("GUI_ACTION_TEXT_ENTRY_HELPER SETPARAMS LENGTH 255 END");
        run("GUI_ACTION_TEXT_ENTRY_HELPER SETPARAMS NUMRANGE -2147483647 2147483647 END");
        run(std::string("GUI_ACTION_TEXT_ENTRY_HELPER SETPARAMS ") + c.settings);
        run("GUI_ACTION_SET_VARIABLE Entry NULL END");
        run("GUI_ACTION_TEXT_ENTRY_HELPER BEGINENTRY Entry END");
        type(c.typed);
        run("GUI_ACTION_TEXT_ENTRY_HELPER ENDENTRY 1 END");
        EXPECT_EQ(text("Entry"), c.result);
    }
}

TEST_F(TextEntryTest, NumericRangeClampsTheAcceptedNumber) {
    run("GUI_ACTION_TEXT_ENTRY_HELPER SETPARAMS STYLE NUMERIC END");
    run("GUI_ACTION_TEXT_ENTRY_HELPER SETPARAMS NUMRANGE 1 16 END");
    const struct {
        const char* typed;
        const char* result;
    } cases[] = {{"40", "16"}, {"0", "1"}, {"7", "7"}};
    // The range is applied when the entry ends, not while typing: 40 is typed in full and becomes
    // 16, whereas refusing its 0 would have left 4. Entry is emptied first because BEGINENTRY
    // continues from the text already there.
    for (const auto& c : cases) {
        run("GUI_ACTION_SET_VARIABLE Entry NULL END");
        run("GUI_ACTION_TEXT_ENTRY_HELPER BEGINENTRY Entry END");
        type(c.typed);
        run("GUI_ACTION_TEXT_ENTRY_HELPER ENDENTRY END");
        EXPECT_EQ(text("Entry"), c.result) << c.typed;
    }
}

TEST_F(TextEntryTest, CancelRestoresTheTextOfBeginEntry) {
    run("GUI_ACTION_TEXT_ENTRY_HELPER BEGINENTRY Entry END");
    EXPECT_EQ(text("Entry"), "abcI");
    // The caret starts at the end, so backspace removes the c and the typed letters follow ab.
    manager->processKey(127, true);  // backspace
    type("xyz");
    EXPECT_EQ(text("Entry"), "abxyzI");
    run("GUI_ACTION_TEXT_ENTRY_HELPER ENDENTRY 0 END");
    EXPECT_EQ(text("Entry"), "abc");
}

TEST_F(TextEntryTest, OverwriteModeReplacesUnderTheCaretAndAppendsAtTheEnd) {
    run("GUI_ACTION_TEXT_ENTRY_HELPER BEGINENTRY Entry END");
    // The key is passed on, yet it still moves the caret to the start, which is why X and Y
    // replace a and b below.
    EXPECT_EQ(manager->processKey(151, true), GUI_PROCESS_PASS);  // home: not printable, passed on
    manager->processKey(147, true);                               // overwrite
    type("XY");
    EXPECT_EQ(text("Entry"), "XYIc");
    // Z replaces the c under the caret; the ! finds nothing left to replace and is appended.
    type("Z!");
    EXPECT_EQ(text("Entry"), "XYZ!I");
    manager->processKey(147, true);  // insert again
    manager->processKey(151, true);
    // With the caret back at the start, delete removes the X. Insert mode then puts the underscore
    // in front of YZ! without replacing the Y.
    manager->processKey(148, true);  // delete under the caret
    type("_");
    EXPECT_EQ(text("Entry"), "_IYZ!");
    run("GUI_ACTION_TEXT_ENTRY_HELPER ENDENTRY END");
    EXPECT_EQ(text("Entry"), "_YZ!");
}

TEST_F(TextEntryTest, PrintableWithoutWhiteSpaceRefusesSpaces) {
    run("GUI_ACTION_TEXT_ENTRY_HELPER SETPARAMS STYLE PRINTABLENOWS END");
    run("GUI_ACTION_TEXT_ENTRY_HELPER BEGINENTRY Entry END");
    // The space is dropped and typing goes on, so abc is followed by d and e.
    type("d e");
    run("GUI_ACTION_TEXT_ENTRY_HELPER ENDENTRY END");
    EXPECT_EQ(text("Entry"), "abcde");
}

TEST_F(TextEntryTest, ASecondBeginEntryTakesOverTheEntry) {
    run("GUI_ACTION_TEXT_ENTRY_HELPER BEGINENTRY Entry END");
    run("GUI_ACTION_TEXT_ENTRY_HELPER BEGINENTRY Other END");
    type("!");
    run("GUI_ACTION_TEXT_ENTRY_HELPER ISEDITING Entry Editing END");
    // ISEDITING with a name asks about that variable alone, and the entry now belongs to Other.
    // ENDENTRY names no variable and ends the current entry, so Other gets the accepted text.
    EXPECT_EQ(number("Editing"), 0.0f);
    run("GUI_ACTION_TEXT_ENTRY_HELPER ENDENTRY END");
    EXPECT_EQ(text("Other"), "other!");
    EXPECT_EQ(text("Entry"), "abcI");  // left as it was shown when the entry moved on
}

// The variable is written only when a key changes the text or the caret: a key that changes
// nothing leaves a value the script set during editing alone.
TEST_F(TextEntryTest, KeysThatChangeNothingLeaveTheVariableAlone) {
    const int home = GUITextEntry::mKEY_HOME;
    // Each row presses a key that cannot change the text or move the caret. Rows that need the
    // caret at the start press Home first, before the script's change, since that key does write
    // the variable.
    const struct {
        const char* style;
        int before;  // a key pressed after BEGINENTRY on "abc", before the script's change (0: none)
        int key;
        const char* why;
    } cases[] = {
        {"NUMERIC", 0, 'x', "a character the style refuses"},
        {"ALPHA", 0, 'd', "a full entry"},
        {"ALPHA", home, GUITextEntry::mKEY_LEFT, "Left at the start"},
        {"ALPHA", home, GUITextEntry::mKEY_BACKSPACE, "Backspace at the start"},
        {"ALPHA", home, home, "Home at the start"},
        {"ALPHA", 0, GUITextEntry::mKEY_RIGHT, "Right at the end"},
        {"ALPHA", 0, GUITextEntry::mKEY_END, "End at the end"},
        {"ALPHA", 0, GUITextEntry::mKEY_DELETE, "Delete at the end"},
    };
    // Length 3 equals the length of abc, so the entry is full from the start and refuses the d. It
    // is set once and holds for all the rows.
    run("GUI_ACTION_TEXT_ENTRY_HELPER SETPARAMS LENGTH 3 END");
    for (const auto& c : cases) {
        run("GUI_ACTION_SET_VARIABLE Entry abc END");
        run(std::string("GUI_ACTION_TEXT_ENTRY_HELPER SETPARAMS STYLE ") + c.style + " END");
        run("GUI_ACTION_TEXT_ENTRY_HELPER BEGINENTRY Entry END");
        if (c.before) manager->processKey(c.before, true);
        // The entry keeps its own text, abc, apart from the variable. Any write by the next key
        // would replace the word script with that text and the caret.
        run("GUI_ACTION_SET_VARIABLE Entry script END");
        manager->processKey(c.key, true);
        EXPECT_EQ(text("Entry"), "script") << c.why;
        run("GUI_ACTION_TEXT_ENTRY_HELPER ENDENTRY 0 END");
    }
    // A key that moves the caret still shows it.
    run("GUI_ACTION_SET_VARIABLE Entry abc END");
    run("GUI_ACTION_TEXT_ENTRY_HELPER BEGINENTRY Entry END");
    run("GUI_ACTION_SET_VARIABLE Entry script END");
    // The variable is rewritten from the entry's own text, so script gives way to abc with the
    // caret moved one place left.
    manager->processKey(GUITextEntry::mKEY_LEFT, true);
    EXPECT_EQ(text("Entry"), "abIc");
    run("GUI_ACTION_TEXT_ENTRY_HELPER ENDENTRY 0 END");
}

TEST_F(TextEntryTest, ClosingTheDialogWhileEditingFreesTheEntry) {
    run("GUI_ACTION_TEXT_ENTRY_HELPER BEGINENTRY Entry END");
    EXPECT_TRUE(manager->destroyDialog(id));
    // The GUI went with its dialog, so the pointer is cleared rather than left pointing at freed
    // memory.
    gui = nullptr;
    // Keys no longer reach a destroyed dialog's variable.
    EXPECT_EQ(manager->processKey('a', true), GUI_PROCESS_PASS);
}

}  // namespace
