// Game controllers as keyboard keys: a controller made in software is plugged in, its buttons
// and stick are moved, and the pump's key messages are checked. Runs on SDL's offscreen driver,
// with a clock of the test's own for the key repeat.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "OS/Win32/InputClock.h"
#include "OS/Win32/User32.h"
#include "OS/Win32/VirtualController.h"

namespace {

DWORD testTime = 0;
DWORD testClock() { return testTime; }

LRESULT CALLBACK idleProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

// A key message in short: "down Up", "repeat Up", "up Up" and so on.
std::string describe(const MSG& msg) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_KEYUP) return "message " + std::to_string(msg.message);
    const char* kind = msg.message == WM_KEYUP ? "up" : (msg.lParam & (1L << 30)) ? "repeat" : "down";
    const struct {
        WPARAM virtualKey;
        const char* name;
    } names[] = {{VK_UP, "Up"},        {VK_DOWN, "Down"},     {VK_LEFT, "Left"},    {VK_RIGHT, "Right"},
                 {VK_RETURN, "Enter"}, {VK_ESCAPE, "Escape"}, {VK_PRIOR, "PageUp"}, {VK_NEXT, "PageDown"}};
    std::string key = std::to_string(msg.wParam);
    for (const auto& name : names)
        if (name.virtualKey == msg.wParam) key = name.name;
    return std::string(kind) + " " + key;
}

using Keys = std::vector<std::string>;

class Win32GameController : public testing::Test {
protected:
    void SetUp() override {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = idleProcedure;
        windowClass.lpszClassName = "Win32ControllerTest";
        ASSERT_NE(0, RegisterClassA(&windowClass));
        window = CreateWindowExA(0, "Win32ControllerTest", "test", WS_POPUP, 0, 0, 320, 200, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_NE(nullptr, window);
        ShowWindow(window, SW_SHOW);
        SetFocus(window);
        testTime = 1000;
        Win32SetInputClock(testClock);
        controller = plugIn();
    }
    void TearDown() override {
        for (int plugged : {controller, second})
            if (plugged >= 0) Win32DetachVirtualController(plugged);
        messages();
        Win32SetInputClock(nullptr);
        DestroyWindow(window);
        EXPECT_TRUE(UnregisterClassA("Win32ControllerTest", nullptr));
    }

    int plugIn() {
        const int plugged = Win32AttachVirtualController();
        EXPECT_GE(plugged, 0) << SDL_GetError();
        EXPECT_TRUE(messages().empty());  // being announced makes no key
        return plugged;
    }

    // Pumps and returns every message it makes but the window's paint, in short.
    Keys messages() {
        Keys keys;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_PAINT) continue;
            EXPECT_EQ(window, msg.hwnd);
            keys.push_back(describe(msg));
        }
        return keys;
    }

    Keys button(int which, bool pressed, int on = -1) {
        EXPECT_TRUE(Win32SetVirtualControllerButton(on < 0 ? controller : on, which, pressed));
        return messages();
    }

    Keys axis(int which, int value, int on = -1) {
        EXPECT_TRUE(Win32SetVirtualControllerAxis(on < 0 ? controller : on, which, value));
        return messages();
    }

    // Pumps at `time` on the test clock.
    Keys at(DWORD time) {
        testTime = time;
        return messages();
    }

    HWND window = nullptr;
    int controller = -1;
    int second = -1;
};

