#include "Pictor/DisplayMode.h"

bool isModeAvailable(const DisplayMode& mode, const DisplayCapabilities& capabilities,
                     const char** reason) {
    const char* why = nullptr;
    if (mode.width < 320 || mode.height < 200)
        why = "smaller than 320 x 200";
    // Windowed, the window must fit on the desktop; fullscreen is a borderless desktop-sized
    // window scaled to the mode, which only scales down.
    else if (mode.width > capabilities.desktopWidth || mode.height > capabilities.desktopHeight)
        why = "larger than the desktop";
    else if (mode.depth != 16 && mode.depth != 24 && mode.depth != 32)
        why = "colour depth not 16, 24 or 32 bits";
    // The 2D renderer draws without multisampled buffers.
    else if (mode.multisampleCount != 0)
        why = "multisampling not available";
    else if (mode.refreshRate != 0) {
        why = "refresh rate not offered by the display";
        for (int i = 0; i < capabilities.refreshRateCount; ++i)
            if (capabilities.refreshRates[i] == mode.refreshRate)
                why = nullptr;
    }
    if (reason != nullptr)
        *reason = why;
    return why == nullptr;
}
