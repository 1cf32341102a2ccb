// Keys and the mouse on their way from the manager's slots to a script's actions, and what
// each dialog reports back (pass the event on, or stop it here).
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "GUI/Core/GUI.h"
#include "support/ManagerHarness.h"

namespace {

class InputRoutingTest : public ManagerHarness {};

// A dialog whose focused button records the keys it receives in Pressed, and whose flags are
// `flags`. Variables: Pressed (String), IN_KEY_NUMBER (String).
std::string recorder(const std::string& flags, const std::string& tag) {
    return "GUI_FLAGS " + flags + " END\n" +
           "GUI_VARIABLE_STRING NAME Pressed VALUE - END\n"
           "GUI_VARIABLE_STRING NAME IN_KEY_NUMBER END\n"
           "GUI_SCREEN NAME Main\n"
           "  GUI_GENERIC NAME Button Z_PLANE 1 SCREEN_RECT 100 100 200 150\n"
           "    GUI_INPUT\n"
           "      ACCEPT GUI_COMMAND GUI_ACTION_ADD_VARIABLE Pressed " + tag + "_accept END\n"
           "      CLICK GUI_COMMAND GUI_ACTION_ADD_VARIABLE Pressed " + tag + "_click END\n"
           "    END\n"
           "  END\n"
           "END\n";
}

TEST_F(InputRoutingTest, KeyPressTravelsFromProcessKeyToTheFocusGenericsAction) {
    addScript("menu.txt", recorder("", "m"));
    const int id = openShown("menu.txt");
    EXPECT_EQ(manager->processKey(KEY_ENTER, true), GUI_PROCESS_PASS);
    EXPECT_EQ(variable(id, "Pressed"), "-m_accept");
    // The key number reaches the script before the input map runs.
    EXPECT_EQ(variable(id, "IN_KEY_NUMBER"), "16");
    // Enter has no release code: the release does nothing.
    EXPECT_EQ(manager->processKey(KEY_ENTER, false), GUI_PROCESS_PASS);
    EXPECT_EQ(variable(id, "Pressed"), "-m_accept");
    // Keys the GUI gives no meaning never reach a dialog.
    EXPECT_EQ(manager->processKey('a', true), GUI_PROCESS_PASS);
    EXPECT_EQ(variable(id, "IN_KEY_NUMBER"), "16");
}

TEST_F(InputRoutingTest, PageKeysReachScriptsAsPageUpAndPageDown) {
    addScript("pages.txt",
              "GUI_VARIABLE_STRING NAME Pressed VALUE - END\n"
              "GUI_SCREEN NAME Main\n"
              "  GUI_GENERIC NAME Text Z_PLANE 1 SCREEN_RECT 100 100 200 150\n"
              "    GUI_INPUT\n"
              "      PAGEUP GUI_COMMAND GUI_ACTION_ADD_VARIABLE Pressed up END\n"
              "      PAGEDOWN GUI_COMMAND GUI_ACTION_ADD_VARIABLE Pressed down END\n"
              "    END\n"
              "  END\n"
              "END\n");
    const int id = openShown("pages.txt");
    for (int key : {KEY_PAGE_UP, KEY_PAGE_DOWN}) {
        manager->processKey(key, true);
        manager->processKey(key, false);  // no release code
    }
    EXPECT_EQ(variable(id, "Pressed"), "-updown");
}

struct BlockCase {
    const char* flags;
    EGUIProcessResult key;          // a mapped key (Enter)
    EGUIProcessResult unmappedKey;  // a key outside the key map
    EGUIProcessResult button;       // mouse button 1 down
    EGUIProcessResult move;         // a mouse move
    int frame;                      // renderFrame's result
};

void PrintTo(const BlockCase& c, std::ostream* os) { *os << "flags \"" << c.flags << "\""; }

class BlockCases : public InputRoutingTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(BlockCases, FlagsDecideWhatTheDialogConsumes) {
    const BlockCase& c = GetParam();
    addScript("menu.txt", recorder(c.flags, "m"));
    openShown("menu.txt");
    EXPECT_EQ(manager->processKey(KEY_ENTER, true), c.key) << c.flags;
    EXPECT_EQ(manager->processKey('z', true), c.unmappedKey) << c.flags;
    EXPECT_EQ(manager->processKey(KEY_MOUSE1, true), c.button) << c.flags;
    EXPECT_EQ(manager->setMousePosition(10, 10), c.move) << c.flags;
    EXPECT_EQ(manager->renderFrame(), c.frame) << c.flags;
    EXPECT_EQ(manager->isFrameBlocked(), c.frame == 1) << c.flags;
}

INSTANTIATE_TEST_SUITE_P(
    Flags, BlockCases,
    ::testing::Values(
        BlockCase{"", GUI_PROCESS_PASS, GUI_PROCESS_PASS, GUI_PROCESS_PASS, GUI_PROCESS_PASS, 0},
        BlockCase{"BLOCK_INPUT", GUI_PROCESS_BLOCK, GUI_PROCESS_BLOCK, GUI_PROCESS_PASS, GUI_PROCESS_PASS, 0},
        BlockCase{"BLOCK_FRAME", GUI_PROCESS_BLOCK, GUI_PROCESS_BLOCK, GUI_PROCESS_BLOCK, GUI_PROCESS_PASS, 1},
        BlockCase{"USE_CURSOR BLOCK_FRAME", GUI_PROCESS_BLOCK, GUI_PROCESS_BLOCK, GUI_PROCESS_BLOCK,
                  GUI_PROCESS_BLOCK, 1},
        BlockCase{"USE_CURSOR BLOCK_INPUT", GUI_PROCESS_BLOCK, GUI_PROCESS_BLOCK, GUI_PROCESS_PASS,
                  GUI_PROCESS_PASS, 0}));

TEST_F(InputRoutingTest, KeysGoFrontToBackUntilADialogBlocks) {
    addScript("back.txt", recorder("", "back"));
    addScript("front.txt", recorder("", "front"));
    addScript("blocker.txt", recorder("BLOCK_INPUT", "blocker"));
    const int back = openShown("back.txt");
    const int front = openShown("front.txt");
    manager->processKey(KEY_ENTER, true);
    EXPECT_EQ(variable(front, "Pressed"), "-front_accept");
    EXPECT_EQ(variable(back, "Pressed"), "-back_accept");

    const int blocker = openShown("blocker.txt");
    EXPECT_EQ(manager->processKey(KEY_ENTER, true), GUI_PROCESS_BLOCK);
    EXPECT_EQ(variable(blocker, "Pressed"), "-blocker_accept");
    EXPECT_EQ(variable(front, "Pressed"), "-front_accept");

    // Showing the back dialog again brings it to the front, ahead of the blocker.
    manager->showDialog(back, true);
    manager->processKey(KEY_ENTER, true);
    EXPECT_EQ(variable(back, "Pressed"), "-back_acceptback_accept");
    EXPECT_EQ(variable(blocker, "Pressed"), "-blocker_acceptblocker_accept");
    EXPECT_EQ(variable(front, "Pressed"), "-front_accept");
}

TEST_F(InputRoutingTest, AClickNeedsTheButtonPressedAndReleasedOverTheSameGeneric) {
    addScript("menu.txt", recorder("USE_CURSOR", "m"));
    const int id = openShown("menu.txt");
    click(150, 120);
    EXPECT_EQ(variable(id, "Pressed"), "-m_click");

    // Pressed inside, released outside: no click.
    manager->setMousePosition(150, 120);
    manager->processKey(KEY_MOUSE1, true);
    manager->setMousePosition(300, 300);
    manager->processKey(KEY_MOUSE1, false);
    EXPECT_EQ(variable(id, "Pressed"), "-m_click");

    // Pressed outside, moved in and released: no capture, no click.
    manager->processKey(KEY_MOUSE1, true);
    manager->setMousePosition(150, 120);
    manager->processKey(KEY_MOUSE1, false);
    EXPECT_EQ(variable(id, "Pressed"), "-m_click");

    click(150, 120);
    EXPECT_EQ(variable(id, "Pressed"), "-m_clickm_click");
}

TEST_F(InputRoutingTest, WithoutUseCursorMouseMovesAreNotTracked) {
    addScript("menu.txt", recorder("", "m"));
    const int id = openShown("menu.txt");
    click(150, 120);
    EXPECT_EQ(variable(id, "Pressed"), "-");
    // The position is still remembered for scripts.
    unsigned x = 0, y = 0;
    guiOf(id)->GetMousePos(x, y);
    EXPECT_EQ(x, 150u);
    EXPECT_EQ(y, 120u);
}

TEST_F(InputRoutingTest, TheCursorIsDrawnByTheFirstDialogThatSettlesIt) {
    addScript("plain.txt", recorder("", "p"));
    addScript("cursor.txt", recorder("USE_CURSOR", "c"));
    const int plain = openShown("plain.txt");
    const int cursor = openShown("cursor.txt");
    // USE_CURSOR without a GUI_CURSOR asks the next dialog down; one without USE_CURSOR hides it.
    EXPECT_FALSE(guiOf(cursor)->DrawCursor(0, 0));
    EXPECT_TRUE(guiOf(plain)->DrawCursor(0, 0));
    EXPECT_TRUE(manager->isCursorWanted());
    manager->showDialog(cursor, false);
    EXPECT_FALSE(manager->isCursorWanted());
}

// Three dialogs whose ON_RENDER hooks print their names: which ones a frame draws.
std::string drawn(const std::string& flags, const std::string& name) {
    return "GUI_FLAGS " + flags + " END\n" +
           "GUI_SCREEN NAME Main\n"
           "  GUI_GENERIC NAME Panel Z_PLANE 1 SCREEN_RECT 0 0 10 10\n"
           "    ON_RENDER GUI_COMMAND GUI_ACTION_PRINTF drawn_" + name + " END\n"
           "  END\n"
           "END\n";
}

TEST_F(InputRoutingTest, AFrameBlockingDialogHidesTheDialogsBehindIt) {
    addScript("back.txt", drawn("", "back"));
    addScript("blocker.txt", drawn("BLOCK_FRAME", "blocker"));
    addScript("front.txt", drawn("", "front"));
    openShown("back.txt");
    const int blocker = openShown("blocker.txt");
    openShown("front.txt");
    EXPECT_EQ(manager->renderFrame(), 1);
    EXPECT_EQ(consoleCount("drawn_front"), 1);
    EXPECT_EQ(consoleCount("drawn_blocker"), 1);
    EXPECT_EQ(consoleCount("drawn_back"), 0);
    // The front dialog is drawn last, on top.
    const auto lines = engine.consoleLinesWith("drawn_");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("drawn_front"), std::string::npos);

