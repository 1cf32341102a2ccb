// A game controller in the menus: a controller made in software is plugged in, and its buttons
// and stick reach the engine through the real message pump and window procedure as the key
// numbers the menus already know.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OS/Win32/InputClock.h"
#include "OS/Win32/User32.h"
#include "OS/Win32/VirtualController.h"
#include "launcher/WindowProcedure.h"
#include "launcher/tests/RecordingEngine.h"

namespace {

using Calls = std::vector<std::string>;

DWORD testTime = 0;
DWORD testClock() { return testTime; }

class LauncherGamepad : public testing::Test {
protected:
    void SetUp() override {
        installRecordingEngine();
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = launcherWindowProcedure;
        windowClass.lpszClassName = "LauncherGamepadTest";
        ASSERT_NE(0, RegisterClassA(&windowClass));
        window = CreateWindowExA(0, "LauncherGamepadTest", "", WS_POPUP, 0, 0, 320, 200, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_NE(nullptr, window);
        ShowWindow(window, SW_SHOW);
        SetFocus(window);
        testTime = 5000;
        Win32SetInputClock(testClock);
        controller = Win32AttachVirtualController();
        ASSERT_GE(controller, 0);
        EXPECT_EQ(Calls{}, keyEvents());
    }
    void TearDown() override {
        if (controller >= 0) Win32DetachVirtualController(controller);
        keyEvents();
        Win32SetInputClock(nullptr);
        DestroyWindow(window);
        UnregisterClassA("LauncherGamepadTest", nullptr);
    }

    // Pumps and dispatches as the engine does; the key events the engine heard.
    Calls keyEvents() {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        Calls keys;
        for (const std::string& call : takeEngineCalls())
            if (call.rfind("keyEvent ", 0) == 0) keys.push_back(call);
        return keys;
    }

    Calls button(int which, bool pressed) {
        EXPECT_TRUE(Win32SetVirtualControllerButton(controller, which, pressed));
        return keyEvents();
    }

    HWND window = nullptr;
    int controller = -1;
};

TEST_F(LauncherGamepad, ButtonsReachTheEngineAsTheirKeyNumbers) {
    const struct {
        int button;
        int key;
    } cases[] = {
        {WIN32_CONTROLLER_DPAD_UP, 128},
        {WIN32_CONTROLLER_DPAD_DOWN, 129},
        {WIN32_CONTROLLER_DPAD_LEFT, 130},
        {WIN32_CONTROLLER_DPAD_RIGHT, 131},
        {WIN32_CONTROLLER_A, 13},
        {WIN32_CONTROLLER_B, 27},
        {WIN32_CONTROLLER_LEFT_SHOULDER, 150},
        {WIN32_CONTROLLER_RIGHT_SHOULDER, 149},
    };
    for (const auto& c : cases) {
        const std::string key = "keyEvent " + std::to_string(c.key);
        EXPECT_EQ(Calls{key + " 1"}, button(c.button, true)) << c.button;
        EXPECT_EQ(Calls{key + " 0"}, button(c.button, false)) << c.button;
    }
}

TEST_F(LauncherGamepad, StickAndRepeatReachTheEngineLikeHeldArrowKeys) {
    ASSERT_TRUE(Win32SetVirtualControllerAxis(controller, WIN32_CONTROLLER_LEFT_X, 30000));
    EXPECT_EQ(Calls{"keyEvent 131 1"}, keyEvents());
    testTime += 500;
    EXPECT_EQ(Calls{"keyEvent 131 1"}, keyEvents());  // the repeat is another press of the key
    testTime += 100;
    EXPECT_EQ(Calls{"keyEvent 131 1"}, keyEvents());
    ASSERT_TRUE(Win32SetVirtualControllerAxis(controller, WIN32_CONTROLLER_LEFT_X, 0));
    EXPECT_EQ(Calls{"keyEvent 131 0"}, keyEvents());

    // Pulled out with Escape held: the engine hears it released.
    EXPECT_EQ(Calls{"keyEvent 27 1"}, button(WIN32_CONTROLLER_B, true));
    ASSERT_TRUE(Win32DetachVirtualController(controller));
    controller = -1;
    EXPECT_EQ(Calls{"keyEvent 27 0"}, keyEvents());
}

}  // namespace
