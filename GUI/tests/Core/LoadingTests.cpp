// Loading a definition into a GUI object through the fake engine: the load messages, the
// object's own top-level blocks, ON_CLOSE, the string table and destruction.
#include <gtest/gtest.h>

#include <string>

#include "GUI/Actions/GUIActionTable.h"
#include "GUI/Script/GUIParser.h"
#include "GUI/Variables/GUIVariableFloat.h"
#include "GUI/Variables/GUIVariableManager.h"
#include "GUI/Variables/GUIVariableString.h"
#include "Platform/Time.h"
#include "support/FakeEngineTest.h"
#include "support/RecordingAction.h"

namespace {

// Definitions are loaded through the fake engine, and the tests check the GUI that results, the
// console lines and how many files were taken and given back. Included files have to be added to
// the engine before load(), which reads and expands the whole text at once. Recording actions are
// added after loading: a command read earlier, such as one in ON_CLOSE, still finds its action
// when it runs. Most behaviour is then driven by calls on the GUI itself, without a manager or a
// shown dialog.
class Loading : public FakeEngineTest {};

TEST_F(Loading, PrintsTheExpandedSizeAndTheTimes) {
    engine.addFile("gui/Scripts/parts/a.txt", "GUI_FLAGS PAUSE END\r\n");  // 21 bytes
    // The fake load takes 7 ms for the script and 3 ms for its include, so the two times can be
    // told apart in the message.
    engine.setFileDelays(7, 3);
    const std::string main = "!include gui/Scripts/parts/a.txt\r\n!define X 1\r\nEND\r\n";
    load("gui/Scripts/menu.txt", main);
    // 21 included bytes, the directive's line end, the space left by the definition, "END\r\n".
    const int expanded = 21 + 2 + 1 + 5;
    // The expanded size comes to 21 + 2 + 1 + 5 = 29 bytes. The whole console output is compared,
    // so an extra line or another order fails too.
    EXPECT_EQ(engine.consoleLines(),
              (std::vector<std::string>{
                  "GUI Config file[gui/Scripts/menu.txt] expands to [" + std::to_string(expanded) + "] bytes.\n",
                  "GUI Config file load time[7]ms  Include expansion[3]ms  Define expansion[0]ms\n",
                  "GUI populated in [0] ms\n",
              }));
    // The include was read as well, but these counts cover the main script alone and stay at 1.
    EXPECT_EQ(engine.loadFileCalls(), 1);
    EXPECT_EQ(engine.freeFileCalls(), 1);
}

namespace {
// Returns the same time on each call, so a duration measured with it comes out as 0.
uint32_t frameClock() { return 5000u; }
}  // namespace

// Under -fixedframetime the game's clock stands still within a frame; the load timings must
// still show the time the work took.
TEST_F(Loading, TimesTheLoadWithTheRealClockNotTheFrameClock) {
    engine.addFile("gui/Scripts/parts/a.txt", "GUI_FLAGS PAUSE END\r\n");
    engine.setFileDelays(7, 3);
    // If the load were timed with this source, both times would print as 0 instead of 7 and 3.
    setTimeSource(&frameClock);
    load("gui/Scripts/menu.txt", "!include gui/Scripts/parts/a.txt\r\nEND\r\n");
    EXPECT_EQ(engine.consoleLinesWith("load time[7]ms  Include expansion[3]ms").size(), 1u);
}

// A NUL byte must not end the text: what follows it is still read, and the console names the
// file and the line that held it.
TEST_F(Loading, ANulByteReadsAsALineEndAndIsReported) {
    using namespace std::string_literals;
    // The texts are std::string built with the s suffix, which keeps what follows a NUL byte; a
    // plain character pointer would end there.
    struct Case {
        const char* what;
        std::string main;
        std::string part;
        const char* message;
    };
    const Case cases[] = {
        {"in the menu script", "GUI_VARIABLE_STRING NAME A END\r\nx\0y\r\nGUI_VARIABLE_STRING NAME B END\r\n"s, "",
         "GUI Config file[gui/Scripts/menu.txt] line 2: NUL byte read as a line end (1 in the file)\n"},
        {"in an included file", "!include part.txt\r\nGUI_VARIABLE_STRING NAME B END\r\n"s,
         "GUI_VARIABLE_STRING NAME A END\r\n\r\n\0\0GUI_VARIABLE_STRING NAME C END"s,
         "GUI Config file[part.txt] line 3: NUL byte read as a line end (2 in the file)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing the console lets each case see just its own message.
        engine.clearConsole();
        if (!c.part.empty()) engine.addFile("part.txt", c.part);
        GUI* gui = load("gui/Scripts/menu.txt", c.main);
        EXPECT_TRUE(gui->getVariableManager()->doesVariableExist("A"));
        EXPECT_TRUE(gui->getVariableManager()->doesVariableExist("B"));
        // An empty part means that the case includes no file, and C is declared nowhere else.
        if (!c.part.empty()) {
            EXPECT_TRUE(gui->getVariableManager()->doesVariableExist("C"));
        }
        EXPECT_EQ(engine.consoleLinesWith("NUL byte"), std::vector<std::string>{c.message});
    }
}

TEST_F(Loading, AMissingFileGivesAnEmptyGUI) {
    GUI* gui = loadFile("gui/Scripts/nowhere.txt");
    EXPECT_TRUE(gui->isInitialized());
    EXPECT_EQ(gui->getScreenCount(), 0);
    EXPECT_EQ(gui->getVariableManager()->getCount(), 0);
    EXPECT_EQ(gui->getFlags(), 0u);
    // The failure is reported once, and the load still goes through to its size message with 0
    // bytes.
    EXPECT_EQ(engine.consoleLinesWith("could not be loaded").size(), 1u);
    EXPECT_EQ(engine.consoleLinesWith("expands to [0] bytes").size(), 1u);
    EXPECT_EQ(engine.freeFileCalls(), 0);  // the engine gave nothing, so it gets nothing back
    // It still takes actions and runs them.
    RecordingAction* rec = new RecordingAction("REC", 1);
    gui->addAction(rec);
    EXPECT_EQ(gui->findAction("REC"), rec);
}

TEST_F(Loading, FlagsAndDefaults) {
    // In the defaults block the words END and GUI_FLAGS stand as the values of MATERIAL and FONT.
    // Reading them as keywords would end the block too early and put the rest of the text out of
    // step.
    GUI* gui = load("flags.txt",
                    "GUI_DEFAULTS MATERIAL END FONT GUI_FLAGS END\r\n"
                    "GUI_FLAGS PAUSE pause USE_INPUT_X BLOCK_FRAME END\r\n"
                    "GUI_VARIABLE_STRING NAME AFTER END\r\n");
    EXPECT_EQ(gui->getFlags(), 0x30u);
    // With true, all the given bits must be set; with false, one is enough. The flags are 0x30, so
    // 0x21 fails the first test, as bit 0x01 is missing, and passes the second through 0x20.
    EXPECT_TRUE(gui->TestGUIFlags(0x30, true));
    EXPECT_FALSE(gui->TestGUIFlags(0x21, true));
    EXPECT_TRUE(gui->TestGUIFlags(0x21, false));
    EXPECT_FALSE(gui->TestGUIFlags(0x01, false));
    // The defaults' values were read and not used, and reading went on after the blocks.
    EXPECT_NE(gui->getVariableManager()->getVariable("AFTER"), nullptr);
}

TEST_F(Loading, EndStopsTheDefinitionAndUnknownWordsAreSkipped) {
    // The END standing alone closes the whole definition, so AFTER is not declared. The words on
    // the first line are passed over without a console message.
    GUI* gui = load("end.txt",
                    "SOMETHING else 42\r\n"
                    "GUI_VARIABLE_FLOAT NAME BEFORE END\r\n"
                    "END\r\n"
                    "GUI_VARIABLE_FLOAT NAME AFTER END\r\n");
    EXPECT_NE(gui->getVariableManager()->getVariable("BEFORE"), nullptr);
    EXPECT_EQ(gui->getVariableManager()->getVariable("AFTER"), nullptr);
    EXPECT_EQ(engine.consoleLinesWith("Unknown").size(), 0u);
    EXPECT_TRUE(gui->getVariableManager()->isSorted());
}

TEST_F(Loading, DirectivesFeedTheReader) {
    engine.addFile("ranges.txt", "!define SPEED_MAX 10\r\n");
    // The definition comes from the included file and applies to the text after the directive, so
    // MAX_VALUE reads 10.
    GUI* gui = load("speed.txt",
                    "!include ranges.txt\r\n"
                    "GUI_VARIABLE_FLOAT NAME SPEED MAX_VALUE SPEED_MAX INITIAL_VALUE 4 END\r\n");
    GUIVariable* speed = gui->getVariableManager()->getVariable("SPEED");
    ASSERT_NE(speed, nullptr);
    EXPECT_FLOAT_EQ(static_cast<GUIVariableFloat*>(speed)->getMaxValue(), 10.0f);
}

TEST_F(Loading, OnCloseRunsOncePerExitRequest) {
    GUI* gui = load("close.txt", "ON_CLOSE GUI_COMMAND REC closing END\r\nGUI_VARIABLE_STRING NAME S END\r\n");
    RecordingAction* rec = new RecordingAction("REC", 1);
    gui->addAction(rec);
    EXPECT_NE(gui->getVariableManager()->getVariable("S"), nullptr);

    // The second request finds the exit already set and does not run ON_CLOSE again.
    gui->setExitGUI(true);
    gui->setExitGUI(true);
    EXPECT_TRUE(gui->shouldExitGUI());
    EXPECT_EQ(rec->runs.size(), 1u);
    // Withdrawing the request arms ON_CLOSE again, so the next one gives the second run.
    gui->setExitGUI(false);
    EXPECT_FALSE(gui->shouldExitGUI());
    gui->setExitGUI(true);
    ASSERT_EQ(rec->runs.size(), 2u);
    EXPECT_EQ(rec->runs[1][0], "closing");

    gui->setReSource(true);
    EXPECT_TRUE(gui->shouldReSource());
}

TEST_F(Loading, ALaterOnCloseReplacesTheEarlierOne) {
    GUI* gui = load("close2.txt", "ON_CLOSE GUI_COMMAND REC first END\r\nON_CLOSE GUI_COMMAND REC second END\r\n");
    RecordingAction* rec = new RecordingAction("REC", 1);
    gui->addAction(rec);
    gui->setExitGUI(true);
    // One run, not two: the later block takes the place of the earlier one and is not added to it.
    ASSERT_EQ(rec->runs.size(), 1u);
    EXPECT_EQ(rec->runs[0][0], "second");
}

TEST_F(Loading, InitializingAgainReloadsNothing) {
    GUI* gui = load("once.txt", "GUI_VARIABLE_STRING NAME S VALUE a END\r\n");
    gui->setGUIVariable("S", "changed");
    // A second load would set S back to a; the changed value and the single file load show that
    // the call left the GUI as it was.
    gui->initialize("once.txt", true);
    EXPECT_EQ(engine.loadFileCalls(), 1);
    GUIVariable* s = gui->getVariableManager()->getVariable("S");
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(static_cast<GUIVariableString*>(s)->getCurrentValue(), "changed");
}

TEST_F(Loading, MemoizedStringsAreSharedCopies) {
    GUI* gui = load("strings.txt", "");
    // Two arrays have different addresses for certain, whereas equal string literals may share
    // one. Equal results therefore come from memoizeString, and differing from both arrays shows
    // that it returns its own copy.
    char first[] = "some text";
    char second[] = "some text";
    const char* a = gui->memoizeString(first);
    const char* b = gui->memoizeString(second);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, first);
    EXPECT_NE(a, second);
    EXPECT_NE(gui->memoizeString("Some text"), a);  // case-sensitive
}

TEST_F(Loading, SettingAnUndeclaredVariableDoesNothing) {
    GUI* gui = load("set.txt", "GUI_VARIABLE_STRING NAME S VALUE a END\r\n");
    // The unknown name is ignored, and the next call still sets S.
    gui->setGUIVariable("MISSING", "x");
    gui->setGUIVariable("S", "b");
    EXPECT_STREQ(static_cast<GUIVariableString*>(gui->getVariableManager()->getVariable("S"))->getCurrentValue(), "b");
}

TEST_F(Loading, TheTextIsNotKeptAfterLoading) {
    GUI* gui = load("kept.txt", "GUI_VARIABLE_STRING NAME S VALUE a END\r\n");
    // The parser has no text left and returns null, and the engine's file buffer has been given
    // back.
    EXPECT_EQ(gui->getParser()->getNextToken(), nullptr);
    EXPECT_EQ(engine.outstandingFiles(), 0);
}

TEST_F(Loading, DestructionIsReported) {
    GUI* gui = new GUI();
    gui->initialize(nullptr, true);  // no name: an empty GUI
    // Drops what initialize printed, so the comparison sees the destruction message alone.
    engine.clearConsole();
    delete gui;
    EXPECT_EQ(engine.consoleLines(), std::vector<std::string>{"GUI destroyed in [0] ms\n"});

    engine.clearConsole();
    delete new GUI();  // never loaded: nothing to destroy, nothing printed
    EXPECT_TRUE(engine.consoleLines().empty());
}

}  // namespace

