#pragma once
// A test fixture that runs the GUI library the way the launcher and the engine do: GUI_api and
// GUI_init with a FakeEngine's services (a RecordingRenderer drawing, a display of settable
// size), then the dialog manager through its GUIManagerAPI slots only.
//
// Scripts are given as text with "\n" line ends and stored with CR LF, as menu files are.
#include <gtest/gtest.h>

#include <string>

#include "FakeDisplaySettings.h"
#include "FakeEngine.h"
#include "Interfaces/GUIManagerAPI.h"
#include "RecordingRenderer.h"

class GUI;

// Launcher key numbers the manager maps.
enum TestKey {
    KEY_ENTER = 13,
    KEY_ESCAPE = 27,
    KEY_UP = 128,
    KEY_DOWN = 129,
    KEY_LEFT = 130,
    KEY_RIGHT = 131,
    KEY_PAGE_DOWN = 149,
    KEY_PAGE_UP = 150,
    KEY_WHEEL_DOWN = 239,
    KEY_WHEEL_UP = 240,
    KEY_MOUSE1 = 241,
    KEY_MOUSE2 = 242,
};

class ManagerHarness : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Stores a script under `path` with CR LF line ends.
    void addScript(const std::string& path, const std::string& text);
    // openDialog then showDialog(id, true); the id.
    int openShown(const std::string& path);
    // The GUI of a dialog (through lockDialog/unlockDialog); null for an unknown id.
    GUI* guiOf(int id);
    // getDialogVariable as a string ("<null>" when there is none).
    std::string variable(int id, const char* name);
    // A key press and its release.
    void press(int key);
    // A left click at window pixels (x, y): move, button down, button up.
    void click(int x, int y);
    // Console lines that contain `part`.
    int consoleCount(const std::string& part) const;
    // executeCommand texts equal to `text`.
    int commandCount(const std::string& text) const;

    RecordingRenderer renderer;
    FakeDisplaySettings display;
    FakeEngine engine;
    GUIManagerAPI* manager = nullptr;
};