TEST_F(Win32GameController, ButtonsSendTheKeyboardsMessagesForTheirKeys) {
    struct Case {
        int button;
        WPARAM virtualKey;
        uint32_t downParameter;  // as the keyboard's key: scan code and extended-key bit
    };
    const Case cases[] = {
        {WIN32_CONTROLLER_DPAD_UP, VK_UP, 0x01480001},
        {WIN32_CONTROLLER_DPAD_DOWN, VK_DOWN, 0x01500001},
        {WIN32_CONTROLLER_DPAD_LEFT, VK_LEFT, 0x014B0001},
        {WIN32_CONTROLLER_DPAD_RIGHT, VK_RIGHT, 0x014D0001},
        {WIN32_CONTROLLER_A, VK_RETURN, 0x001C0001},
        {WIN32_CONTROLLER_B, VK_ESCAPE, 0x00010001},
        {WIN32_CONTROLLER_LEFT_SHOULDER, VK_PRIOR, 0x01490001},
        {WIN32_CONTROLLER_RIGHT_SHOULDER, VK_NEXT, 0x01510001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        for (bool pressed : {true, false}) {
            ASSERT_TRUE(Win32SetVirtualControllerButton(controller, c.button, pressed));
            MSG msg;
            ASSERT_TRUE(PeekMessageA(&msg, window, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
            EXPECT_EQ(pressed ? WM_KEYDOWN : WM_KEYUP, msg.message);
            EXPECT_EQ(c.virtualKey, msg.wParam);
            // A release has the previous-state and transition bits, as a key's does.
            EXPECT_EQ(pressed ? c.downParameter : c.downParameter | 0xC0000000u,
                      static_cast<uint32_t>(msg.lParam));
            EXPECT_TRUE(messages().empty());
        }
    }
    // Buttons without a key send nothing.
    for (int other : {WIN32_CONTROLLER_X, WIN32_CONTROLLER_Y, WIN32_CONTROLLER_BACK, WIN32_CONTROLLER_GUIDE,
                      WIN32_CONTROLLER_START, WIN32_CONTROLLER_LEFT_STICK, WIN32_CONTROLLER_RIGHT_STICK}) {
        EXPECT_TRUE(button(other, true).empty()) << other;
        EXPECT_TRUE(button(other, false).empty()) << other;
    }
}

TEST_F(Win32GameController, StickPressesPastOneThresholdAndReleasesBelowALowerOne) {
    struct Step {
        int axis;
        int value;
        Keys keys;
    };
    const Step steps[] = {
        {WIN32_CONTROLLER_LEFT_Y, 16383, {}},  // inside the dead zone
        {WIN32_CONTROLLER_LEFT_Y, 16384, {"down Down"}},
        {WIN32_CONTROLLER_LEFT_Y, 8192, {}},  // held until below the release threshold
        {WIN32_CONTROLLER_LEFT_Y, 12000, {}},
        {WIN32_CONTROLLER_LEFT_Y, 8191, {"up Down"}},
        {WIN32_CONTROLLER_LEFT_Y, 12000, {}},  // between the thresholds: not pressed again
        {WIN32_CONTROLLER_LEFT_Y, -16384, {"down Up"}},
        {WIN32_CONTROLLER_LEFT_Y, 32767, {"up Up", "down Down"}},  // one direction per axis
        {WIN32_CONTROLLER_LEFT_X, -32768, {"down Left"}},          // the other axis at once
        {WIN32_CONTROLLER_LEFT_Y, 0, {"up Down"}},
        {WIN32_CONTROLLER_LEFT_X, -8192, {}},
        {WIN32_CONTROLLER_LEFT_X, 20000, {"up Left", "down Right"}},
        {WIN32_CONTROLLER_LEFT_X, 0, {"up Right"}},
        // The right stick and the triggers press nothing.
        {WIN32_CONTROLLER_RIGHT_X, 32767, {}},
        {WIN32_CONTROLLER_RIGHT_Y, -32768, {}},
        {WIN32_CONTROLLER_LEFT_TRIGGER, 32767, {}},
        {WIN32_CONTROLLER_RIGHT_TRIGGER, 32767, {}},
    };
    for (const Step& step : steps)
        EXPECT_EQ(step.keys, axis(step.axis, step.value)) << "axis " << step.axis << " at " << step.value;
}

TEST_F(Win32GameController, AKeyIsDownWhileAnyControlOfAnyControllerHoldsIt) {
    second = plugIn();
    ASSERT_NE(controller, second);
    EXPECT_EQ(Keys{"down Up"}, button(WIN32_CONTROLLER_DPAD_UP, true));
    EXPECT_EQ(Keys{}, axis(WIN32_CONTROLLER_LEFT_Y, -32768));
    EXPECT_EQ(Keys{}, button(WIN32_CONTROLLER_DPAD_UP, true, second));
    EXPECT_EQ(Keys{}, button(WIN32_CONTROLLER_DPAD_UP, false));
    EXPECT_EQ(Keys{}, axis(WIN32_CONTROLLER_LEFT_Y, 0));
    EXPECT_EQ(Keys{"up Up"}, button(WIN32_CONTROLLER_DPAD_UP, false, second));
}

TEST_F(Win32GameController, HeldKeyRepeatsAfterADelayThenAtARate) {
    // Near the clock's wrap, so the schedule has to read across it.
    const DWORD start = 0xFFFFFF00u;
    testTime = start;
    EXPECT_EQ(Keys{"down Enter"}, button(WIN32_CONTROLLER_A, true));
    EXPECT_EQ(Keys{}, at(start + 499));
    EXPECT_EQ(Keys{"repeat Enter"}, at(start + 500));
    EXPECT_EQ(Keys{}, at(start + 599));
    EXPECT_EQ(Keys{"repeat Enter"}, at(start + 600));
    // A late pump makes one repeat, not the five it missed; the next comes an interval later.
    EXPECT_EQ(Keys{"repeat Enter"}, at(start + 1150));
    EXPECT_EQ(Keys{}, at(start + 1249));
    EXPECT_EQ(Keys{"repeat Enter"}, at(start + 1250));

    // The key pressed last takes the repeat over, with a delay of its own.
    testTime = start + 1300;
    EXPECT_EQ(Keys{"down Right"}, button(WIN32_CONTROLLER_DPAD_RIGHT, true));
    EXPECT_EQ(Keys{}, at(start + 1799));
    EXPECT_EQ(Keys{"repeat Right"}, at(start + 1800));
    EXPECT_EQ(Keys{"up Right"}, button(WIN32_CONTROLLER_DPAD_RIGHT, false));
    // Enter is still held but does not start repeating again, as on a keyboard.
    EXPECT_EQ(Keys{}, at(start + 5000));
    EXPECT_EQ(Keys{"up Enter"}, button(WIN32_CONTROLLER_A, false));
    EXPECT_EQ(Keys{}, at(start + 9000));

    // The repeat bit is the only difference from the first press.
    testTime = 0;
    button(WIN32_CONTROLLER_DPAD_UP, true);
    testTime = 500;
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, window, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
    EXPECT_EQ(static_cast<UINT>(WM_KEYDOWN), msg.message);
    EXPECT_EQ(static_cast<WPARAM>(VK_UP), msg.wParam);
    EXPECT_EQ(0x41480001u, static_cast<uint32_t>(msg.lParam));
    button(WIN32_CONTROLLER_DPAD_UP, false);
}

TEST_F(Win32GameController, PullingAControllerOutReleasesItsKeys) {
    second = plugIn();
    EXPECT_EQ(Keys{"down Escape"}, button(WIN32_CONTROLLER_B, true));
    EXPECT_EQ(Keys{"down Left"}, axis(WIN32_CONTROLLER_LEFT_X, -20000));
    EXPECT_EQ(Keys{"down PageDown"}, button(WIN32_CONTROLLER_RIGHT_SHOULDER, true, second));
    ASSERT_TRUE(Win32DetachVirtualController(controller));
    Keys released = messages();
    std::sort(released.begin(), released.end());
    EXPECT_EQ((Keys{"up Escape", "up Left"}), released);
    // Its keys stop repeating; the other controller's key still repeats.
    EXPECT_EQ(Keys{"repeat PageDown"}, at(testTime + 600));
    EXPECT_FALSE(Win32DetachVirtualController(controller));
    EXPECT_FALSE(Win32SetVirtualControllerButton(controller, WIN32_CONTROLLER_A, TRUE));
    controller = -1;

    // A removal that the controller's own releases do not come before lets its keys go as well.
    SDL_Event removal = {};
    removal.type = SDL_CONTROLLERDEVICEREMOVED;
    removal.cdevice.which = second;
    ASSERT_EQ(1, SDL_PushEvent(&removal));
    EXPECT_EQ(Keys{"up PageDown"}, messages());
    EXPECT_EQ(Keys{}, at(testTime + 5000));
    // It is closed: what it still reports is stale.
    EXPECT_EQ(Keys{}, button(WIN32_CONTROLLER_A, true, second));
}

TEST_F(Win32GameController, PushedEventsOfUnknownControllersAreIgnored) {
    // A pushed event of the plugged controller counts like its own.
    SDL_Event event = {};
    event.type = SDL_CONTROLLERBUTTONDOWN;
    event.cbutton.which = controller;
    event.cbutton.button = SDL_CONTROLLER_BUTTON_B;
    event.cbutton.state = SDL_PRESSED;
    ASSERT_EQ(1, SDL_PushEvent(&event));
    EXPECT_EQ(Keys{"down Escape"}, messages());
    // Buttons and sticks of a controller never opened, a device number that does not exist,
    // and the removal of an unknown controller make nothing.
    event.cbutton.which = controller + 1000;
    event.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    ASSERT_EQ(1, SDL_PushEvent(&event));
    SDL_Event motion = {};
    motion.type = SDL_CONTROLLERAXISMOTION;
    motion.caxis.which = controller + 1000;
    motion.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    motion.caxis.value = 32767;
    ASSERT_EQ(1, SDL_PushEvent(&motion));
    SDL_Event device = {};
    device.type = SDL_CONTROLLERDEVICEADDED;
    device.cdevice.which = 99;
    ASSERT_EQ(1, SDL_PushEvent(&device));
    device.type = SDL_CONTROLLERDEVICEREMOVED;
    device.cdevice.which = controller + 1000;
    ASSERT_EQ(1, SDL_PushEvent(&device));
    // A button outside SDL's range.
    event.cbutton.which = controller;
    event.cbutton.button = 200;
    ASSERT_EQ(1, SDL_PushEvent(&event));
    EXPECT_EQ(Keys{}, messages());
    // A repeated press of a held button is not a second press; its release is one.
    event.cbutton.button = SDL_CONTROLLER_BUTTON_B;
    ASSERT_EQ(1, SDL_PushEvent(&event));
    EXPECT_EQ(Keys{}, messages());
    event.type = SDL_CONTROLLERBUTTONUP;
    event.cbutton.state = SDL_RELEASED;
    ASSERT_EQ(1, SDL_PushEvent(&event));
    EXPECT_EQ(Keys{"up Escape"}, messages());
    ASSERT_EQ(1, SDL_PushEvent(&event));
    EXPECT_EQ(Keys{}, messages());
}

TEST_F(Win32GameController, WithoutTheFocusTheKeysGoNowhere) {
    SetFocus(nullptr);
    EXPECT_EQ(Keys{}, button(WIN32_CONTROLLER_A, true));
    EXPECT_EQ(Keys{}, at(testTime + 600));
    SetFocus(window);
    EXPECT_EQ(Keys{"repeat Enter"}, at(testTime + 100));  // still held: it goes on repeating
    EXPECT_EQ(Keys{"up Enter"}, button(WIN32_CONTROLLER_A, false));
}

TEST(Win32GameControllerCalls, UnknownControllersAndControlsAreRefused) {
    EXPECT_FALSE(Win32SetVirtualControllerButton(12345, WIN32_CONTROLLER_A, TRUE));
    EXPECT_FALSE(Win32SetVirtualControllerAxis(12345, WIN32_CONTROLLER_LEFT_X, 0));
    EXPECT_FALSE(Win32DetachVirtualController(12345));
    const int controller = Win32AttachVirtualController();
    ASSERT_GE(controller, 0);
    EXPECT_FALSE(Win32SetVirtualControllerButton(controller, -1, TRUE));
    EXPECT_FALSE(Win32SetVirtualControllerButton(controller, SDL_CONTROLLER_BUTTON_MAX, TRUE));
    EXPECT_FALSE(Win32SetVirtualControllerAxis(controller, SDL_CONTROLLER_AXIS_MAX, 0));
    EXPECT_FALSE(Win32SetVirtualControllerAxis(controller, WIN32_CONTROLLER_LEFT_X, 32768));
    EXPECT_FALSE(Win32SetVirtualControllerAxis(controller, WIN32_CONTROLLER_LEFT_X, -32769));
    EXPECT_TRUE(Win32DetachVirtualController(controller));
}

}  // namespace
