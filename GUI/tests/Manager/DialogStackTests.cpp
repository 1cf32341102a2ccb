// The dialog manager as the launcher and the engine use it: ids, reuse of loaded dialogs,
// the shown stack, ON_CLOSE on hiding, DYNAMIC purge, pausing, GUI_ACTION_DIALOG, and the
// reload in place the engine's developer tools use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GUI/Actions/GUIAction.h"
#include "GUI/Core/GUI.h"
#include "GUI/Core/GUIFlags.h"
#include "GUI/Manager/GUIDialog.h"
#include "GUI/Manager/GUIManager.h"
#include "Interfaces/GUIDialogAPI.h"
#include "support/ManagerHarness.h"

namespace {

// A dialog with the given flags, a String variable Note and an ON_CLOSE that prints its name.
std::string dialogScript(const std::string& flags, const std::string& name) {
    return "GUI_FLAGS " + flags + " END\n" +
           "ON_CLOSE GUI_COMMAND GUI_ACTION_PRINTF closed_" + name + " END\n" +
           "GUI_VARIABLE_STRING NAME Note VALUE start END\n"
           "GUI_VARIABLE_FLOAT NAME Speed INITIAL_VALUE 2 MAX_VALUE 10 END\n"
           "GUI_SCREEN NAME Main\n"
           "  GUI_GENERIC NAME Button Z_PLANE 1 SCREEN_RECT 0 0 100 100\n"
           "    GUI_INPUT\n"
           "      ACCEPT GUI_COMMAND GUI_ACTION_EXIT END\n"
           "    END\n"
           "  END\n"
           "END\n";
}

class DialogStackTest : public ManagerHarness {};

TEST_F(DialogStackTest, IdsAreNeverReusedAndPathsMatchCaseSensitively) {
    addScript("menu.txt", dialogScript("", "menu"));
    const int first = openShown("menu.txt");
    // Shown and not UNIQUE: a second copy with its own id.
    const int second = manager->openDialog("menu.txt");
    EXPECT_GT(first, 0);
    EXPECT_NE(second, first);
    EXPECT_FALSE(manager->isDialogShown(second));
    // The most recently opened copy is found first; the second is hidden, so it is reused.
    EXPECT_EQ(manager->findDialog("menu.txt"), second);
    EXPECT_EQ(manager->openDialog("menu.txt"), second);
    EXPECT_EQ(manager->findDialog("MENU.TXT"), 0);

    EXPECT_TRUE(manager->destroyDialog(second));
    EXPECT_FALSE(manager->destroyDialog(second));
    const int third = manager->openDialog("Other.txt");  // a missing script still gives a dialog
    EXPECT_GT(third, second);
    EXPECT_EQ(guiOf(third)->getScreenCount(), 0);
}

TEST_F(DialogStackTest, UniqueDialogIsReusedEvenWhileShown) {
    addScript("unique.txt", dialogScript("UNIQUE", "unique"));
    const int id = openShown("unique.txt");
    EXPECT_EQ(manager->openDialog("unique.txt"), id);
}

TEST_F(DialogStackTest, UnknownIdsAreIgnored) {
    EXPECT_EQ(manager->lockDialog(42), nullptr);
    EXPECT_EQ(manager->unlockDialog(nullptr), 0);
    manager->showDialog(42, true);
    EXPECT_FALSE(manager->isDialogShown(42));
    EXPECT_EQ(manager->getDialogVariable(42, "Note"), nullptr);
    manager->setDialogVariable(42, "Note", "x");
    manager->setDialogVariableInt(42, "Note", 1);
    manager->addDialogAction(42, nullptr);
    EXPECT_EQ(manager->renderFrame(), 0);
}

TEST_F(DialogStackTest, DialogVariablesThroughTheManager) {
    addScript("menu.txt", dialogScript("", "menu"));
    const int id = manager->openDialog("menu.txt");
    EXPECT_EQ(variable(id, "THIS_MENU"), "<null>");  // not declared by the script: nothing set
    EXPECT_EQ(variable(id, "Note"), "start");
    manager->setDialogVariableInt(id, "Note", -3);
    EXPECT_EQ(variable(id, "Note"), "-3");
    manager->setDialogVariable(id, "Note", "hello");
    EXPECT_EQ(variable(id, "Note"), "hello");
    EXPECT_EQ(variable(id, "Speed"), "<null>");  // numeric variables are not read as text
    EXPECT_EQ(variable(id, "Missing"), "<null>");
    manager->setDialogVariable(id, "Missing", "x");  // a missing name does nothing

    GUIDialogAPI* dialog = manager->lockDialog(id);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->isActive());
    dialog->setActive(true);
    EXPECT_TRUE(dialog->isActive());
    EXPECT_EQ(manager->unlockDialog(dialog), id);
    EXPECT_TRUE(manager->isDialogShown(id));
}

