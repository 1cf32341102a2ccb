#pragma once
// One display mode as the renderer's settings objects carry it, and the rule that says whether a
// display can give it.
#include <vector>

struct DisplayMode {
    unsigned width = 0;
    unsigned height = 0;
    unsigned refreshRate = 0;  // Hz, 0 = the display's own
    unsigned depth = 32;       // bits per pixel
    unsigned zBits = 0;
    unsigned stencilBits = 0;
    unsigned multisampleCount = 0;
    bool vsync = true;
    bool fullscreen = false;
};

// A mode the display lists: what it can be switched to.
struct ListedDisplayMode {
    unsigned width = 0;
    unsigned height = 0;
    unsigned depth = 32;       // 16 or 32 bits per pixel
    unsigned refreshRate = 0;  // Hz, 0 when the display does not say
};

// What the display can give: the desktop, the refresh rates of its listed modes and, where the
// display is switched for fullscreen, the listed modes themselves.
struct DisplayCapabilities {
    unsigned desktopWidth = 0;
    unsigned desktopHeight = 0;
    unsigned refreshRates[16] = {};  // the first 16 distinct rates are enough to match against
    int refreshRateCount = 0;
    // How fullscreen is made. False: a borderless window over the desktop with the mode's
    // picture scaled into it, so any mode up to the desktop's size. True: the display itself is
    // switched to the mode, so only a listed one (`modes`) of the same size and depth, at a
    // listed refresh rate for it when one is asked for.
    bool exclusiveFullscreen = false;
    std::vector<ListedDisplayMode> modes;
};

// Whether the renderer can open `mode` on a display with `capabilities`. On refusal, `reason`
// (when given) names what the display cannot do, for the launcher's failure line.
bool isModeAvailable(const DisplayMode& mode, const DisplayCapabilities& capabilities,
                     const char** reason);
