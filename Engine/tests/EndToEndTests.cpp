// The whole front end, end to end: the real Marlin with the real engine, GUI, renderer and
// audio libraries and the demo data, driven by "+" console commands. Window pixels are the
// GUI's 640 x 480 space times 1.6 (the default 1024 x 768 display).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "MarlinRun.h"

namespace {

const char* const REFERENCE_MAIN_MENU = "reference/main_menu.png";

// The number a console line `"NAME" is "VALUE"` gave, or NaN.
double printedValue(const MarlinRun& run, const std::string& name) {
    std::string key = "\"" + name + "\" is \"";
    size_t at = run.output.rfind(key);
    if (at == std::string::npos)
        return std::nan("");
    return std::atof(run.output.c_str() + at + key.size());
}

const std::vector<std::string> SKIP_INTRO = {"keydown 13", "wait 60"};
// Options lies at GUI (48, 256)-(272, 284): its centre in window pixels.
const std::vector<std::string> CLICK_OPTIONS = {"mousemove 256 432", "wait 2", "click", "wait 10"};

std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(EndToEnd, MainMenuLooksLikeTheReference) {
    MarlinRun run = MarlinRun::start(join({SKIP_INTRO, {"screenshot main_menu", "quit"}}));
    ASSERT_EQ(0, run.exitCode) << run.output;
    Screenshot shot, reference;
    ASSERT_TRUE(shot.load(run.screenshot("main_menu"))) << run.output;
    if (std::getenv("MARLIN_UPDATE_REFERENCES") != nullptr) {
        std::ifstream from(run.screenshot("main_menu"), std::ios::binary);
        std::ofstream to(REFERENCE_MAIN_MENU, std::ios::binary);
        to << from.rdbuf();
        GTEST_SKIP() << "reference image written";
    }
    ASSERT_TRUE(reference.load(REFERENCE_MAIN_MENU));
    ASSERT_EQ(reference.width, shot.width);
    ASSERT_EQ(reference.height, shot.height);
    // Small differences (filtering, rounding in another SDL version, the Direct3D 9 renderer
    // against the SDL one) are tolerated; a menu item, a caption or the backdrop out of place
    // is not.
    size_t differing = 0;
    double total = 0;
    for (size_t i = 0; i < shot.rgba.size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            int d = std::abs((int)shot.rgba[i + c] - (int)reference.rgba[i + c]);
            worst = d > worst ? d : worst;
            total += d;
        }
        if (worst > 48)
            ++differing;
    }
    size_t pixels = shot.rgba.size() / 4;
    std::printf("main menu against the reference: %.3f%% of the pixels differ by more than 48 in a channel, "
                "mean difference %.3f per channel\n",
                100.0 * differing / pixels, total / (pixels * 3.0));
    EXPECT_LT(differing, pixels / 200) << "pixels that differ clearly from " << REFERENCE_MAIN_MENU;
    EXPECT_LT(total / (pixels * 3.0), 4.0) << "mean difference per channel";
    run.removeFolder();
}

TEST(EndToEnd, ArrowKeysMoveTheFocusDownTheMenu) {
    MarlinRun run = MarlinRun::start(
        join({SKIP_INTRO, {"screenshot before", "keydown 129", "keyup 129", "wait 3", "screenshot after", "quit"}}));
    ASSERT_EQ(0, run.exitCode) << run.output;
    Screenshot before, after;
    ASSERT_TRUE(before.load(run.screenshot("before")));
    ASSERT_TRUE(after.load(run.screenshot("after")));
    // The highlight bar lies behind the focused item: New Game, then Multiplayer.
    auto newGame = [](const Screenshot& i) { return i.brightness(96, 296, 416, 338); };
    auto multiplayer = [](const Screenshot& i) { return i.brightness(96, 354, 416, 396); };
    EXPECT_GT(newGame(before), multiplayer(before) + 15);
    EXPECT_GT(multiplayer(after), newGame(after) + 15);
    run.removeFolder();
}

TEST(EndToEnd, ClickingOptionsOpensTheOptionsDialog) {
    MarlinRun run = MarlinRun::start(join({SKIP_INTRO, {"screenshot main"}, CLICK_OPTIONS, {"screenshot options", "quit"}}));
    ASSERT_EQ(0, run.exitCode) << run.output;
    EXPECT_TRUE(run.printed("GUI Config file[gui/Scripts/Dialogs/dlg_options.txt]")) << run.output;
    Screenshot main, options;
    ASSERT_TRUE(main.load(run.screenshot("main")));
    ASSERT_TRUE(options.load(run.screenshot("options")));
    // The dialog veils the menu behind it: the sunlit sea darkens.
    EXPECT_LT(options.brightness(760, 480, 1000, 700), main.brightness(760, 480, 1000, 700) * 0.6);
    run.removeFolder();
}

