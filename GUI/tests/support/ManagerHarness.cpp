/*
 * Drives the dialog manager from outside: setup fills the engine's services table, starts the
 * engine and takes the manager from it, and the helpers then open scripts, send input and read
 * back results. The helpers use `manager` unchecked, so they need a SetUp that passed its
 * assertions.
 */
#include "ManagerHarness.h"

#include "GUI/Core/GUI.h"
#include "GUI/Manager/GUIDialog.h"
#include "Interfaces/GUIDialogAPI.h"

void ManagerHarness::SetUp() {
    renderer.install(engine.table());
    engine.table().renderFeatures = &display;
    // Each test starts as a freshly loaded library would: the first fading switch fades.
    GUI::resetFadeSwitch();
    ASSERT_TRUE(engine.start());
    manager = engine.manager();
    ASSERT_NE(manager, nullptr);
}

void ManagerHarness::TearDown() {
    engine.stop();
    manager = nullptr;
}

void ManagerHarness::addScript(const std::string& path, const std::string& text) {
    std::string crlf;
    for (char c : text) {
        // "a\nb" is stored as "a\r\nb"; the text must hold bare "\n", since "\r\n" would become
        // "\r\r\n".
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    engine.addFile(path, crlf);
}

int ManagerHarness::openShown(const std::string& path) {
    const int id = manager->openDialog(path.c_str());
    manager->showDialog(id, true);
    return id;
}

GUI* ManagerHarness::guiOf(int id) {
    GUIDialogAPI* dialog = manager->lockDialog(id);
    // A null dialog was not locked, so it returns before the unlock.
    if (!dialog) return nullptr;
    GUI* gui = static_cast<GUIDialog*>(dialog)->getGUI();
    manager->unlockDialog(dialog);
    return gui;
}

std::string ManagerHarness::variable(int id, const char* name) {
    const char* value = manager->getDialogVariable(id, name);
    // A std::string cannot be built from null, and the marker keeps a missing value apart from an
    // empty one.
    return value ? value : "<null>";
}

void ManagerHarness::press(int key) {
    manager->processKey(key, true);
    manager->processKey(key, false);
}

void ManagerHarness::click(int x, int y) {
    // The move comes first so that the press already happens at (x, y).
    manager->setMousePosition(x, y);
    manager->processKey(KEY_MOUSE1, true);
    manager->processKey(KEY_MOUSE1, false);
}

int ManagerHarness::consoleCount(const std::string& part) const {
    return static_cast<int>(engine.consoleLinesWith(part).size());
}

int ManagerHarness::commandCount(const std::string& text) const {
    int count = 0;
    for (const std::string& command : engine.commands()) count += command == text ? 1 : 0;
    return count;
}
