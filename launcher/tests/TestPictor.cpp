// Stands in for "Pictor.dll": records every call and opens only the display modes the test
// allows (MARLIN_TEST_DISPLAY_ACCEPT "WxHxD" or "none"; default any), after failing the first
// MARLIN_TEST_INIT_FAILURES initializations. The window comes from the launcher's callback.
#include <cstdio>
#include <cstdlib>

#include "Interfaces/RenderExports.h"
#include "Interfaces/RenderPlatformInfo.h"
#include "Interfaces/RenderSettings.h"
#include "Interfaces/Renderer.h"
#include "launcher/tests/TestLog.h"

namespace {

// Imitates a display whose mode is only a set of numbers. applyFeatures stores the wanted mode,
// openDisplay checks it and has the launcher's callback make the window, and readFeatures reports
// the mode last opened. The renderer, settings and platform objects live on the heap until
// release() deletes them. Renderers and settings draw their ids from this one counter, so a #
// number in the record names a single object. The static casts rely on the objects passed back
// having been made by this module.
int nextId = 1;
// Counts over all renderers, so making a new renderer after a failure does not start the failures
// again.
int initializeCalls = 0;

class TestSettings final : public RenderSettings {
public:
    TestSettings() : id(nextId++) {}
    unsigned getWidth() override { return width; }
    // The comma runs the log first and the assignment second; the other setters work the same way.
    void setWidth(unsigned value) override { log("setWidth", value), width = value; }
    unsigned getHeight() override { return height; }
    void setHeight(unsigned value) override { log("setHeight", value), height = value; }
    unsigned getRefreshRate() override { return refresh; }
    void setRefreshRate(unsigned value) override { log("setRefreshRate", value), refresh = value; }
    unsigned char getVsync() override { return vsync; }
    void setVsync(unsigned char value) override { log("setVsync", value), vsync = value; }
    unsigned getDepth() override { return depth; }
    void setDepth(unsigned value) override { log("setDepth", value), depth = value; }
    unsigned getZBits() override { return zBits; }
    void setZBits(unsigned value) override { log("setZBits", value), zBits = value; }
    unsigned getStencilBits() override { return stencil; }
    void setStencilBits(unsigned value) override { log("setStencilBits", value), stencil = value; }
    unsigned char getFullscreen() override { return fullscreen; }
    void setFullscreen(unsigned char value) override { log("setFullscreen", value), fullscreen = value; }
    unsigned getMultisampleCount() override { return multisample; }
    void setMultisampleCount(unsigned value) override { log("setMultisampleCount", value), multisample = value; }
    void release() override {
        // The id has to be read before the object deletes itself.
        testLog("settings.release #%d", id);
        delete this;
    }

    void log(const char* name, unsigned value) { testLog("settings.%s %u", name, value); }

    int id;
    unsigned width = 0, height = 0, refresh = 0, depth = 0, zBits = 0, stencil = 0, multisample = 0;
    unsigned char vsync = 0, fullscreen = 0;

private:
    ~TestSettings() = default;
};

class TestPlatformInfo final : public RenderPlatformInfo {
public:
    void setCreateWindowCallback(RenderCreateWindowCallback callback) override {
        testLog("platformInfo.setCreateWindowCallback");
        create = callback;
    }
    void setDestroyWindowCallback(RenderDestroyWindowCallback callback) override {
        testLog("platformInfo.setDestroyWindowCallback");
        destroy = callback;
    }
    void setModeChangedCallback(RenderModeChangedCallback callback) override {
        testLog("platformInfo.setModeChangedCallback");
        modeChanged = callback;
    }
    void release() override {
        testLog("platformInfo.release");
        delete this;
    }

    // openDisplay calls `create` and closeDisplay calls `destroy` without a null check, so both
    // have to be set before a display is opened.
    RenderCreateWindowCallback create = nullptr;
    RenderDestroyWindowCallback destroy = nullptr;
    RenderModeChangedCallback modeChanged = nullptr;

private:
    ~TestPlatformInfo() = default;
};

// With "640x480x32" only that width, height and depth pass; the refresh rate and the other
// settings are not compared. An unset or empty value accepts every mode, and text that does not
// parse accepts none.
bool modeAccepted(unsigned wantedWidth, unsigned wantedHeight, unsigned wantedDepth) {
    const std::string accept = testSetting("MARLIN_TEST_DISPLAY_ACCEPT");
    if (accept.empty()) return true;
    if (accept == "none") return false;
    unsigned width = 0, height = 0, depth = 0;
    if (sscanf(accept.c_str(), "%ux%ux%u", &width, &height, &depth) != 3) return false;
    return wantedWidth == width && wantedHeight == height && wantedDepth == depth;
}

class TestRenderer final : public Renderer {
public:
    TestRenderer() : id(nextId++) {}

    void op0(int value) override { testLog("renderer.op0 %d", value); }
    void op1() override { testLog("renderer.op1 #%d", id); }
    void drawMaterial(int, RenderMaterial*) override { testLog("renderer.drawMaterial"); }
    int op3() override {
        testLog("renderer.op3");
        // Differs from the 44 of op4, so a mix-up of the two functions would show in the results.
        return 33;
    }
    int op4() override {
        testLog("renderer.op4");
        return 44;
    }

