/*
 * Brings up the renderer and asks it for a display, easing the settings after each refusal.
 * openDisplay runs a pass of tryOpen, which creates three renderer objects in the launcher state
 * and walks down the modes through relaxOneStep. A failed pass is torn down before the next, so
 * the state ends with an open display and all three objects, or with none. The renderer library's
 * create functions have to be bound beforehand, since they are called without a check.
 */
#include "launcher/DisplayOpening.h"

#include "Interfaces/RenderPlatformInfo.h"
#include "Interfaces/RenderSettings.h"
#include "Interfaces/Renderer.h"
#include "Platform/Diagnostics.h"
#include "Platform/Strings.h"
#include "launcher/LauncherState.h"
#include "launcher/WindowCallbacks.h"

namespace {

struct Mode {
    bool fullscreen;
    int width;
    int height;
    int depth;
    int refreshRate;
    int multisampleCount;
    bool vsync;
};

// Each pointer is cleared after its release, so a partly built set is handled and a second call
// does nothing. The renderer goes last because the other two were created from it.
void releaseRenderObjects() {
    if (launcher.platformInfo) launcher.platformInfo->release();
    launcher.platformInfo = nullptr;
    if (launcher.renderFeatures) launcher.renderFeatures->release();
    launcher.renderFeatures = nullptr;
    if (launcher.renderer) launcher.renderer->release();
    launcher.renderer = nullptr;
}

void applyMode(RenderSettings* settings, const Mode& mode) {
    settings->setFullscreen(mode.fullscreen ? 1 : 0);
    settings->setVsync(mode.vsync ? 1 : 0);
    settings->setZBits(0);
    settings->setWidth(static_cast<unsigned>(mode.width));
    settings->setHeight(static_cast<unsigned>(mode.height));
    settings->setDepth(static_cast<unsigned>(mode.depth));
    settings->setRefreshRate(static_cast<unsigned>(mode.refreshRate));
    settings->setMultisampleCount(static_cast<unsigned>(mode.multisampleCount));
}

// Relaxes the first setting that can still give way, in this order; false when none can
// (16-bit fullscreen 640 × 480 with vsync, default refresh, no multisampling).
bool relaxOneStep(Mode* mode) {
    // One setting gives way per call, and one already at its fallback is skipped. Windowed 1024 ×
    // 768 × 32 with 4 samples, refresh 0 and no vsync loses its samples, then gains vsync, drops
    // to 640 × 480, goes fullscreen and falls to 16 bits; the sixth call returns false.
    if (mode->multisampleCount != 0) {
        mode->multisampleCount = 0;
    } else if (mode->refreshRate != 0) {
        mode->refreshRate = 0;
    } else if (!mode->vsync) {
        mode->vsync = true;
    } else if (mode->width != 640 || mode->height != 480) {
        mode->width = 640;
        mode->height = 480;
    } else if (!mode->fullscreen) {
        mode->fullscreen = true;
    } else if (mode->depth != 16) {
        mode->depth = 16;
    } else {
        return false;
    }
    return true;
}

void reportOpened(RenderSettings* settings) {
    char text[256];
    safe_snprintf(text, sizeof(text), "Resoloution is %dx%dx%d@%d (%d Z) (%d stencil) (%d multisamples)\n",
                  static_cast<int>(settings->getWidth()), static_cast<int>(settings->getHeight()),
                  static_cast<int>(settings->getDepth()), static_cast<int>(settings->getRefreshRate()),
                  static_cast<int>(settings->getZBits()), static_cast<int>(settings->getStencilBits()),
                  static_cast<int>(settings->getMultisampleCount()));
    outputDebugString(text);
}

void reportFailed(const Mode& mode) {
    char text[256];
    safe_snprintf(text, sizeof(text),
                  "Failed to openRender with %dx%dx%d@%d (%d Z) (%d stencil) (%d multisamples) (%s)\n",
                  mode.width, mode.height, mode.depth, mode.refreshRate, 24, 0, mode.multisampleCount,
                  mode.fullscreen ? "Fullscreen" : "Windowed");
    outputDebugString(text);
}

// One pass of steps 1 to 4: create the objects and try modes until one opens.
bool tryOpen(Mode mode) {
    // A failure from here on leaves whatever was created in the launcher state; openDisplay
    // releases it.
    launcher.renderer = launcher.CreateRender();
    launcher.renderFeatures = launcher.renderer ? launcher.CreateRenderFeatures(launcher.renderer) : nullptr;
    launcher.platformInfo = launcher.renderer ? launcher.CreateRenderPlatformInfo(launcher.renderer) : nullptr;
    // A renderer library that cannot make its objects cannot open a display.
    if (!launcher.renderer || !launcher.renderFeatures || !launcher.platformInfo) return false;
    launcher.platformInfo->setCreateWindowCallback(createWindowCallback);
    launcher.platformInfo->setDestroyWindowCallback(destroyWindowCallback);
    launcher.platformInfo->setModeChangedCallback(modeChangedCallback);
    if (!launcher.renderer->initialize(launcher.platformInfo)) return false;
    for (;;) {
        applyMode(launcher.renderFeatures, mode);
        launcher.renderer->applyFeatures(launcher.renderFeatures);
        if (launcher.renderer->openDisplay(launcher.platformInfo)) {
            launcher.renderer->readFeatures(launcher.renderFeatures);
            reportOpened(launcher.renderFeatures);
            static_cast<RenderOutput*>(launcher.renderer)->op0(5);
            return true;
        }
        reportFailed(mode);
        if (!relaxOneStep(&mode)) return false;
    }
}

}  // namespace

bool openDisplay(bool fullscreen, int width, int height, int depth, int refreshRate,
                 int multisampleCount, bool vsync) {
    Mode mode = {fullscreen, width, height, depth, refreshRate, multisampleCount, vsync};
    for (;;) {
        // tryOpen works on its own copy of the mode, so a second pass starts again from the
        // requested size, depth and refresh rate, with only the multisampling dropped. There are
        // at most two passes.
        if (tryOpen(mode)) return true;
        releaseRenderObjects();
        // Some drivers fail to initialize at all with multisampling asked for: once more without.
        if (mode.multisampleCount == 0) return false;
        mode.multisampleCount = 0;
    }
}

void closeDisplay() {
    // The display is closed first, while the renderer and the platform info that the call needs
    // still exist.
    if (launcher.renderer && launcher.platformInfo) launcher.renderer->closeDisplay(launcher.platformInfo);
    releaseRenderObjects();
}
