// The "+" command parser and the menu requests, driven in-process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Interfaces/GUIManagerAPI.h"
#include "launcher/FrontEnd.h"
#include "launcher/LauncherState.h"
#include "launcher/tests/RecordingEngine.h"

namespace {

using Calls = std::vector<std::string>;

// One command line and what must come of it: `commands` holds the console lines expected in order,
// each with its "\n", and an empty `said` means the console must be told nothing at all.
struct PlusCase {
    const char* name;
    std::string commandLine;
    Calls commands;
    std::string said = "";  // what the console is told of a command that is not run
};

// Test names say what a case is; the whole record would print as bytes.
void PrintTo(const PlusCase& c, std::ostream* out) { *out << c.name; }

class LauncherPlusCommands : public testing::TestWithParam<PlusCase> {};

// The calls' texts after `prefix`, of the calls that start with it.
Calls textsOf(const Calls& calls, const std::string& prefix) {
    Calls texts;
    for (const std::string& call : calls)
        if (call.compare(0, prefix.size(), prefix) == 0) texts.push_back(call.substr(prefix.size()));
    return texts;
}

// The recorder puts commands and console messages into one list, so the test separates them by
// prefix and checks each kind alone. Their order relative to each other is therefore not checked.
TEST_P(LauncherPlusCommands, SendsEachCommandAsOneConsoleLine) {
    installRecordingEngine();
    runPlusCommands(GetParam().commandLine.c_str());
    const Calls calls = takeEngineCalls();
    EXPECT_EQ(GetParam().commands, textsOf(calls, "executeCommand "));
    const Calls said = textsOf(calls, "consolePrintf ");
    // A case that expects silence compares with an empty list, so an unforeseen message fails it.
    // Otherwise exactly one message must have been printed, with exactly this text.
    if (GetParam().said.empty())
        EXPECT_EQ(Calls{}, said);
    else
        EXPECT_EQ(Calls{GetParam().said}, said);
}

// Sized to fall on either side of the limit of 2046 characters: alone it makes a command of 2040,
// which is sent, while with " x12345" (7 more) it makes 2047, one too many.
const std::string mLONG_WORD(2040, 'w');

// Separators are counted one by one, which the word limit cases depend on. In "+1 2 3 4 5 6 7 8 9
// +after" the three blanks after the 9 enclose two empty words, giving 11 words, and the third
// blank is the one that lets "+after" start a command. A refused command also stops those behind
// it, but the ones already sent stay sent. The last argument turns each case's name into the
// test's name, so names must be unique and hold only characters that a test name allows.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, LauncherPlusCommands,
    testing::Values(
        PlusCase{"TwoCommandsInOrder", "-safe +map demo +set name", {"map demo\n", "set name\n"}},
        PlusCase{"PlusAtTheVeryStartStartsNothing", "+map demo", {}},
        PlusCase{"PlusAfterAnotherCharacterStartsNothing", "-safe+map demo x+y", {}},
        PlusCase{"TabSeparates", "-safe\t+god\t+noclip", {"god\n", "noclip\n"}},
        PlusCase{"PlusInsideAWordStaysInIt", "-safe +say a+b", {"say a+b\n"}},
        PlusCase{"EmptyWordBetweenTwoSeparatorsCounts", "-safe +say  hi", {"say  hi\n"}},
        PlusCase{"TenWordsAreSent", "-safe +1 2 3 4 5 6 7 8 9 10", {"1 2 3 4 5 6 7 8 9 10\n"}},
        PlusCase{"ElevenWordsEndAllProcessing", "-safe +first +1 2 3 4 5 6 7 8 9 10 11 +after +last", {"first\n"},
                 "Command line: \"+1 2 3 4 5 6 7 8 9 10 11\" not run: more than 10 words; "
                 "the 2 \"+\" commands after it are not run either\n"},
        PlusCase{"ElevenWordsCountingEmptyOnes", "-safe +1 2 3 4 5 6 7 8 9   +after", {},
                 "Command line: \"+1 2 3 4 5 6 7 8 9  \" not run: more than 10 words; "
                 "the 1 \"+\" command after it is not run either\n"},
        PlusCase{"LongCommandIsSentWhole", "-safe +" + mLONG_WORD, {mLONG_WORD + "\n"}},
        PlusCase{"TooLongCommandEndsAllProcessing", "-safe +a +" + mLONG_WORD + " x12345 +b", {"a\n"},
                 "Command line: \"+" + mLONG_WORD.substr(0, 40) + "...\" not run: longer than 2046 characters; "
                 "the 1 \"+\" command after it is not run either\n"},
        PlusCase{"TooLongLastCommand", "-safe +a +" + mLONG_WORD + " x12345", {"a\n"},
                 "Command line: \"+" + mLONG_WORD.substr(0, 40) + "...\" not run: longer than 2046 characters\n"},
        PlusCase{"NothingAfterThePlus", "-safe +", {"\n"}},
        PlusCase{"EmptyCommandLine", "", {}}),
    [](const testing::TestParamInfo<PlusCase>& info) { return std::string(info.param.name); });

