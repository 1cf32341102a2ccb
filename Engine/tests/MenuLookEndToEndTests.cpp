// How the demo's menus look to a player, end to end: the Audio options' focus and sliders and
// the quit dialog's text, read off the real program's screenshots. Window pixels are the GUI's
// 640 x 480 space times 1.6 (the default 1024 x 768 display).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "MarlinRun.h"

namespace {

const std::vector<std::string> SKIP_INTRO = {"keydown 13", "wait 60"};
// From the main menu: Options (clicked), then Down to Audio and Enter.
const std::vector<std::string> OPEN_AUDIO = {"mousemove 256 432", "wait 2", "click", "wait 10", "keydown 129",
                                             "keyup 129", "keydown 13", "keyup 13", "wait 10"};

std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// How gold a rectangle is: the focus colour is gold, the normal text pale steel on a blue panel.
double goldness(const Screenshot& shot, int left, int top, int right, int bottom) {
    return shot.mean(0, left, top, right, bottom) - shot.mean(2, left, top, right, bottom);
}

TEST(EndToEnd, TheAudioOptionsShowWhichSliderHasTheFocus) {
    MarlinRun run = MarlinRun::start(join({SKIP_INTRO, OPEN_AUDIO,
                                           {"screenshot effects", "keydown 129", "keyup 129", "wait 3",
                                            "screenshot music", "keydown 129", "keyup 129", "wait 3",
                                            "screenshot back", "quit"}}));
    ASSERT_EQ(0, run.exitCode) << run.output;
    // The labels: Effects at GUI (190, 176)-(290, 204), Music 40 units lower.
    auto effects = [](const Screenshot& shot) { return goldness(shot, 304, 282, 464, 326); };
    auto music = [](const Screenshot& shot) { return goldness(shot, 304, 346, 464, 390); };
    struct Case {
        const char* shot;
        int gold;  // 0 Effects, 1 Music, -1 neither
    } cases[] = {{"effects", 0}, {"music", 1}, {"back", -1}};
    std::vector<double> idle;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        Screenshot shot;
        ASSERT_TRUE(shot.load(run.screenshot(c.shot))) << run.output;
        if (c.gold == 0) {
            EXPECT_GT(effects(shot), music(shot) + 8) << "Effects has the focus";
        } else if (c.gold == 1) {
            EXPECT_GT(music(shot), effects(shot) + 8) << "Music has the focus";
        } else {
            EXPECT_LT(std::fabs(music(shot) - effects(shot)), 3) << "Back has the focus: neither label is gold";
        }
    }
    run.removeFolder();
}

// A track or knob pixel stands out from the panel beside the track in the same row (at GUI x
// 294, between the label and the track), which shades from top to bottom only.
struct Extent {
    int top = -1, bottom = -1;  // rows, bottom excluded; -1 when nothing stands out
    int height() const { return top < 0 ? 0 : bottom - top; }
    double middle() const { return (top + bottom) / 2.0; }
};
Extent columnExtent(const Screenshot& shot, int x, int top, int bottom) {
    Extent extent;
    for (int y = top; y < bottom; ++y)
        if (std::fabs(shot.brightness(x, y, x + 1, y + 1) - shot.brightness(470, y, 471, y + 1)) > 20) {
            if (extent.top < 0)
                extent.top = y;
            extent.bottom = y + 1;
        }
    return extent;
}

TEST(EndToEnd, TheSliderTracksShowWholeAndCentredOnTheirKnobs) {
    MarlinRun run = MarlinRun::start(join({SKIP_INTRO, OPEN_AUDIO, {"screenshot audio", "quit"}}));
    ASSERT_EQ(0, run.exitCode) << run.output;
    Screenshot shot;
    ASSERT_TRUE(shot.load(run.screenshot("audio"))) << run.output;
    // The rows of the two sliders: Effects around GUI y 190, Music around 230.
    struct Row {
        const char* name;
        int top, bottom;  // window rows
    } rows[] = {{"effects", 270, 340}, {"music", 334, 404}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The knob is the tallest thing on the track (GUI x 300 to 450).
        int knobX = -1;
        Extent knob;
        for (int x = 480; x < 720; ++x) {
            Extent here = columnExtent(shot, x, row.top, row.bottom);
            if (here.height() > knob.height()) {
                knob = here;
                knobX = x;
            }
        }
        ASSERT_GT(knob.height(), 20) << "a knob on the track";
        // The track measured well away from the knob.
        Extent track = columnExtent(shot, knobX > 600 ? 520 : 690, row.top, row.bottom);
        EXPECT_GE(track.height(), knob.height() / 2) << "the track's whole bar shows, not its top alone";
        EXPECT_NEAR(knob.middle(), track.middle(), 2.0) << "the knob sits on the track's middle";
    }
    run.removeFolder();
}


// Pixels of the warning's pale text on its line, GUI (170, 220)-(470, 244); the heading above
// it is gold, with far less blue.
int warningPixels(const Screenshot& shot) {
    int count = 0;
    for (int y = 352; y < 390; ++y)
        for (int x = 272; x < 752; ++x)
            count += shot.mean(2, x, y, x + 1, y + 1) > 190 ? 1 : 0;
    return count;
}

TEST(EndToEnd, TheQuitDialogWarnsOfLostProgressOnlyFromAGame) {
    // Up from New Game reaches Quit in the main menu and in the game's menu alike.
    const std::vector<std::string> askQuit = {"keydown 128", "keyup 128", "keydown 13", "keyup 13", "wait 10"};
    struct Case {
        const char* name;
        std::vector<std::string> commands;
        const char* menu;  // the menu the dialog was opened from
        bool warns;
    } cases[] = {
        {"from the main menu", join({SKIP_INTRO, askQuit}), "Mainmenu/Halcyon.txt", false},
        {"from a game's menu",
         join({SKIP_INTRO, {"keydown 13", "keyup 13", "wait 60", "keydown 27", "keyup 27", "wait 10"}, askQuit}),
         "Escapemenu/menu.txt", true},
        // New Game closes the main menu; the network game then replaces the single-player one.
        {"from a network game's menu",
         join({SKIP_INTRO, {"keydown 13", "keyup 13", "wait 60", "newgame multiplayer server teamplay", "wait 10",
                            "keydown 27", "keyup 27", "wait 10"},
               askQuit}),
         "Escapemenu/mpmenu.txt", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pointer goes to a corner first: under Wine it starts in the middle of the screen,
        // where it would hold the focus on the item below it and hide part of the warning.
        MarlinRun run = MarlinRun::start(join({{"mousemove 1016 8"}, c.commands, {"screenshot quit", "listGuis", "quit"}}));
        ASSERT_EQ(0, run.exitCode) << run.output;
        ASSERT_TRUE(run.printed("gui/Scripts/Dialogs/dlg_quit.txt")) << "the quit dialog opened\n" << run.output;
        EXPECT_NE(std::string::npos, run.listedLine(c.menu).find(" shown "))
            << "opened from " << c.menu << "\n" << run.output;
        Screenshot shot;
        ASSERT_TRUE(shot.load(run.screenshot("quit"))) << run.output;
        std::printf("%s: %d pale pixels on the warning's line\n", c.name, warningPixels(shot));
        if (c.warns) {
            EXPECT_GT(warningPixels(shot), 300) << "Unsaved progress will be lost.";
        } else {
            EXPECT_EQ(0, warningPixels(shot)) << "no warning: nothing to lose";
        }
        run.removeFolder();
    }
}

}  // namespace
