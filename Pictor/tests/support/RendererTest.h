/*
 * Gives each test a fresh renderer, platform info and settings, and counts how often the renderer
 * calls back for its window. SetUp wires the three static callbacks into the platform info before
 * initialize, then a test calls open with the mode it wants. Open copies that mode into the
 * settings, applies them and opens the display. The counters and the window handle are static,
 * shared by all tests in the process; TearDown closes the display before the objects it uses are
 * released.
 */
#pragma once
// A renderer with its platform info and a settings object, the launcher's window callbacks
// counted, for the renderer's tests.
#include <gtest/gtest.h>

#include "Interfaces/RenderMaterial.h"
#include "Pictor/PictorPlatformInfo.h"
#include "Pictor/PictorRenderer.h"
#include "OS/Win32/User32.h"
#include "Pictor/PictorSettings.h"
#include "support/TestWindow.h"

class RendererTest : public ::testing::Test {
protected:
    // The launcher's window, counted.
    static inline HWND window = nullptr;
    // Static because the callbacks are plain functions that receive no fixture pointer.
    static inline int createCalls = 0, destroyCalls = 0, modeChangedCalls = 0;

    static HWND createWindow(int adapter, bool fullscreen, int width, int height) {
        ++createCalls;
        window = createTestWindow(adapter, fullscreen, width, height);
        return window;
    }
    // Clears the shared handle whichever window was passed, so a null `window` means the last
    // callback was a destroy or none was ever created.
    static void destroyWindow(int adapter, HWND handle) {
        ++destroyCalls;
        destroyTestWindow(adapter, handle);
        window = nullptr;
    }
    static void modeChanged() { ++modeChangedCalls; }

    void SetUp() override {
        // Static counts outlive a test, so they are zeroed here, before the renderer can make any
        // callback.
        createCalls = destroyCalls = modeChangedCalls = 0;
        renderer = new PictorRenderer();
        info = new PictorPlatformInfo();
        info->setCreateWindowCallback(createWindow);
        info->setDestroyWindowCallback(destroyWindow);
        info->setModeChangedCallback(modeChanged);
        settings = new PictorSettings(renderer);
        // The callbacks are already in place when the renderer first sees the info. A failure here
        // skips the test body, but TearDown still runs.
        ASSERT_TRUE(renderer->initialize(info));
    }
    void TearDown() override {
        // Comes first, while the renderer, the info and its callbacks are all still alive.
        renderer->closeDisplay(info);
        settings->release();
        info->release();
        renderer->release();
    }
    // Always asks for 32 bits and no vsync. May be called again within a test to change mode; the
    // result is openDisplay's own.
    bool open(unsigned width, unsigned height, bool fullscreen, unsigned multisample = 0) {
        settings->setWidth(width);
        settings->setHeight(height);
        settings->setDepth(32);
        settings->setFullscreen(fullscreen ? 1 : 0);
        settings->setMultisampleCount(multisample);
        settings->setVsync(0);
        // The settings object only holds the values; they are handed to the renderer here, before
        // the display is opened.
        renderer->applyFeatures(settings);
        return renderer->openDisplay(info);
    }
    // Delivers what the window has been sent, as the engine's message pump does.
    static void pumpMessages() {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    }
    void draw(RenderMaterial* material) { static_cast<RenderOutput*>(renderer)->drawMaterial(4, material); }

    PictorRenderer* renderer = nullptr;
    PictorPlatformInfo* info = nullptr;
    PictorSettings* settings = nullptr;
};
