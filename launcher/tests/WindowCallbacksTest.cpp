// The renderer's window callbacks and the mode change, driven in-process with a fake renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Interfaces/RenderSettings.h"
#include "Interfaces/Renderer.h"
#include "OS/Win32/Cursor.h"
#include "OS/Win32/Messages.h"
#include "OS/Win32/Window.h"
#include "launcher/LauncherState.h"
#include "launcher/WindowCallbacks.h"
#include "launcher/WindowPlacement.h"
#include "launcher/WindowProcedure.h"
#include "launcher/tests/RecordingEngine.h"
#include "launcher/tests/TestSystem.h"

namespace {

// The fields of a display mode that these tests vary. The fake renderer has one as its current
// mode and each settings object holds its own copy.
struct Mode {
    unsigned width = 640, height = 480;
    unsigned char fullscreen = 0;
};
// The mode the renderer claims to be in. SetUp does not reset it, so a test assigns it before
// calling modeChangedCallback.
Mode rendererMode;
// Settings objects made and not yet released; zero after a mode change shows that the callback
// gave back what it created.
int settingsAlive = 0;

// Only width, height and fullscreen are stored. The other setters drop their value and their
// getters return constants.
class FakeSettings final : public RenderSettings {
public:
    FakeSettings() { ++settingsAlive; }
    unsigned getWidth() override { return mode.width; }
    void setWidth(unsigned value) override { mode.width = value; }
    unsigned getHeight() override { return mode.height; }
    void setHeight(unsigned value) override { mode.height = value; }
    unsigned getRefreshRate() override { return 0; }
    void setRefreshRate(unsigned) override {}
    unsigned char getVsync() override { return 1; }
    void setVsync(unsigned char) override {}
    unsigned getDepth() override { return 32; }
    void setDepth(unsigned) override {}
    unsigned getZBits() override { return 24; }
    void setZBits(unsigned) override {}
    unsigned getStencilBits() override { return 8; }
    void setStencilBits(unsigned) override {}
    unsigned char getFullscreen() override { return mode.fullscreen; }
    void setFullscreen(unsigned char value) override { mode.fullscreen = value; }
    unsigned getMultisampleCount() override { return 0; }
    void setMultisampleCount(unsigned) override {}
    // Ends the object's life, so the caller must not touch it afterwards. The destructor is
    // private, which leaves this as the way to destroy one.
    void release() override {
        --settingsAlive;
        delete this;
    }
    Mode mode;

private:
    ~FakeSettings() = default;
};

class FakeRenderer final : public Renderer {
public:
    void op0(int) override {}
    void op1() override {}
    void drawMaterial(int, RenderMaterial*) override {}
    int op3() override { return 0; }
    int op4() override { return 0; }
    bool initialize(RenderPlatformInfo*) override { return true; }
    void applyFeatures(RenderSettings*) override {}
    // The cast holds because the factory that SetUp installs makes nothing but FakeSettings.
    bool readFeatures(RenderSettings* settings) override {
        static_cast<FakeSettings*>(settings)->mode = rendererMode;
        return true;
    }
    bool openDisplay(RenderPlatformInfo*) override { return true; }
    void closeDisplay(RenderPlatformInfo*) override {}
    void release() override {}
};

FakeRenderer renderer;

// The lock is a member, so it is taken before SetUp runs and released only after TearDown has
// destroyed the window and freed the mouse.
class LauncherWindowCallbacks : public testing::Test {
protected:
    void SetUp() override {
        installRecordingEngine();
        launcher.renderer = &renderer;
        launcher.CreateRenderFeatures = [](Renderer*) -> RenderSettings* { return new FakeSettings; };
        settingsAlive = 0;
    }
    void TearDown() override {
        // A window is still there when the test did not destroy it, also when a failed ASSERT left
        // the test body early. Without this its class would stay registered and the next test
        // could not create its window.
        if (launcher.window) destroyWindowCallback(0, launcher.window);
        ReleaseCapture();
        ClipCursor(nullptr);
    }
    // The window takes the foreground, the focus, the mouse capture and clip.
    SharedDesktopLock desktop_;
};

TEST_F(LauncherWindowCallbacks, CreateMakesAShownPopupOfTheClientSizeAndDestroyUnregisters) {
    HWND window = createWindowCallback(0, true, 800, 600);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(window, launcher.window);
    EXPECT_EQ(window, GetFocus());
    RECT client;
    ASSERT_TRUE(GetClientRect(window, &client));
    // A client rectangle starts at 0, 0, so right and bottom are the width and height.
    EXPECT_EQ(800, client.right);
    EXPECT_EQ(600, client.bottom);
    // The class goes with the window: it can be registered again afterwards.
    destroyWindowCallback(0, window);
    EXPECT_EQ(nullptr, launcher.window);
    EXPECT_FALSE(IsWindow(window));
    WNDCLASSA again = {};
    again.lpfnWndProc = DefWindowProcA;
    again.lpszClassName = "LauncherZetaClass";
    // Registering a name that this process still has registered returns 0, so a nonzero result
    // proves that the class was gone. The test then removes its own class, leaving the name free
    // for the next window.
    EXPECT_NE(0, RegisterClassA(&again));
    EXPECT_TRUE(UnregisterClassA("LauncherZetaClass", nullptr));
}

// Showing and focusing the new window activates the program before the callback returns; the
// activation already acts on the new window (windowed: the mouse is taken into it).
TEST_F(LauncherWindowCallbacks, ActivationWhileTheWindowIsShownActsOnIt) {
    // Set before the window is created, because the activation runs inside createWindowCallback
    // and depends on it.
    launcher.fullscreen = 0;
    HWND window = createWindowCallback(0, false, 640, 480);
    ASSERT_NE(nullptr, window);
    // Taken straight after the callback, with no message loop in between, so appActivated can only
    // have come from within it.
    const std::vector<std::string> calls = takeEngineCalls();
    ASSERT_NE(calls.end(), std::find(calls.begin(), calls.end(), "appActivated"));
    EXPECT_EQ(window, GetCapture());
    RECT rect, clip;
    ASSERT_TRUE(GetWindowRect(window, &rect));
    ASSERT_TRUE(GetClipCursor(&clip));
    // Both rectangles are in screen coordinates and compare directly; left and bottom together
    // cover two opposite sides.
    EXPECT_EQ(rect.left, clip.left);
    EXPECT_EQ(rect.bottom, clip.bottom);
}

TEST_F(LauncherWindowCallbacks, ClassThatCannotBeRegisteredIsReported) {
    WNDCLASSA taken = {};
    taken.lpfnWndProc = DefWindowProcA;
    taken.lpszClassName = "LauncherZetaClass";
    // Taking the class name first makes the callback's own registration fail.
    ASSERT_NE(0, RegisterClassA(&taken));
    testing::internal::CaptureStderr();
    {
        // Must exist while the callback runs, since a message box waits for an answer. Its scope
        // closes before the captured text is read.
        MessageBoxAnswerer answerer;
        EXPECT_EQ(nullptr, createWindowCallback(0, false, 640, 480));
    }
    EXPECT_EQ("ERROR: Failed To Register The Window Class.\n", testing::internal::GetCapturedStderr());
    EXPECT_EQ(nullptr, launcher.window);
    // The destroy callback it ran has unregistered the class already.
    EXPECT_FALSE(UnregisterClassA("LauncherZetaClass", nullptr));
}

TEST_F(LauncherWindowCallbacks, ModeChangeToAWindowCentresItAndConfinesTheMouse) {
    launcher.fullscreen = 0;
    ASSERT_NE(nullptr, createWindowCallback(0, false, 640, 480));
    // Differs from the 640 x 480 the window was created with, so the size checks below fail if the
    // callback does not resize it.
    rendererMode = Mode{320, 200, 0};
    modeChangedCallback();
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    RECT rect;
    ASSERT_TRUE(GetWindowRect(launcher.window, &rect));
    // On a 1920 x 1080 screen this is (1920 - 320) / 2 = 800 from the left and (1080 - 200) / 2 =
    // 440 from the top.
    EXPECT_EQ((screenWidth - 320) / 2, rect.left);
    EXPECT_EQ((screenHeight - 200) / 2, rect.top);
    // The whole window has the mode's size, which leaves no room for a border or title bar.
    EXPECT_EQ(320, rect.right - rect.left);
    EXPECT_EQ(200, rect.bottom - rect.top);
    EXPECT_EQ(launcher.window, GetCapture());
    RECT clip;
    ASSERT_TRUE(GetClipCursor(&clip));
    EXPECT_EQ(rect.left, clip.left);
    EXPECT_EQ(rect.bottom, clip.bottom);
    EXPECT_EQ(0, settingsAlive);  // the settings object was released

    // Back to fullscreen: the mouse is let go.
    rendererMode = Mode{1024, 768, 1};
    // Only rendererMode was changed, so the callback has to learn of fullscreen from the settings
    // the renderer fills in.
    modeChangedCallback();
    EXPECT_EQ(nullptr, GetCapture());
    ASSERT_TRUE(GetClipCursor(&clip));
    // With no clip set the system reports the whole screen as the clip.
    EXPECT_EQ(screenWidth, clip.right);
    EXPECT_EQ(0, settingsAlive);
}

TEST_F(LauncherWindowCallbacks, ModeChangeWhileInactiveLeavesTheMouseFree) {
    launcher.fullscreen = 0;
    ASSERT_NE(nullptr, createWindowCallback(0, false, 640, 480));
    // The player switches away: the program is deactivated and lets the mouse go.
    launcherWindowProcedure(launcher.window, WM_ACTIVATEAPP, 0, 0);
    // The rest of the test means nothing unless the program counts as inactive here.
    ASSERT_EQ(1, launcher.inactive);
    rendererMode = Mode{400, 300, 0};
    modeChangedCallback();
    RECT rect;
    ASSERT_TRUE(GetWindowRect(launcher.window, &rect));
    // The new size is still applied while inactive; only taking the mouse is held back.
    EXPECT_EQ(400, rect.right - rect.left);
    EXPECT_EQ(nullptr, GetCapture());
}

TEST_F(LauncherWindowCallbacks, PlacementCentresWindowsLimitsThemToTheScreenAndPinsFullscreen) {
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    ASSERT_GT(screenWidth, 0);
    launcher.fullscreen = 0;
    // Width and height are handled apart: the width is cut to the screen's, which puts the left
    // edge at 0, while the height of 100 is kept and centred, at y = 490 on a screen 1080 high.
    placeWindow(screenWidth + 500, 100);
    EXPECT_EQ(0, launcher.windowX);
    EXPECT_EQ((screenHeight - 100) / 2, launcher.windowY);
    EXPECT_EQ(screenWidth, launcher.clientRect.right);
    placeWindow(0, 100);  // a zero size takes the screen's
    // One zero is enough to replace both sizes: the height was given as 100, yet the bottom is the
    // screen's.
    EXPECT_EQ(screenHeight, launcher.clientRect.bottom);
    launcher.fullscreen = 1;
    // Fullscreen sizes are neither limited nor centred: on a screen 1920 wide, 3840 stays 3840 and
    // the corner stays at 0, 0.
    placeWindow(2 * screenWidth, 2 * screenHeight);
    EXPECT_EQ(0, launcher.windowX);
    EXPECT_EQ(0, launcher.windowY);
    EXPECT_EQ(2 * screenWidth, launcher.clientRect.right);
}

}  // namespace