    manager->showDialog(blocker, false);
    engine.clearConsole();
    EXPECT_EQ(manager->renderFrame(), 0);
    const auto all = engine.consoleLinesWith("drawn_");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_NE(all[0].find("drawn_back"), std::string::npos);
    EXPECT_NE(all[1].find("drawn_front"), std::string::npos);
}

TEST_F(InputRoutingTest, DialogsBehindAFrameBlockerAreNotUpdated) {
    addScript("back.txt", recorder("", "back"));
    addScript("blocker.txt", drawn("BLOCK_FRAME", "blocker"));
    const int back = openShown("back.txt");
    manager->processKey(KEY_ENTER, true);  // nothing in front yet: the back dialog handles it
    guiOf(back)->setExitGUI(true);
    openShown("blocker.txt");
    manager->renderFrame();
    EXPECT_TRUE(manager->isDialogShown(back));  // its exit waits until nothing blocks it
    manager->showDialog(manager->findDialog("blocker.txt"), false);
    manager->renderFrame();
    EXPECT_FALSE(manager->isDialogShown(back));
}

TEST_F(InputRoutingTest, AScriptClosingTheNextDialogDuringRoutingIsSafe) {
    // The front dialog passes keys on, and its ACCEPT closes the dialog behind it: the key must
    // not reach the closed dialog.
    addScript("back.txt", recorder("", "back"));
    addScript("front.txt",
              "GUI_SCREEN NAME Main GUI_GENERIC NAME B Z_PLANE 1\n"
              "  GUI_INPUT ACCEPT GUI_COMMAND GUI_ACTION_DIALOG CLOSEMENU back.txt END END\n"
              "END END\n");
    const int back = openShown("back.txt");
    openShown("front.txt");
    EXPECT_EQ(manager->processKey(KEY_ENTER, true), GUI_PROCESS_PASS);
    EXPECT_FALSE(manager->isDialogShown(back));
    EXPECT_EQ(variable(back, "Pressed"), "-");
}