TEST(EndToEnd, DraggingTheEffectsSliderSetsTheVolume) {
    // Options, Down to Audio, Enter; then press on the slider row and drag to the track's
    // middle: GUI x 366.9 lies halfway between 300 and 434 (the track less the knob).
    MarlinRun run = MarlinRun::start(join({SKIP_INTRO, CLICK_OPTIONS,
                                           {"keydown 129", "keyup 129", "keydown 13", "keyup 13", "wait 10",
                                            "mousemove 512 304", "wait 2", "keydown 241", "wait 3",
                                            "mousemove 587 304", "wait 5", "keyup 241", "wait 3", "s_volume",
                                            "quit"}}));
    ASSERT_EQ(0, run.exitCode) << run.output;
    double volume = printedValue(run, "s_volume");
    EXPECT_NEAR(0.5, volume, 0.02) << run.output;
    run.removeFolder();
}

TEST(EndToEnd, TypingANameSetsThePlayerName) {
    MarlinRun run = MarlinRun::start(join({SKIP_INTRO, CLICK_OPTIONS,
                                           {"keydown 129", "keydown 129", "keydown 13", "wait 10", "keydown 13",
                                            "wait 2", "keydown 127", "keydown 127", "keydown 127", "keydown 127",
                                            "keydown 127", "keydown 127", "keydown 97", "keydown 100",
                                            "keydown 97", "wait 2", "keydown 13", "wait 3", "name", "quit"}}));
    ASSERT_EQ(0, run.exitCode) << run.output;
    EXPECT_TRUE(run.printed("\"name\" is \"ada\"")) << run.output;
    run.removeFolder();
}

TEST(EndToEnd, QuitEndsTheProgramAndStoresTheModeTheRendererReported) {
    struct Case {
        const char* options;
        const char* width;  // DisplayWidth as the registry store writes it
        const char* height;
        const char* multisample;
    } cases[] = {
        {"-width 800 -height 600", "dword:00000320", "dword:00000258", "dword:00000000"},
        // Multisampling is refused, so the launcher drops it and keeps the size.
        {"-aa 4", "dword:00000400", "dword:00000300", "dword:00000000"},
        // Larger than the display: the launcher falls back to 640 x 480.
        {"-width 2048 -height 1536", "dword:00000280", "dword:000001e0", "dword:00000000"},
    };
    for (const Case& c : cases) {
        MarlinRun run = MarlinRun::start({"wait 5", "quit"}, c.options);
        EXPECT_EQ(0, run.exitCode) << c.options << "\n" << run.output;
        std::string registry = run.registryText();
        EXPECT_NE(std::string::npos, registry.find(std::string("DisplayWidth=") + c.width)) << c.options << "\n" << registry;
        EXPECT_NE(std::string::npos, registry.find(std::string("DisplayHeight=") + c.height)) << c.options;
        EXPECT_NE(std::string::npos, registry.find(std::string("DisplayMultisampleCount=") + c.multisample))
            << c.options;
        run.removeFolder();
    }
}

TEST(EndToEnd, MenuMusicReachesTheSoundDevice) {
    MarlinRun run = MarlinRun::start(join({SKIP_INTRO, {"wait 150", "quit"}}));
    ASSERT_EQ(0, run.exitCode) << run.output;
    std::ifstream file(run.folder + "/audio.raw", std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 44100u) << "the disk audio driver wrote almost nothing\n" << run.output;
    // 16-bit stereo samples: the music's chords are far above the dither of silence.
    double sum = 0;
    int peak = 0;
    size_t samples = bytes.size() / 2;
    for (size_t i = 0; i < samples; ++i) {
        int16_t sample;
        std::memcpy(&sample, &bytes[i * 2], 2);
        sum += (double)sample * sample;
        peak = std::abs((int)sample) > peak ? std::abs((int)sample) : peak;
    }
    EXPECT_GT(peak, 2000);
    EXPECT_GT(std::sqrt(sum / samples), 200.0);
    run.removeFolder();
}

}  // namespace