TEST_F(DialogStackTest, ThisMenuNamesTheScriptOfEachDialog) {
    addScript("a.txt", "GUI_VARIABLE_STRING NAME THIS_MENU END\n");
    const int id = manager->openDialog("a.txt");
    EXPECT_EQ(variable(id, "THIS_MENU"), "a.txt");
}

TEST_F(DialogStackTest, HidingRunsOnCloseOncePerHide) {
    addScript("menu.txt", dialogScript("", "menu"));
    const int id = openShown("menu.txt");
    manager->showDialog(id, false);
    EXPECT_EQ(consoleCount("GUI_PRINTF [closed_menu]"), 1);
    manager->showDialog(id, false);  // already hidden
    EXPECT_EQ(consoleCount("GUI_PRINTF [closed_menu]"), 1);
    manager->showDialog(id, true);
    manager->showDialog(id, false);
    EXPECT_EQ(consoleCount("GUI_PRINTF [closed_menu]"), 2);
}

TEST_F(DialogStackTest, ExitFromTheScriptHidesAtTheNextFrameWithoutASecondOnClose) {
    addScript("menu.txt", dialogScript("", "menu"));
    const int id = openShown("menu.txt");
    manager->processKey(KEY_ENTER, true);  // ACCEPT runs GUI_ACTION_EXIT
    EXPECT_EQ(consoleCount("GUI_PRINTF [closed_menu]"), 1);
    EXPECT_TRUE(manager->isDialogShown(id));
    manager->renderFrame();
    EXPECT_FALSE(manager->isDialogShown(id));
    EXPECT_EQ(consoleCount("GUI_PRINTF [closed_menu]"), 1);
    // Opening the script again shows the same dialog, and it stays shown.
    EXPECT_EQ(openShown("menu.txt"), id);
    manager->renderFrame();
    EXPECT_TRUE(manager->isDialogShown(id));
}

TEST_F(DialogStackTest, HidingADialogThatAskedToExitClearsTheRequest) {
    addScript("menu.txt", dialogScript("", "menu"));
    const int id = openShown("menu.txt");
    manager->processKey(KEY_ENTER, true);  // exit requested, ON_CLOSE ran
    manager->showDialog(id, false);        // hidden before the frame that would hide it
    EXPECT_EQ(consoleCount("GUI_PRINTF [closed_menu]"), 1);
    manager->showDialog(id, true);
    manager->renderFrame();
    EXPECT_TRUE(manager->isDialogShown(id));
}

TEST_F(DialogStackTest, HiddenDynamicDialogsArePurgedAtTheNextFrame) {
    addScript("dynamic.txt", dialogScript("DYNAMIC", "dynamic"));
    addScript("kept.txt", dialogScript("", "kept"));
    const int dynamic = openShown("dynamic.txt");
    const int kept = openShown("kept.txt");
    manager->renderFrame();
    EXPECT_EQ(manager->findDialog("dynamic.txt"), dynamic);  // shown: kept
    manager->showDialog(dynamic, false);
    manager->showDialog(kept, false);
    manager->renderFrame();
    EXPECT_EQ(manager->findDialog("dynamic.txt"), 0);
    EXPECT_EQ(manager->lockDialog(dynamic), nullptr);
    EXPECT_EQ(manager->findDialog("kept.txt"), kept);
    // Reopening reads the script again under a new id.
    const int loads = engine.loadFileCalls();
    EXPECT_GT(manager->openDialog("dynamic.txt"), kept);
    EXPECT_EQ(engine.loadFileCalls(), loads + 1);
}

