#pragma once
// One display mode as the renderer's settings objects carry it.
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

// What the display can give: the desktop and the refresh rates of its listed modes.
struct DisplayCapabilities {
    unsigned desktopWidth = 0;
    unsigned desktopHeight = 0;
    unsigned refreshRates[16] = {};  // the first 16 distinct rates are enough to match against
    int refreshRateCount = 0;
};

// Whether the renderer can open `mode` on a display with `capabilities`. On refusal, `reason`
// (when given) names what the display cannot do, for the launcher's failure line.
bool isModeAvailable(const DisplayMode& mode, const DisplayCapabilities& capabilities,
                     const char** reason);
