// The GUI object behind a dialog: flags, focus moves across screens with their hooks, the
// library's one-shot fade, the variables it keeps up to date, and re-initialization.
#include <gtest/gtest.h>

#include <string>

#include "GUI/Core/GUI.h"
#include "GUI/Elements/GUIGeneric.h"
#include "GUI/Elements/GUIScreen.h"
#include "GUI/Variables/GUIVariable.h"
#include "GUI/Variables/GUIVariableManager.h"
#include "support/ManagerHarness.h"

namespace {

// Opens small dialogs from inline scripts and checks the GUI object behind each one, partly by
// direct calls and partly by keys and frames sent through the manager. Hooks print to the fake
// console, so their effect is read as a running count of printed lines, and other state is read
// back from dialog variables. Key presses act at once, while published variables, modified marks
// and fades only move on when a frame is rendered, which is why the order of key, clock and frame
// calls matters. The fade switch is shared by the whole process, so the fade test needs it still
// on at its start.
class GUIObjectTest : public ManagerHarness {
protected:
    std::string focusName(GUI* gui) {
        GUIScreen* screen = gui->getCurrentScreen();
        GUIGeneric* focus = screen ? screen->getFocusGeneric() : nullptr;
        return focus && focus->getName() ? focus->getName() : "<none>";
    }
};

TEST_F(GUIObjectTest, FlagWordsAndTheirTests) {
    addScript("flags.txt",
              "GUI_DEFAULTS MATERIAL menu FONT big END\n"
              "GUI_FLAGS PAUSE BLOCK_FRAME pause UNKNOWN END\n");
    GUI* gui = guiOf(manager->openDialog("flags.txt"));
    EXPECT_EQ(gui->getFlags(), 0x30u);  // words are case-sensitive; others skipped
    EXPECT_TRUE(gui->TestGUIFlags(0x30, true));
    // With true, every bit of the mask must be set: 0x21 & 0x30 gives 0x20, so bit 0x01 is
    // missing. With false, one shared bit is enough, so 0x21 passes while 0x41 shares none and
    // fails.
    EXPECT_FALSE(gui->TestGUIFlags(0x21, true));
    EXPECT_TRUE(gui->TestGUIFlags(0x21, false));
    EXPECT_FALSE(gui->TestGUIFlags(0x41, false));
    EXPECT_EQ(gui->getScreenCount(), 0);
}

// Two screens without background textures (same material key), hooks printing their events.
const char* kTwoScreens =
    "GUI_VARIABLE_STRING NAME CURRENT_GENERIC_FOCUS END\n"
    "GUI_VARIABLE_STRING NAME Target VALUE Far END\n"
    "GUI_SCREEN NAME First\n"
    "  GUI_GENERIC NAME Near Z_PLANE 1 SCREEN_RECT 0 0 10 10\n"
    "    GET_FOCUS GUI_COMMAND GUI_ACTION_PRINTF got_Near END\n"
    "    LOSE_FOCUS GUI_COMMAND GUI_ACTION_PRINTF lost_Near END\n"
    "    GUI_INPUT\n"
    "      ACCEPT GUI_COMMAND GUI_ACTION_SET_FOCUS Target END\n"
    "      DOWN GUI_COMMAND GUI_ACTION_SET_FOCUS Other END\n"
    "      UP GUI_COMMAND GUI_ACTION_SET_FOCUS Nowhere END\n"
    "    END\n"
    "  END\n"
    "  GUI_GENERIC NAME Other Z_PLANE 1 SCREEN_RECT 20 0 30 10\n"
    "    GET_FOCUS GUI_COMMAND GUI_ACTION_PRINTF got_Other END\n"
    "  END\n"
    "END\n"
    "GUI_SCREEN NAME Second\n"
    "  GUI_GENERIC NAME Far Z_PLANE 1 SCREEN_RECT 0 0 10 10\n"
    "    GET_FOCUS GUI_COMMAND GUI_ACTION_PRINTF got_Far END\n"
    "    GUI_INPUT ACCEPT GUI_COMMAND GUI_ACTION_SET_FOCUS Far END END\n"
    "  END\n"
    "END\n";

TEST_F(GUIObjectTest, FocusMovesAcrossScreensWithTheirHooks) {
    addScript("screens.txt", kTwoScreens);
    const int id = openShown("screens.txt");
    GUI* gui = guiOf(id);
    // Counts accumulate over the whole test, so a later check that still expects 1 means the hook
    // did not run again.
    EXPECT_EQ(consoleCount("GUI_PRINTF [got_Near]"), 1);  // the first screen's focus, at load
    manager->renderFrame();
    EXPECT_EQ(variable(id, "CURRENT_GENERIC_FOCUS"), "Near");

    manager->processKey(KEY_UP, true);  // a name no screen holds: nothing at all
    // The target has to be found before the old focus is told it lost anything; otherwise a
    // misspelled name would fire LOSE_FOCUS with no matching GET_FOCUS.
    EXPECT_EQ(consoleCount("GUI_PRINTF [lost_Near]"), 0);

    // The action's argument is Target, whose value is Far. Far sits on the second screen, so this
    // one key press runs both hooks and moves the screen index from 0 to 1.
    manager->processKey(KEY_ENTER, true);  // focus named through the String variable Target
    EXPECT_EQ(consoleCount("GUI_PRINTF [lost_Near]"), 1);
    EXPECT_EQ(consoleCount("GUI_PRINTF [got_Far]"), 1);
    EXPECT_EQ(gui->getCurrentScreenIndex(), 1);
    EXPECT_FALSE(gui->isFading());
    EXPECT_EQ(variable(id, "CURRENT_GENERIC_FOCUS"), "Near");  // updated by the next frame
    manager->renderFrame();
    EXPECT_EQ(variable(id, "CURRENT_GENERIC_FOCUS"), "Far");

    // Enter is now handled by Far's own input map, which asks for Far again.
    manager->processKey(KEY_ENTER, true);  // already the focus: no hooks
    EXPECT_EQ(consoleCount("GUI_PRINTF [got_Far]"), 1);
}

TEST_F(GUIObjectTest, FocusWithinOneScreen) {
    addScript("screens.txt", kTwoScreens);
    const int id = openShown("screens.txt");
    // Both generics are on the first screen, so the hooks run inside the key press and no frame is
    // needed before checking them.
    manager->processKey(KEY_DOWN, true);
    EXPECT_EQ(consoleCount("GUI_PRINTF [lost_Near]"), 1);
    EXPECT_EQ(consoleCount("GUI_PRINTF [got_Other]"), 1);
    EXPECT_EQ(focusName(guiOf(id)), "Other");
}

// The first screen has a textured background (material key 0), the second none (-1).
const char* kFadingScreens =
    "GUI_SCREEN NAME Lit FADE_OUT_TIME 0.5\n"
    "  MATERIAL_INFO TEXTURE backdrop MATERIAL menu END\n"
    "  GUI_GENERIC NAME Start Z_PLANE 1 SCREEN_RECT 0 0 10 10\n"
    "    GUI_INPUT ACCEPT GUI_COMMAND GUI_ACTION_SET_FOCUS Named END END\n"
    "  END\n"
    "END\n"
    "GUI_SCREEN NAME Plain\n"
    "  GUI_GENERIC NAME Home Z_PLANE 1 SCREEN_RECT 0 0 10 10\n"
    "    GET_FOCUS GUI_COMMAND GUI_ACTION_PRINTF got_Home END\n"
    "    GUI_INPUT ACCEPT GUI_COMMAND GUI_ACTION_SET_FOCUS Start END END\n"
    "  END\n"
    "  GUI_GENERIC NAME Named Z_PLANE 1 SCREEN_RECT 20 0 30 10\n"
    "    GET_FOCUS GUI_COMMAND GUI_ACTION_PRINTF got_Named END\n"
    "  END\n"
    "END\n"
    "GUI_SCREEN NAME Third\n"
    "  GUI_GENERIC NAME Last Z_PLANE 1 END\n"
    "END\n";

TEST_F(GUIObjectTest, OnlyTheFirstFadingSwitchOfTheProcessWaits) {
    renderer.addTexture("backdrop", 64, 64);
    addScript("fade.txt", kFadingScreens);
    const int id = openShown("fade.txt");
    GUI* gui = guiOf(id);
    // A fade needs two screens whose material keys differ; with equal keys the switch would be
    // immediate and the checks below would test nothing.
    ASSERT_NE(gui->getScreen(0)->getMaterialKey(), gui->getScreen(1)->getMaterialKey());
    EXPECT_TRUE(GUI::isFadeSwitchOn());

    manager->processKey(KEY_ENTER, true);
    EXPECT_TRUE(gui->isFading());
    EXPECT_FALSE(GUI::isFadeSwitchOn());
    EXPECT_EQ(gui->getCurrentScreenIndex(), 0);  // the old screen stays until the fade ends
    EXPECT_EQ(gui->getTargetScreenIndex(), 1);

    // A switch to a third screen during the fade does not change the target.
    gui->setFocus("Last");
    // Last is on screen 2, yet the pending target stays 1, so the first request wins while a fade
    // runs.
    EXPECT_EQ(gui->getTargetScreenIndex(), 1);

    // FADE_OUT_TIME 0.5 is 500 ms. The limit itself still counts as fading, and the extra
    // millisecond, 501 in total, ends it. Moving the clock does nothing until a frame looks at it.
    FakeEngine::advanceTime(500);
    manager->renderFrame();
    EXPECT_TRUE(gui->isFading());  // not yet beyond the fade-out time
    FakeEngine::advanceTime(1);
    manager->renderFrame();
    EXPECT_FALSE(gui->isFading());
    EXPECT_EQ(gui->getCurrentScreenIndex(), 1);
    // The new screen's own focus generic gets GET_FOCUS, not the one named in setFocus.
    EXPECT_EQ(consoleCount("GUI_PRINTF [got_Home]"), 1);
    // Named only served to pick the screen during the fade; the generic asked for is not
    // remembered, so Home keeps the focus.
    EXPECT_EQ(consoleCount("GUI_PRINTF [got_Named]"), 0);
    EXPECT_EQ(focusName(gui), "Home");

    // Back to the textured screen: immediate from now on.
    manager->processKey(KEY_ENTER, true);
    // The material keys still differ here, but the process-wide switch is already off, so the
    // index is back to 0 without a frame in between.
    EXPECT_FALSE(gui->isFading());
    EXPECT_EQ(gui->getCurrentScreenIndex(), 0);
}

TEST_F(GUIObjectTest, SetExitRunsOnCloseOnceUntilWithdrawn) {
    addScript("close.txt",
              "ON_CLOSE GUI_COMMAND GUI_ACTION_PRINTF closing END\n"
              "GUI_SCREEN NAME Main GUI_GENERIC NAME A Z_PLANE 1 END END\n");
    GUI* gui = guiOf(manager->openDialog("close.txt"));
    // Asking twice runs ON_CLOSE on the first call only, since the exit is already set by the
    // second. The dialog was opened but never shown, so the hook does not depend on being visible.
    gui->setExitGUI(true);
    gui->setExitGUI(true);
    EXPECT_EQ(consoleCount("GUI_PRINTF [closing]"), 1);
    // Withdrawing prints nothing itself but arms the hook again: the total goes from 1 to 2 only
    // through the next true.
    gui->setExitGUI(false);
    gui->setExitGUI(true);
    EXPECT_EQ(consoleCount("GUI_PRINTF [closing]"), 2);
    EXPECT_TRUE(gui->shouldExitGUI());
}

TEST_F(GUIObjectTest, AnOnCloseThatExitsAgainRunsOnce) {
    addScript("close.txt",
              "ON_CLOSE GUI_COMMAND GUI_ACTION_EXIT END\n"
              "GUI_SCREEN NAME Main GUI_GENERIC NAME A Z_PLANE 1 END END\n");
    const int id = openShown("close.txt");
    // Hiding runs ON_CLOSE, whose action asks to exit once more. If that nested request ran
    // ON_CLOSE too, the two would call each other without end.
    manager->showDialog(id, false);
    EXPECT_FALSE(manager->isDialogShown(id));
    // No exit request is left over on the hidden dialog for a later frame to act on.
    EXPECT_FALSE(guiOf(id)->shouldExitGUI());
}

TEST_F(GUIObjectTest, InitializingAgainOnlySortsTheVariables) {
    addScript("again.txt", "GUI_VARIABLE_STRING NAME Note VALUE first END\n");
    const int id = manager->openDialog("again.txt");
    manager->setDialogVariable(id, "Note", "changed");
    // Taken after opening, so an equal count later shows the script was not read again. The value
    // staying "changed" rather than "first" shows the variables were not rebuilt either.
    const int loads = engine.loadFileCalls();
    guiOf(id)->initialize("again.txt", true);
    EXPECT_EQ(engine.loadFileCalls(), loads);
    EXPECT_EQ(variable(id, "Note"), "changed");
}

TEST_F(GUIObjectTest, ChangesMadeByInputAreModifiedUntilTheFrameEnds) {
    addScript("mod.txt",
              "GUI_VARIABLE_FLOAT NAME Level MAX_VALUE 10 END\n"
              "GUI_SCREEN NAME Main GUI_GENERIC NAME A Z_PLANE 1\n"
              "  GUI_INPUT ACCEPT GUI_COMMAND GUI_ACTION_ADD_VARIABLE Level 1 END END\n"
              "END END\n");
    const int id = openShown("mod.txt");
    GUIVariable* level = guiOf(id)->getVariableManager()->getVariable("Level");
    // One frame first gives a known unmodified state, so the mark seen after Enter can only come
    // from the ADD_VARIABLE action.
    manager->renderFrame();
    EXPECT_FALSE(level->Modified());
    manager->processKey(KEY_ENTER, true);
    EXPECT_TRUE(level->Modified());
    // The mark lasts from the key press through this frame and is cleared by its end.
    manager->renderFrame();
    EXPECT_FALSE(level->Modified());
}

TEST_F(GUIObjectTest, MouseAndKeyCodesWithoutScreensAreSafe) {
    addScript("empty.txt", "GUI_FLAGS USE_CURSOR END\nGUI_VARIABLE_STRING NAME CURRENT_GENERIC_FOCUS VALUE x END\n");
    const int id = openShown("empty.txt");
    GUI* gui = guiOf(id);
    EXPECT_EQ(gui->processInput(-1), GUI_PROCESS_PASS);
    // Results are ignored here; the loop only requires each code to return with no screen to
    // receive it.
    for (int code = 1; code <= 18; ++code) gui->processInput(code);
    gui->ProcessMouseMove(5, 5);
    gui->setFocus("anything");
    gui->renderFrame();
    // Even after a frame the variable keeps its scripted value, because without a screen there is
    // no focus to publish over it.
    EXPECT_EQ(variable(id, "CURRENT_GENERIC_FOCUS"), "x");
    EXPECT_EQ(gui->getElement("anything"), nullptr);
}

}  // namespace