TEST_F(DialogStackTest, TwoPauseDialogsSendPauseOnceEachWay) {
    addScript("p1.txt", dialogScript("PAUSE", "p1"));
    addScript("p2.txt", dialogScript("PAUSE", "p2"));
    const int first = openShown("p1.txt");
    EXPECT_EQ(commandCount("pause\n"), 1);
    const int second = openShown("p2.txt");
    manager->showDialog(second, true);  // shown again: no change
    EXPECT_EQ(commandCount("pause\n"), 1);
    manager->showDialog(first, false);
    EXPECT_EQ(commandCount("pause\n"), 1);
    // The second leaves through its own exit: the next frame hides it and unpauses.
    manager->processKey(KEY_ENTER, true);
    manager->renderFrame();
    EXPECT_FALSE(manager->isDialogShown(second));
    EXPECT_EQ(commandCount("pause\n"), 2);
}

TEST_F(DialogStackTest, PausingFollowsSetPauseEnabled) {
    addScript("p.txt", dialogScript("PAUSE", "p"));
    manager->setPauseEnabled(false);
    const int id = openShown("p.txt");
    EXPECT_EQ(commandCount("pause\n"), 0);
    manager->setPauseEnabled(true);
    EXPECT_EQ(commandCount("pause\n"), 1);
    manager->setPauseEnabled(false);  // still paused by a shown dialog: nothing sent
    EXPECT_EQ(commandCount("pause\n"), 1);
    manager->showDialog(id, false);   // count 0 while disabled: nothing sent
    EXPECT_EQ(commandCount("pause\n"), 1);
    manager->setPauseEnabled(false);  // disabling with nothing shown unpauses what was sent
    EXPECT_EQ(commandCount("pause\n"), 2);
}

TEST_F(DialogStackTest, DestroyingAShownPauseDialogUnpauses) {
    addScript("p.txt", dialogScript("PAUSE", "p"));
    const int id = openShown("p.txt");
    EXPECT_TRUE(manager->destroyDialog(id));
    EXPECT_EQ(commandCount("pause\n"), 2);
}

TEST_F(DialogStackTest, WindowPixelsAreScaledIntoTheGUISpace) {
    addScript("cursor.txt", dialogScript("USE_CURSOR", "cursor"));
    const int id = openShown("cursor.txt");
    display.width = 1280;
    display.height = 960;
    manager->renderFrame();
    const struct {
        int x, y;
        unsigned gx, gy;
    } cases[] = {{1280, 960, 640, 480}, {-5, 10, 0, 5}, {641, 479, 320, 239}, {5000, -1, 640, 0}};
    for (const auto& c : cases) {
        manager->setMousePosition(c.x, c.y);
        unsigned gx = 0, gy = 0;
        guiOf(id)->GetMousePos(gx, gy);
        EXPECT_EQ(gx, c.gx) << c.x << "," << c.y;
        EXPECT_EQ(gy, c.gy) << c.x << "," << c.y;
    }
}

// An engine action that counts its runs and clones itself, as the engine's sound action does.
class CountingAction : public GUIAction {
public:
    explicit CountingAction(const char* actionName, int* runs) : runs(runs) { name = actionName; }
    void initialize(GUIParser*) override { initialized = true; }
    void run(GUI*) override { ++*runs; }
    GUIAction* clone() override { return new CountingAction(name, runs); }

private:
    int* runs;
};

// ---- Copies of one script and the bound on dialogs ------------------------------------------

class DialogCopiesTest : public ManagerHarness {
protected:
    // Loaded dialogs of `path` (all of them when empty).
    static int loaded(const std::string& path = "") {
        int count = 0;
        GUIManager::getInstance()->visitDialogs([&](const GUIDialog* dialog) {
            if (path.empty() || path == dialog->getPath()) ++count;
            return true;
        });
        return count;
    }
    // Runs frames until `frames` have run or more than `most` dialogs are loaded (an unbounded
    // script would otherwise double its copies every frame).
    void runFrames(int frames, int most) {
        for (int i = 0; i < frames && loaded() <= most; ++i) manager->renderFrame();
    }
};