TEST_F(InputRoutingTest, EveryPassReachesTheBackmostOfManyShownDialogs) {
    // The back dialog draws the cursor, prints while it renders and records keys and clicks;
    // many dialogs in front of it pass everything on.
    addScript("back.txt",
              "GUI_FLAGS USE_CURSOR END\n"
              "GUI_VARIABLE_STRING NAME Pressed VALUE - END\n"
              "GUI_CURSOR MATERIAL_INFO MATERIAL back_cursor END HOTSPOT 0 0 SIZE 8 8 END\n"
              "GUI_SCREEN NAME Main\n"
              "  GUI_GENERIC NAME Button Z_PLANE 1 SCREEN_RECT 100 100 200 150\n"
              "    ON_RENDER GUI_COMMAND GUI_ACTION_PRINTF drawn_back END\n"
              "    GUI_INPUT\n"
              "      ACCEPT GUI_COMMAND GUI_ACTION_ADD_VARIABLE Pressed accept END\n"
              "      CLICK GUI_COMMAND GUI_ACTION_ADD_VARIABLE Pressed click END\n"
              "    END\n"
              "  END\n"
              "END\n");
    addScript("front.txt", "GUI_FLAGS USE_CURSOR END\n");
    const int back = openShown("back.txt");
    for (int i = 0; i < 100; ++i) openShown("front.txt");

    manager->processKey(KEY_ENTER, true);
    click(150, 120);
    EXPECT_EQ(variable(back, "Pressed"), "-acceptclick");

    renderer.clearDraws();
    manager->renderFrame();
    EXPECT_EQ(consoleCount("drawn_back"), 1);
    int cursorDraws = 0;
    for (const RecordedDraw& draw : renderer.draws()) cursorDraws += draw.material == "back_cursor" ? 1 : 0;
    EXPECT_EQ(cursorDraws, 1);

    // The update pass reaches it too: an exit it asked for hides it.
    guiOf(back)->setExitGUI(true);
    manager->renderFrame();
    EXPECT_FALSE(manager->isDialogShown(back));
}

}  // namespace
