// The end-to-end menu in data/EndToEnd: every block type of the script format together, two
// dialogs that open each other, driven by a scripted sequence of keys and mouse moves through
// the manager's slots only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GUI/Actions/BuiltIn/GUISoundPlayer.h"
#include "GUI/Core/GUI.h"
#include "GUI/Elements/GUIElement.h"
#include "GUI/Elements/GUIGeneric.h"
#include "GUI/Elements/GUIScreen.h"
#include "GUI/Variables/GUIVariableFloat.h"
#include "GUI/Variables/GUIVariableInteger.h"
#include "GUI/Variables/GUIVariableManager.h"
#include "support/ManagerHarness.h"

namespace {

std::vector<std::string> gSounds;
void recordSound(const char* name) { gSounds.push_back(name); }

class EndToEndMenu : public ManagerHarness {
protected:
    void SetUp() override {
        ManagerHarness::SetUp();
        engine.setRoot("data");
        renderer.addTexture("fonts/small.png", 64, 32);
        for (const char* texture : {"button", "frame", "knob", "arrow"}) renderer.addTexture(texture, 64, 64);
        gSounds.clear();
        GUISetSoundFunction(&recordSound);
    }
    void TearDown() override {
        GUISetSoundFunction(nullptr);
        ManagerHarness::TearDown();
    }

