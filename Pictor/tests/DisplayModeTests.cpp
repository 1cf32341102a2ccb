#include <gtest/gtest.h>

#include "Pictor/DisplayMode.h"

namespace {

DisplayCapabilities desktop1024() {
    DisplayCapabilities capabilities;
    capabilities.desktopWidth = 1024;
    capabilities.desktopHeight = 768;
    capabilities.refreshRates[0] = 60;
    capabilities.refreshRateCount = 1;
    return capabilities;
}

DisplayMode mode(unsigned width, unsigned height, unsigned depth, unsigned refresh,
                 unsigned multisample, bool fullscreen) {
    DisplayMode m;
    m.width = width;
    m.height = height;
    m.depth = depth;
    m.refreshRate = refresh;
    m.multisampleCount = multisample;
    m.fullscreen = fullscreen;
    return m;
}

TEST(DisplayMode, OffersOnlyWhatTheDisplayCanGive) {
    struct Case {
        DisplayMode mode;
        bool available;
    } cases[] = {
        {mode(1024, 768, 32, 0, 0, false), true},
        {mode(640, 480, 16, 0, 0, true), true},    // the launcher's last fallback
        {mode(800, 600, 24, 60, 0, false), true},  // a listed refresh rate
        {mode(1280, 1024, 32, 0, 0, false), false},  // window larger than the desktop
        {mode(1280, 1024, 32, 0, 0, true), false},   // fullscreen only scales down
        {mode(1024, 768, 32, 0, 4, false), false},   // no multisampling
        {mode(1024, 768, 32, 75, 0, false), false},  // refresh rate not listed
        {mode(1024, 768, 8, 0, 0, false), false},    // palette modes are gone
        {mode(0, 0, 32, 0, 0, false), false},
    };
    for (const Case& c : cases) {
        const char* reason = nullptr;
        EXPECT_EQ(c.available, isModeAvailable(c.mode, desktop1024(), &reason))
            << c.mode.width << "x" << c.mode.height << "x" << c.mode.depth << "@" << c.mode.refreshRate
            << " ms " << c.mode.multisampleCount;
        EXPECT_EQ(c.available, reason == nullptr);
    }
}

// A display switched for fullscreen (Direct3D 9): fullscreen only in a listed mode, at its
// depth and, when one is asked for, a listed refresh rate; windowed as before.
TEST(DisplayMode, SwitchedFullscreenOnlyInAListedMode) {
    DisplayCapabilities capabilities = desktop1024();
    capabilities.exclusiveFullscreen = true;
    capabilities.refreshRates[1] = 85;
    capabilities.refreshRateCount = 2;
    for (ListedDisplayMode listed : {ListedDisplayMode{1024, 768, 32, 60}, ListedDisplayMode{800, 600, 32, 60},
                                     ListedDisplayMode{800, 600, 32, 85}, ListedDisplayMode{640, 480, 16, 0}})
        capabilities.modes.push_back(listed);
    struct Case {
        DisplayMode mode;
        const char* reason;  // null: available
    } cases[] = {
        {mode(800, 600, 32, 0, 0, true), nullptr},
        {mode(800, 600, 24, 85, 0, true), nullptr},  // 24 bits are drawn at 32
        {mode(640, 480, 16, 0, 0, true), nullptr},
        {mode(640, 480, 32, 0, 0, true), "not a mode the display offers"},  // listed at 16 bits only
        {mode(720, 400, 32, 0, 0, true), "not a mode the display offers"},  // fits the desktop, not listed
        {mode(1280, 1024, 32, 0, 0, true), "not a mode the display offers"},
        {mode(800, 600, 32, 75, 0, true), "refresh rate not offered by the display"},
        {mode(800, 600, 32, 0, 2, true), "multisampling not available"},
        {mode(720, 400, 32, 0, 0, false), nullptr},  // windowed: any size the desktop holds
        {mode(800, 600, 32, 75, 0, false), "refresh rate not offered by the display"},
    };
    for (const Case& c : cases) {
        const char* reason = nullptr;
        EXPECT_EQ(c.reason == nullptr, isModeAvailable(c.mode, capabilities, &reason))
            << c.mode.width << "x" << c.mode.height << "x" << c.mode.depth << "@" << c.mode.refreshRate
            << (c.mode.fullscreen ? " fullscreen" : " windowed");
        EXPECT_STREQ(c.reason, reason);
    }
}

}  // namespace