TEST_F(DialogCopiesTest, AMenuThatOpensItselfEveryFrameStopsAtEightCopies) {
    addScript("self.txt",
              "GUI_SCREEN NAME Main\n"
              "  GUI_GENERIC NAME Box Z_PLANE 1 SCREEN_RECT 0 0 10 10\n"
              "    ON_RENDER GUI_COMMAND GUI_ACTION_DIALOG OPENMENU self.txt END\n"
              "  END\n"
              "END\n");
    openShown("self.txt");
    runFrames(30, GUIManager::mMAX_COPIES_OF_A_SCRIPT);
    EXPECT_EQ(loaded("self.txt"), GUIManager::mMAX_COPIES_OF_A_SCRIPT);
    // Refused from then on, said once however often it is asked.
    EXPECT_EQ(consoleCount("Dialog self.txt not opened: 8 copies of it are loaded already"), 1);
}

TEST_F(DialogCopiesTest, ReopeningFromOnCloseReusesTheHiddenCopy) {
    addScript("again.txt",
              "GUI_VARIABLE_STRING NAME THIS_MENU VALUE x END\n"
              "ON_CLOSE GUI_COMMAND GUI_ACTION_DIALOG OPENMENU THIS_MENU END\n"
              "GUI_SCREEN NAME Main\n"
              "  GUI_GENERIC NAME Box Z_PLANE 1 SCREEN_RECT 0 0 10 10\n"
              "    GUI_INPUT ACCEPT GUI_COMMAND GUI_ACTION_EXIT END END\n"
              "  END\n"
              "END\n");
    openShown("again.txt");
    for (int frame = 0; frame < 20 && loaded() <= 2; ++frame) {
        press(KEY_ENTER);  // exits the front copy, whose ON_CLOSE opens the script again
        manager->renderFrame();
    }
    // The exiting copy is still shown when its ON_CLOSE runs, so one more copy is made once;
    // after that the copy hidden by the last frame is reused each time.
    EXPECT_EQ(loaded("again.txt"), 2);
    int shown = 0;
    GUIManager::getInstance()->visitShown([&](const GUIDialog*) {
        ++shown;
        return true;
    });
    EXPECT_EQ(shown, 1);
}

TEST_F(DialogCopiesTest, OpeningAShownScriptAgainAndAgainIsBounded) {
    addScript("player.txt", "GUI_FLAGS BLOCK_FRAME END\n");
    std::vector<int> ids;
    for (int i = 0; i < 100; ++i) ids.push_back(openShown("player.txt"));
    EXPECT_EQ(loaded("player.txt"), GUIManager::mMAX_COPIES_OF_A_SCRIPT);
    // Beyond the bound nothing is opened: id 0, which the manager's other calls ignore.
    EXPECT_NE(ids[GUIManager::mMAX_COPIES_OF_A_SCRIPT - 1], 0);
    EXPECT_EQ(ids[GUIManager::mMAX_COPIES_OF_A_SCRIPT], 0);
    EXPECT_EQ(ids.back(), 0);
    EXPECT_EQ(consoleCount("Dialog player.txt not opened"), 1);

    // Once a copy is gone, a new one may be made again, and a refusal is news again.
    EXPECT_TRUE(manager->destroyDialog(ids[0]));
    EXPECT_NE(openShown("player.txt"), 0);
    EXPECT_EQ(openShown("player.txt"), 0);
    EXPECT_EQ(consoleCount("Dialog player.txt not opened"), 2);
}