    float floatOf(int id, const char* name) {
        auto* found = guiOf(id)->getVariableManager()->getVariable(name);
        return found ? static_cast<GUIVariableFloat*>(found)->getCurrentValue() : -999.0f;
    }
    int intOf(int id, const char* name) {
        auto* found = guiOf(id)->getVariableManager()->getVariable(name);
        return found ? static_cast<GUIVariableInteger*>(found)->getCurrentValue() : -999;
    }
    std::string focusOf(int id) {
        GUIGeneric* focus = guiOf(id)->getCurrentScreen()->getFocusGeneric();
        return focus ? focus->getName() : "<none>";
    }
    void frame() {
        FakeEngine::advanceTime(16);
        manager->renderFrame();
    }
    void type(const std::string& keys) {
        for (char c : keys) {
            manager->processKey(static_cast<unsigned char>(c), true);
            manager->processKey(static_cast<unsigned char>(c), false);
        }
    }
};

TEST_F(EndToEndMenu, LoadsCleanlyAndReactsToAScriptedSession) {
    const int main = openShown("EndToEnd/main.txt");
    GUI* gui = guiOf(main);
    ASSERT_NE(gui, nullptr);

    // Loaded without a single complaint about the script.
    EXPECT_EQ(consoleCount("Unknown variable token"), 0) << engine.console();
    EXPECT_EQ(consoleCount("not found in mapping list"), 0) << engine.console();
    EXPECT_EQ(consoleCount("GUI Config file[EndToEnd/main.txt] expands to"), 1);
    EXPECT_EQ(gui->getScreenCount(), 2);
    EXPECT_NE(gui->getCursor(), nullptr);
    EXPECT_TRUE(gui->TestGUIFlags(0x01 | 0x08 | 0x40, true));
    EXPECT_EQ(variable(main, "THIS_MENU"), "EndToEnd/main.txt");
    EXPECT_EQ(consoleCount("GUI_PRINTF [got_Play]"), 1);

    // A first frame draws the menu and reports the focus.
    frame();
    EXPECT_GT(renderer.drawCount(), 0);
    EXPECT_EQ(variable(main, "CURRENT_GENERIC_FOCUS"), "Play");
    // The text window asked its data source for lines 0 to 3 and stopped at the first invalid one.
    EXPECT_EQ(variable(main, "TextWindowDataSourceCommandIsOutputValid"), "false") << engine.console();
    EXPECT_EQ(floatOf(main, "TextWindowDataSourceCommandInput"), 3.0f);

    // Enter on the focused button counts, and stops there (BLOCK_INPUT).
    EXPECT_EQ(manager->processKey(KEY_ENTER, true), GUI_PROCESS_BLOCK);
    EXPECT_EQ(intOf(main, "Clicks"), 1);
    EXPECT_EQ(variable(main, "IN_KEY_NUMBER"), "16");
    EXPECT_EQ(variable(main, "THIS_GENERIC"), "Play");

    // The mouse over the button makes it hot; a click counts too.
    manager->setMousePosition(300, 120);
    EXPECT_EQ(consoleCount("GUI_PRINTF [hot_Play]"), 1);
    click(300, 120);
    EXPECT_EQ(intOf(main, "Clicks"), 2);
    manager->setMousePosition(600, 20);
    EXPECT_EQ(consoleCount("GUI_PRINTF [cold_Play]"), 1);
    frame();

    // Down to the slider: its GET_FOCUS places the knob from the volume.
    press(KEY_DOWN);
    EXPECT_EQ(consoleCount("GUI_PRINTF [lost_Play]"), 1);
    EXPECT_EQ(focusOf(main), "VolumeTrack");
    EXPECT_FLOAT_EQ(floatOf(main, "VolumeKnob"), 0.5f);
    frame();
    float left, top, right, bottom;
    gui->getElement("VolumeKnob")->getScreenRect(&left, &top, &right, &bottom);
    EXPECT_FLOAT_EQ(left, 310.0f);  // halfway along the track, by the linear dependency

    // A click on the track at a quarter of its run sets the volume.
    click(265, 210);
    EXPECT_FLOAT_EQ(floatOf(main, "Volume"), 0.25f);
    EXPECT_FLOAT_EQ(floatOf(main, "VolumeKnob"), 0.25f);
    frame();
    gui->getElement("VolumeKnob")->getScreenRect(&left, &top, &right, &bottom);
    EXPECT_FLOAT_EQ(left, 265.0f);

    // The name field: Enter opens the entry, letters are typed (digits refused), Enter accepts.
    press(KEY_DOWN);
    EXPECT_EQ(focusOf(main), "NameField");
    press(KEY_ENTER);
    EXPECT_EQ(variable(main, "PlayerName"), "AnnI");
    type("B2o");
    EXPECT_EQ(variable(main, "PlayerName"), "AnnBoI");
    frame();
    press(KEY_ENTER);
    EXPECT_EQ(variable(main, "PlayerName"), "AnnBo");
    EXPECT_EQ(floatOf(main, "Editing"), 1.0f);  // read before the entry closed

    // Back up to the button and open the options dialog over the menu.
    press(KEY_UP);
    press(KEY_UP);
    EXPECT_EQ(focusOf(main), "Play");
    press(KEY_ESCAPE);
    const int options = manager->findDialog("EndToEnd/options.txt");
    ASSERT_NE(options, 0);
    EXPECT_TRUE(manager->isDialogShown(options));
    EXPECT_EQ(commandCount("pause\n"), 1);
    EXPECT_EQ(manager->renderFrame(), 1);
    EXPECT_EQ(manager->processKey(KEY_DOWN, true), GUI_PROCESS_BLOCK);
    EXPECT_EQ(focusOf(main), "Play");  // the menu behind gets nothing

    // The options dialog writes into the menu, then brings the menu back to the front.
    press(KEY_ENTER);
    EXPECT_EQ(variable(main, "Log"), "yes");
    press(KEY_RIGHT);
    EXPECT_EQ(manager->findDialog("EndToEnd/main.txt"), main);  // UNIQUE: the same dialog
    press(KEY_ESCAPE);                                  // the menu reopens the options dialog
    EXPECT_EQ(manager->findDialog("EndToEnd/options.txt"), options);
    press(KEY_ESCAPE);                                  // which closes itself
    EXPECT_FALSE(manager->isDialogShown(options));
    EXPECT_EQ(consoleCount("GUI_PRINTF [options_closed]"), 1);
    EXPECT_EQ(commandCount("pause\n"), 2);
    EXPECT_EQ(manager->renderFrame(), 0);

    // Over to the second screen and through its user-defined action.
    press(KEY_RIGHT);
    EXPECT_EQ(gui->getCurrentScreenIndex(), 1);
    EXPECT_EQ(focusOf(main), "Back");
    press(KEY_ENTER);
    ASSERT_EQ(gSounds.size(), 1u);
    EXPECT_EQ(gSounds[0], "click.wav");
    EXPECT_EQ(commandCount("echo hello\n"), 1);
    gui->getElement("Mirror")->getScreenRect(&left, &top, &right, &bottom);
    EXPECT_FLOAT_EQ(left, 10.0f);
    EXPECT_FLOAT_EQ(bottom, 60.0f);
    EXPECT_EQ(gui->getCurrentScreenIndex(), 0);
    EXPECT_EQ(focusOf(main), "Play");
    frame();

    // Hiding the menu runs its ON_CLOSE once.
    manager->showDialog(main, false);
    EXPECT_EQ(consoleCount("GUI_PRINTF [main_closed]"), 1);
    EXPECT_EQ(engine.outstandingFiles(), 0);
}

}  // namespace