// A manager that records the calls the launcher makes.
class RecordingManager final : public GUIManagerAPI {
public:
    bool isCursorWanted() override { return false; }
    bool isFrameBlocked() override { return false; }
    void setPauseEnabled(bool) override {}
    // The record shows the number handed out, so that later calls in the list can be matched to
    // their dialog. Numbers rise by one with each call, even when the same path is opened again.
    int openDialog(const char* path) override {
        calls.push_back("openDialog " + std::string(path) + " -> " + std::to_string(nextId));
        return nextId++;
    }
    // Says that no dialog is found, whatever was opened before, so code under test that looks for
    // an open dialog gets 0 here.
    int findDialog(const char*) override { return 0; }
    bool destroyDialog(int) override { return false; }
    GUIDialogAPI* lockDialog(int) override { return nullptr; }
    int unlockDialog(GUIDialogAPI*) override { return 0; }
    void showDialog(int id, bool show) override {
        calls.push_back("showDialog " + std::to_string(id) + (show ? " 1" : " 0"));
    }
    bool isDialogShown(int) override { return false; }
    const char* getDialogVariable(int, const char*) override { return nullptr; }
    void setDialogVariableInt(int id, const char* name, int value) override {
        calls.push_back("setDialogVariableInt " + std::to_string(id) + " " + name + " " + std::to_string(value));
    }
    void setDialogVariable(int id, const char* name, const char* value) override {
        calls.push_back("setDialogVariable " + std::to_string(id) + " " + name + " " + value);
    }
    void addDialogAction(int, GUIAction*) override {}
    void registerAction(GUIAction*) override {}
    EGUIProcessResult setMousePosition(int, int) override { return GUI_PROCESS_PASS; }
    EGUIProcessResult processKey(int, bool) override { return GUI_PROCESS_PASS; }
    int renderFrame() override { return 0; }

    // Public so that a test can start the numbering again between its cases.
    int nextId = 1;
    Calls calls;
};

// What the launcher's manager lookup returns at the moment of the call. A test sets it to null to
// play a launcher that has no manager.
RecordingManager* currentManager = nullptr;

class LauncherFrontEnd : public testing::Test {
protected:
    // Runs before each test and points the lookup at this fixture's own manager. That is needed
    // because every test gets a new fixture object, and because one test leaves the pointer null.
    void SetUp() override {
        installRecordingEngine();
        currentManager = &manager;
        // The lambda captures nothing and reads the pointer on each call, so changing
        // `currentManager` later in a test takes effect at once. The cast makes the lambda return
        // the interface type instead of the recording class.
        launcher.guiApi.GUI_getManager = [] { return static_cast<GUIManagerAPI*>(currentManager); };
    }
    RecordingManager manager;
};

// The variable has to be set before the dialog is shown; comparing the whole list also fixes the
// order of the calls.
TEST_F(LauncherFrontEnd, IntroStartsTheMainMenu) {
    startFrontEnd();
    EXPECT_EQ((Calls{"openDialog gui/Scripts/intro.txt -> 1", "setDialogVariableInt 1 dolaunchMainMenu 1",
                     "showDialog 1 1"}),
              manager.calls);
}

// Here the order is the reverse of the intro's: the dialog is shown first and only then given its
// variable.
TEST_F(LauncherFrontEnd, MoviePlayerGetsTheMovieAfterShowing) {
    openMoviePlayer("logo.bik");
    EXPECT_EQ((Calls{"openDialog gui/Scripts/MoviePlayer.txt -> 1", "showDialog 1 1",
                     "setDialogVariable 1 themovie logo.bik"}),
              manager.calls);
}

// Each request opens two dialogs, the menu as number 1 and the wait dialog as number 2, and the
// wait dialog is shown last. The main menu's variable is set after showing, those of the
// multiplayer menu before it.
TEST_F(LauncherFrontEnd, MenusForEachPlaceEndWithTheWaitDialog) {
    struct Case {
        bool inGame, multiplayer, server, teamplay;
        Calls calls;
    };
    // The first two cases pass true for flags that must have no effect: out of the game the other
    // three are ignored, and in a single-player game `server` and `teamplay` are. The last two
    // give `server` and `teamplay` opposite values, so mixing them up would show.
    const Case cases[] = {
        {false, true, true, true,
         {"openDialog gui/Scripts/Mainmenu/Halcyon.txt -> 1", "showDialog 1 1", "setDialogVariableInt 1 mm_can_exit 0",
          "openDialog gui/Scripts/Dialogs/dlg_wait.txt -> 2", "showDialog 2 1"}},
        {true, false, true, true,
         {"openDialog gui/Scripts/Escapemenu/menu.txt -> 1", "showDialog 1 1",
          "openDialog gui/Scripts/Dialogs/dlg_wait.txt -> 2", "showDialog 2 1"}},
        {true, true, true, false,
         {"openDialog gui/Scripts/Escapemenu/mpmenu.txt -> 1", "setDialogVariableInt 1 mpmenu_server 1",
          "setDialogVariableInt 1 mpmenu_teamplay 0", "showDialog 1 1",
          "openDialog gui/Scripts/Dialogs/dlg_wait.txt -> 2", "showDialog 2 1"}},
        {true, true, false, true,
         {"openDialog gui/Scripts/Escapemenu/mpmenu.txt -> 1", "setDialogVariableInt 1 mpmenu_server 0",
          "setDialogVariableInt 1 mpmenu_teamplay 1", "showDialog 1 1",
          "openDialog gui/Scripts/Dialogs/dlg_wait.txt -> 2", "showDialog 2 1"}},
    };
    for (const Case& c : cases) {
        // Both the record and the numbering start afresh, as one manager serves all the cases.
        // Without the second reset the next menu would be number 3 and not the expected 1.
        manager.calls.clear();
        manager.nextId = 1;
        openMenu(c.inGame, c.multiplayer, c.server, c.teamplay);
        EXPECT_EQ(c.calls, manager.calls) << c.inGame << c.multiplayer << c.server << c.teamplay;
    }
}

// All three requests must return quietly when the lookup gives null. The fixture's manager still
// exists but can't be reached, so its record has to stay empty.
TEST_F(LauncherFrontEnd, RequestsWithoutAManagerAreDropped) {
    currentManager = nullptr;
    startFrontEnd();
    openMenu(true, true, true, true);
    openMoviePlayer("logo.bik");
    EXPECT_TRUE(manager.calls.empty());
}

}  // namespace