TEST_F(DialogCopiesTest, AtMostSixtyFourDialogsAreLoaded) {
    std::vector<std::string> paths;
    for (int i = 0; i <= GUIManager::mMAX_DIALOGS; ++i) paths.push_back("menu" + std::to_string(i) + ".txt");
    for (const std::string& path : paths) addScript(path, "GUI_FLAGS END\n");
    for (int i = 0; i < GUIManager::mMAX_DIALOGS; ++i) EXPECT_NE(manager->openDialog(paths[i].c_str()), 0);
    EXPECT_EQ(manager->openDialog(paths.back().c_str()), 0);
    EXPECT_EQ(loaded(), GUIManager::mMAX_DIALOGS);
    EXPECT_EQ(consoleCount("Dialog " + paths.back() + " not opened: 64 dialogs are loaded already"), 1);
    // A loaded (hidden) one is still found and reused.
    EXPECT_NE(manager->openDialog(paths[3].c_str()), 0);
}

TEST_F(DialogStackTest, RegisteredSoundActionIsClonedIntoEveryDialog) {
    addScript("sound.txt",
              "GUI_SCREEN NAME Main\n"
              "  GUI_GENERIC NAME Button Z_PLANE 1 SCREEN_RECT 0 0 100 100\n"
              "    GUI_INPUT ACCEPT GUI_COMMAND GUI_ACTION_MARLIN_SOUND click END END\n"
              "  END\n"
              "END\n");
    // Without a registered sound action the call finds nothing and does nothing.
    const int silent = openShown("sound.txt");
    manager->processKey(KEY_ENTER, true);
    manager->showDialog(silent, false);
    EXPECT_TRUE(manager->destroyDialog(silent));

    int runs = 0;
    CountingAction sound("GUI_ACTION_MARLIN_SOUND", &runs);
    CountingAction duplicate("GUI_ACTION_MARLIN_SOUND", &runs);
    manager->registerAction(&sound);
    manager->registerAction(&duplicate);  // same name: not registered again
    const int id = openShown("sound.txt");
    manager->processKey(KEY_ENTER, true);
    EXPECT_EQ(runs, 1);
    EXPECT_NE(guiOf(id)->findAction("GUI_ACTION_MARLIN_SOUND"), &sound);  // the dialog owns a clone
}

TEST_F(DialogStackTest, DialogActionOpensClosesAndFeedsOtherDialogs) {
    addScript("other.txt",
              "GUI_VARIABLE_STRING NAME Greeting VALUE none END\n"
              "GUI_SCREEN NAME Main GUI_GENERIC NAME B Z_PLANE 1 END END\n");
    addScript("main.txt",
              "GUI_VARIABLE_STRING NAME Message VALUE hello_there END\n"
              "GUI_VARIABLE_STRING NAME Target VALUE other.txt END\n"
              "GUI_SCREEN NAME Main\n"
              "  GUI_GENERIC NAME B Z_PLANE 1\n"
              "    GUI_INPUT\n"
              "      ACCEPT GUI_COMMAND GUI_ACTION_DIALOG OPENMENU Target END\n"
              "      UP GUI_COMMAND GUI_ACTION_DIALOG SETVARIABLE other.txt Greeting Message END\n"
              "      DOWN GUI_COMMAND GUI_ACTION_DIALOG CLOSEMENU other.txt END\n"
              "      LEFT GUI_COMMAND GUI_ACTION_DIALOG CLOSEMENU missing.txt END\n"
              "      RIGHT GUI_COMMAND GUI_ACTION_DIALOG UNKNOWN other.txt END\n"
              "    END\n"
              "  END\n"
              "END\n");
    const int main = openShown("main.txt");
    manager->processKey(KEY_UP, true);  // the other dialog is not loaded yet: nothing
    EXPECT_EQ(manager->findDialog("other.txt"), 0);
    manager->processKey(KEY_ENTER, true);
    const int other = manager->findDialog("other.txt");
    ASSERT_NE(other, 0);
    EXPECT_TRUE(manager->isDialogShown(other));
    // The other dialog is now in front, and it passes keys on (no BLOCK flags).
    manager->processKey(KEY_UP, true);
    EXPECT_EQ(variable(other, "Greeting"), "hello_there");  // the value, not the variable's name
    manager->processKey(KEY_LEFT, true);
    manager->processKey(KEY_RIGHT, true);
    EXPECT_TRUE(manager->isDialogShown(other));
    manager->processKey(KEY_DOWN, true);
    EXPECT_FALSE(manager->isDialogShown(other));
    EXPECT_TRUE(manager->isDialogShown(main));
}

