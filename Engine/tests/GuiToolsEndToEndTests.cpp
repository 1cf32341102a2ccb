// The tools for menu authors in the real program: a menu script edited while Marlin runs is
// reloaded in its place on the dialog stack; listGuis, testGUI and the gui_debug view.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "MarlinRun.h"

namespace {

const char* const MAIN_MENU = "gui/Scripts/Mainmenu/Halcyon.txt";

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The last line the run printed that ends with `end`, or "".
std::string lastLineEndingWith(const MarlinRun& run, const std::string& end) {
    std::istringstream lines(run.output);
    std::string line, found;
    while (std::getline(lines, line))
        if (line.size() >= end.size() && line.compare(line.size() - end.size(), end.size(), end) == 0)
            found = line;
    return found;
}

bool waitForFile(const std::string& path, int seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (access(path.c_str(), F_OK) == 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// A folder of its own with a copy of the committed data, which the test may edit.
struct DataCopy {
    std::string folder;
    DataCopy() {
        char pattern[] = "/tmp/marlin_guitools_XXXXXX";
        folder = mkdtemp(pattern);
        std::system(("cp -r '" MARLIN_SOURCE_DATA "' '" + folder + "/data' && mkdir '" + folder + "/shots'").c_str());
    }
    ~DataCopy() { std::system(("rm -rf '" + folder + "'").c_str()); }
    std::string data(const std::string& path) const { return folder + "/data/" + path; }
    std::string shot(const std::string& name) const { return folder + "/shots/" + name + ".png"; }
    std::string options() const { return "-data '" + folder + "/data' -screenshots '" + folder + "/shots'"; }
};

// A red square at GUI (520, 40)-(620, 100) on the main menu's first screen: window pixels
// (832, 64)-(992, 160) at the default 1024 x 768.
const char* const PROBE =
    "  GUI_GENERIC\r\n    NAME probe\r\n    Z_PLANE 60\r\n    SCREEN_RECT_LTWH 520 40 100 60\r\n"
    "    MATERIAL_INFO MATERIAL gui/alpha COLOR 255 0 0 255 END\r\n  END\r\n";
const int PROBE_LEFT = 840, PROBE_TOP = 72, PROBE_RIGHT = 984, PROBE_BOTTOM = 152;

TEST(GuiToolsEndToEnd, AMenuEditedBehindAnotherIsReloadedInItsPlace) {
    DataCopy copy;
    std::string script = readFile(copy.data(MAIN_MENU));
    size_t firstGeneric = script.find("  GUI_GENERIC\r\n    NAME mm_newgame");
    ASSERT_NE(std::string::npos, firstGeneric);
    // The run waits at a gate until the test has edited the script: the gate runs itself
    // again every frame until the test replaces it.
    writeFile(copy.data("gate.cfg"), "wait 1\nexec gate\n");

    std::thread editor([&]() {
        waitForFile(copy.shot("before"), 120);  // on a time-out the run goes on and the checks fail
        writeFile(copy.data(MAIN_MENU), script.substr(0, firstGeneric) + PROBE + script.substr(firstGeneric));
        writeFile(copy.data("gate.new"), "echo gate open\n");
        std::rename(copy.data("gate.new").c_str(), copy.data("gate.cfg").c_str());
    });
    // The options dialog stands in front of the main menu; the menu behind it is edited. One
    // look at the files a second: 70 frames of 16 ms hold at least one.
    MarlinRun run = MarlinRun::start({"keydown 13", "wait 60", "mousemove 256 432", "wait 2", "click", "wait 10",
                                      "screenshot before", "exec gate", "wait 70", "screenshot stacked", "listGuis",
                                      "keydown 27", "wait 10", "screenshot after", "quit"},
                                     copy.options());
    editor.join();
    ASSERT_EQ(0, run.exitCode) << run.output;
    ASSERT_TRUE(run.printed("gate open")) << run.output;

    EXPECT_TRUE(run.printed(std::string("Reloaded ") + MAIN_MENU + " (" + MAIN_MENU + " changed): dialog 2 (shown)"))
        << run.output;
    EXPECT_FALSE(run.printed("Reloaded gui/Scripts/Dialogs/dlg_options.txt")) << run.output;
    // The options dialog is still the front one, the reloaded menu right behind it, under its id.
    EXPECT_NE(std::string::npos, lastLineEndingWith(run, "gui/Scripts/Dialogs/dlg_options.txt").find(" shown 1 "))
        << run.output;
    EXPECT_EQ(0u, lastLineEndingWith(run, MAIN_MENU).find("   2  shown 2 ")) << run.output;

    Screenshot before, stacked, after;
    ASSERT_TRUE(before.load(copy.shot("before"))) << run.output;
    ASSERT_TRUE(stacked.load(copy.shot("stacked"))) << run.output;
    ASSERT_TRUE(after.load(copy.shot("after"))) << run.output;
    // In front, the options dialog looks as it did; the probe shows once it is closed.
    EXPECT_LT(stacked.differing(before, 0, 0, before.width, before.height), 0.01);
    auto red = [](const Screenshot& s) { return s.mean(0, PROBE_LEFT, PROBE_TOP, PROBE_RIGHT, PROBE_BOTTOM); };
    auto green = [](const Screenshot& s) { return s.mean(1, PROBE_LEFT, PROBE_TOP, PROBE_RIGHT, PROBE_BOTTOM); };
    EXPECT_LT(red(stacked) - green(stacked), 100);
    EXPECT_GT(red(after), 230);
    EXPECT_LT(green(after), 30);
    run.removeFolder();
}

TEST(GuiToolsEndToEnd, ListGuisTestGUIAndTheDebugView) {
    // The quit dialog over the main menu, the pointer on its heading (GUI 200, 200).
    MarlinRun run = MarlinRun::start({"keydown 13", "wait 60", "listGuis", "testGUI gui/Scripts/Dialogs/dlg_quit.txt",
                                      "mousemove 320 320", "wait 10", "listGuis", "screenshot plain", "set gui_debug 1",
                                      "wait 1", "screenshot debug", "testGUI gui/Scripts/none.txt", "testGUI", "quit"});
    ASSERT_EQ(0, run.exitCode) << run.output;
    EXPECT_TRUE(run.printed("   1  hidden  BLOCK_INPUT ")) << run.output;
    EXPECT_TRUE(run.printed("   2  shown 1 USE_CURSOR BLOCK_INPUT UNIQUE ")) << run.output;
    EXPECT_TRUE(run.printed("2 dialogs, 1 shown")) << run.output;
    EXPECT_TRUE(run.printed("gui/Scripts/Dialogs/dlg_quit.txt is dialog 3\n")) << run.output;
    EXPECT_TRUE(run.printed("   2  shown 2 USE_CURSOR BLOCK_INPUT UNIQUE ")) << run.output;
    EXPECT_TRUE(run.printed("   3  shown 1 USE_CURSOR BLOCK_FRAME UNIQUE DYNAMIC ")) << run.output;
    EXPECT_TRUE(run.printed("No menu script gui/Scripts/none.txt\n")) << run.output;
    EXPECT_TRUE(run.printed("usage: testGUI PATH\n")) << run.output;

    Screenshot plain, debug;
    ASSERT_TRUE(plain.load(run.screenshot("plain"))) << run.output;
    ASSERT_TRUE(debug.load(run.screenshot("debug"))) << run.output;
    // q_no has the focus: a gold border on its left edge, GUI x 324 (window 518.4 to 521.6).
    EXPECT_GT(debug.mean(0, 519, 440, 521, 460), 230);
    EXPECT_LT(debug.mean(2, 519, 440, 521, 460), 40);
    EXPECT_LT(plain.mean(0, 519, 440, 521, 460), 200);
    // q_yes is neither: a thin cyan border, GUI x 206 (window 329.6 to 331.2).
    EXPECT_GT(debug.mean(2, 330, 440, 331, 460), 200);
    EXPECT_LT(debug.mean(0, 330, 440, 331, 460), 40);
    // q_heading is under the pointer: filled green (GUI 185-200, 205-213, away from its text).
    auto gain = [&](int channel) { return debug.mean(channel, 296, 328, 320, 341) - plain.mean(channel, 296, 328, 320, 341); };
    EXPECT_GT(gain(1), 20);
    EXPECT_GT(gain(1), gain(0) + 15);
    EXPECT_GT(gain(1), gain(2) + 15);
    // Away from every rectangle and label, nothing changes.
    EXPECT_LT(debug.differing(plain, 0, 600, debug.width, debug.height), 0.001);
    run.removeFolder();
}

}  // namespace