    bool initialize(RenderPlatformInfo*) override {
        // The count goes up before the comparison: with a setting of 1, call 1 fails (1 <= 1) and
        // call 2 succeeds. The default 0 fails none.
        const bool fail = ++initializeCalls <= atoi(testSetting("MARLIN_TEST_INIT_FAILURES", "0").c_str());
        testLog("renderer.initialize %s", fail ? "fail" : "ok");
        return !fail;
    }
    void applyFeatures(RenderSettings* settings) override {
        const TestSettings& wanted = *static_cast<TestSettings*>(settings);
        // Copies the values through Mode's own assignment, so the caller may change or release the
        // settings afterwards. The Z and stencil bits are not kept.
        wanted_ = wanted;
        testLog("renderer.applyFeatures %ux%ux%u@%u ms%u vsync%u fullscreen%u", wanted.width, wanted.height,
                wanted.depth, wanted.refresh, wanted.multisample, wanted.vsync, wanted.fullscreen);
    }
    bool readFeatures(RenderSettings* settings) override {
        TestSettings& out = *static_cast<TestSettings*>(settings);
        testLog("renderer.readFeatures #%d", out.id);
        // Written straight to the fields, not through the setters, which would add lines to the
        // record. Until a display has opened, the values from current_ are all 0.
        out.width = current_.width;
        out.height = current_.height;
        out.depth = current_.depth;
        out.refresh = current_.refresh;
        out.multisample = current_.multisample;
        out.vsync = current_.vsync;
        out.fullscreen = current_.fullscreen;
        // Fixed answers, whatever Z and stencil bits were asked for.
        out.zBits = 24;
        out.stencil = 8;
        return true;
    }
    bool openDisplay(RenderPlatformInfo* info) override {
        // Checked before the callback, so a refused mode never creates a window.
        if (!modeAccepted(wanted_.width, wanted_.height, wanted_.depth)) {
            testLog("renderer.openDisplay fail");
            return false;
        }
        TestPlatformInfo* platform = static_cast<TestPlatformInfo*>(info);
        window_ = platform->create(0, wanted_.fullscreen != 0, static_cast<int>(wanted_.width),
                                   static_cast<int>(wanted_.height));
        testLog("renderer.openDisplay %s", window_ ? "ok" : "no window");
        if (!window_) return false;
        // Taken over only once there is a window, so after a failed attempt readFeatures still
        // gives the mode opened before.
        current_ = wanted_;
        return true;
    }
    void closeDisplay(RenderPlatformInfo* info) override {
        testLog("renderer.closeDisplay");
        // Calls back only for an open window. Clearing window_ afterwards means a second close
        // just logs and does not destroy the same window twice.
        if (window_) static_cast<TestPlatformInfo*>(info)->destroy(0, window_);
        window_ = nullptr;
    }
    void release() override {
        testLog("renderer.release #%d", id);
        delete this;
    }

    int id;

private:
    ~TestRenderer() = default;
    struct Mode {
        unsigned width = 0, height = 0, depth = 0, refresh = 0, multisample = 0;
        unsigned char vsync = 0, fullscreen = 0;
        // Takes over only the fields a mode has. The implicit copy assignment remains beside it,
        // and openDisplay uses that one for current_ = wanted_.
        Mode& operator=(const TestSettings& s) {
            width = s.width, height = s.height, depth = s.depth, refresh = s.refresh;
            multisample = s.multisample, vsync = s.vsync, fullscreen = s.fullscreen;
            return *this;
        }
    };
    Mode wanted_, current_;
    HWND window_ = nullptr;
};

}  // namespace

extern "C" {

// The caller owns the result and ends it with release(). The id in this line matches the one op1
// and release log later.
TEST_MODULE_EXPORT Renderer* CreateRender() {
    TestRenderer* renderer = new TestRenderer;
    testLog("pictor.CreateRender #%d", renderer->id);
    return renderer;
}

TEST_MODULE_EXPORT RenderPlatformInfo* CreateRenderPlatformInfo(Renderer*) {
    testLog("pictor.CreateRenderPlatformInfo");
    return new TestPlatformInfo;
}

TEST_MODULE_EXPORT RenderSettings* CreateRenderFeatures(Renderer*) {
    TestSettings* settings = new TestSettings;
    testLog("pictor.CreateRenderFeatures #%d", settings->id);
    return settings;
}

TEST_MODULE_EXPORT RenderMaterial* CreateRenderMaterial(Renderer*) {
    testLog("pictor.CreateRenderMaterial");
    // No material is made, only the call recorded; the viewport and video texture functions return
    // null in the same way.
    return nullptr;
}

TEST_MODULE_EXPORT RenderViewport* CreateRenderViewport(Renderer*) {
    testLog("pictor.CreateRenderViewport");
    return nullptr;
}

TEST_MODULE_EXPORT RenderVideoTexture* CreateRenderVideoTexture(Renderer* renderer) {
    // The cast needs a renderer made by CreateRender; its id shows which one the caller passed.
    testLog("pictor.CreateRenderVideoTexture #%d", static_cast<TestRenderer*>(renderer)->id);
    return nullptr;
}
}