TEST_F(DialogStackTest, LoadActionCopiesOnlyMissingRegisteredActions) {
    int runs = 0;
    CountingAction beep("ENGINE_BEEP", &runs);
    manager->registerAction(&beep);
    addScript("main.txt",
              "GUI_SCREEN NAME Main GUI_GENERIC NAME B Z_PLANE 1\n"
              "  GUI_INPUT\n"
              "    ACCEPT GUI_COMMAND GUI_ACTION_DIALOG LOADACTION ENGINE_BEEP END\n"
              "    CANCEL GUI_COMMAND ENGINE_BEEP END\n"
              "  END\n"
              "END END\n");
    const int id = openShown("main.txt");
    manager->processKey(KEY_ESCAPE, true);
    EXPECT_EQ(runs, 0);
    manager->processKey(KEY_ENTER, true);
    manager->processKey(KEY_ENTER, true);  // already there: not added twice
    GUIAction* copy = guiOf(id)->findAction("ENGINE_BEEP");
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &beep);
    manager->processKey(KEY_ESCAPE, true);
    EXPECT_EQ(runs, 1);
}

// The engine's hot reload: a dialog's script loaded again into the same dialog.
class DialogReloadTest : public ManagerHarness {
protected:
    std::vector<int> shownIds() const {
        std::vector<int> ids;
        GUIManager::getInstance()->visitShown([&](const GUIDialog* dialog) {
            ids.push_back(dialog->getId());
            return true;
        });
        return ids;
    }
    bool reload(int id) { return GUIManager::getInstance()->reloadDialog(id); }
};

TEST_F(DialogReloadTest, ADialogKeepsItsIdAndPlaceAndItsScriptStartsAfresh) {
    for (const char* name : {"a", "b", "c", "h"})
        addScript(std::string(name) + ".txt", dialogScript("", name));
    const int a = openShown("a.txt"), b = openShown("b.txt"), c = openShown("c.txt");
    const int hidden = manager->openDialog("h.txt");
    const std::vector<int> stack = {c, b, a};
    manager->setDialogVariable(b, "Note", "edited");
    addScript("b.txt", dialogScript("", "b") + "GUI_VARIABLE_STRING NAME Added VALUE new END\n");

    ASSERT_TRUE(reload(b));
    EXPECT_EQ(stack, shownIds()) << "back in its place, behind c";
    EXPECT_EQ(variable(b, "Note"), "start") << "its variables start from the script";
    EXPECT_EQ(variable(b, "Added"), "new") << "the edited script is read";
    EXPECT_EQ(consoleCount("GUI_PRINTF [closed_b]"), 1) << "hidden and shown again around the load";
    ASSERT_NE(guiOf(b), nullptr);
    EXPECT_NE(guiOf(b)->findAction("GUI_ACTION_DIALOG"), nullptr) << "with the dialog layer's actions";

    for (int id : {c, a, hidden}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(reload(id));
        EXPECT_EQ(stack, shownIds());
    }
    EXPECT_FALSE(manager->isDialogShown(hidden)) << "a hidden dialog stays hidden";
    EXPECT_EQ(manager->findDialog("h.txt"), hidden);
    EXPECT_FALSE(reload(hidden + 1));
}

TEST_F(DialogReloadTest, AShownPauseDialogKeepsTheEnginePaused) {
    addScript("p.txt", dialogScript("PAUSE", "p"));
    const int id = openShown("p.txt");
    ASSERT_TRUE(reload(id));
    EXPECT_TRUE(manager->isDialogShown(id));
    // Unpaused and paused again around the load; hiding it now unpauses once more.
    EXPECT_EQ(commandCount("pause\n"), 3);
    manager->showDialog(id, false);
    EXPECT_EQ(commandCount("pause\n"), 4);
}

}  // namespace
