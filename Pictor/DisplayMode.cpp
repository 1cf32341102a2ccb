#include "Pictor/DisplayMode.h"

namespace {

bool refreshRateListed(unsigned hertz, const DisplayCapabilities& capabilities) {
    for (int i = 0; i < capabilities.refreshRateCount; ++i)
        if (capabilities.refreshRates[i] == hertz)
            return true;
    return false;
}

// For a switched display: the mode's size at its depth (24 bits is drawn as 32), and its refresh
// rate when one is asked for.
const char* whyNotListed(const DisplayMode& mode, const DisplayCapabilities& capabilities) {
    unsigned depth = mode.depth == 16 ? 16 : 32;
    bool sizeListed = false;
    for (const ListedDisplayMode& listed : capabilities.modes) {
        if (listed.width != mode.width || listed.height != mode.height || listed.depth != depth)
            continue;
        sizeListed = true;
        if (mode.refreshRate == 0 || listed.refreshRate == mode.refreshRate)
            return nullptr;
    }
    return sizeListed ? "refresh rate not offered by the display" : "not a mode the display offers";
}

}  // namespace

bool isModeAvailable(const DisplayMode& mode, const DisplayCapabilities& capabilities,
                     const char** reason) {
    const char* why = nullptr;
    bool switched = mode.fullscreen && capabilities.exclusiveFullscreen;
    if (mode.width < 320 || mode.height < 200)
        why = "smaller than 320 x 200";
    // Windowed, the window must fit on the desktop; fullscreen over the desktop only scales down.
    else if (!switched && (mode.width > capabilities.desktopWidth || mode.height > capabilities.desktopHeight))
        why = "larger than the desktop";
    else if (mode.depth != 16 && mode.depth != 24 && mode.depth != 32)
        why = "colour depth not 16, 24 or 32 bits";
    // The 2D renderer draws without multisampled buffers.
    else if (mode.multisampleCount != 0)
        why = "multisampling not available";
    else if (switched)
        why = whyNotListed(mode, capabilities);
    else if (mode.refreshRate != 0 && !refreshRateListed(mode.refreshRate, capabilities))
        why = "refresh rate not offered by the display";
    if (reason != nullptr)
        *reason = why;
    return why == nullptr;
}