namespace {

TEST_F(Loading, ReadsADefinitionFromDisk) {
    // From here the files are read from a folder on disk instead of being added by the test.
    engine.setRoot("data/script");
    GUI* gui = loadFile("main.txt");
    // Fatal, so a script that was not found is reported here and not as a row of missing
    // variables.
    ASSERT_EQ(engine.consoleLinesWith("could not be loaded").size(), 0u);
    EXPECT_TRUE(gui->TestGUIFlags(0x41, true));
    GUIVariable* volume = gui->getVariableManager()->getVariable("VOLUME");
    ASSERT_NE(volume, nullptr);
    EXPECT_FLOAT_EQ(static_cast<GUIVariableFloat*>(volume)->getMaxValue(), 10.0f);
    EXPECT_FLOAT_EQ(static_cast<GUIVariableFloat*>(volume)->getCurrentValue(), 7.0f);
    GUIVariable* title = gui->getVariableManager()->getVariable("TITLE");
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(static_cast<GUIVariableString*>(title)->getCurrentValue(), "Sound settings");
    // Louder is an action defined by the script itself, found by name like one added from code.
    EXPECT_NE(gui->findAction("Louder"), nullptr);
    // The included part is the single name listed; main.txt is not among them.
    EXPECT_EQ(engine.temporaryNames(), std::vector<std::string>{"parts/common.txt"});
}

}  // namespace
