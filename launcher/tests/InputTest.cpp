// The window procedure, activation and the cursor count, driven in-process.
#include <gtest/gtest.h>

#include "OS/Win32/Cursor.h"
#include "OS/Win32/Messages.h"
#include "OS/Win32/Window.h"
#include "launcher/Activation.h"
#include "launcher/LauncherState.h"
#include "launcher/ScanCodeKeys.h"
#include "launcher/WindowProcedure.h"
#include "launcher/tests/RecordingEngine.h"
#include "launcher/tests/TestSystem.h"

namespace {

using Calls = std::vector<std::string>;

// Packs the fields of a key message's lParam: repeat count 1 in the low word, the scan code from
// bit 16, the extended flag in bit 24, Alt held in bit 29, and for a release both bit 30 (was
// down) and bit 31 (going up). For example keyParameter(0x0F, false, true, true) gives 0xE00F0001.
// The scan code must fit in 8 bits, or it would spill into the extended flag.
LPARAM keyParameter(unsigned scanCode, bool extended = false, bool alt = false, bool released = false) {
    uint32_t value = 1 | (scanCode << 16);
    if (extended) value |= 1u << 24;
    if (alt) value |= 1u << 29;
    if (released) value |= 3u << 30;
    // The step through int32_t keeps the sign: a release has bit 31 set and must become a negative
    // LPARAM where LPARAM is 64 bits wide too, not a large positive number.
    return static_cast<LPARAM>(static_cast<int32_t>(value));
}

// One message with everything it must cause. The calls are compared as a whole list, so an extra,
// missing or reordered engine call fails the case, and an empty list demands silence.
struct MessageCase {
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result;
    Calls calls;
    bool inactiveAfter;
};

// Test names say what a case is; the whole record would print as bytes.
void PrintTo(const MessageCase& c, std::ostream* out) { *out << c.name; }

class LauncherWindowProcedure : public testing::TestWithParam<MessageCase> {
protected:
    void SetUp() override { installRecordingEngine(); }
    // Activation takes and frees the mouse capture and clip.
    SharedDesktopLock desktop_;
};

// Calls the procedure directly with a null window, so neither a real window nor the message queue
// takes part. The calls are taken after the message and before the activation state is read from
// the launcher's shared state.
TEST_P(LauncherWindowProcedure, TurnsMessagesIntoEngineCalls) {
    const MessageCase& c = GetParam();
    EXPECT_EQ(c.result, launcherWindowProcedure(nullptr, c.message, c.wParam, c.lParam));
    EXPECT_EQ(c.calls, takeEngineCalls());
    EXPECT_EQ(c.inactiveAfter, launcher.inactive != 0);
}

// WM_MOUSEWHEEL carries the signed wheel distance in the high word of wParam, 120 for one notch.
const WPARAM mWHEEL_UP = static_cast<WPARAM>(120) << 16;
// Narrowed to 16 bits before the shift: -120 becomes 0xFF88 and the parameter 0xFF880000. Without
// that step the sign bits would also fill the upper half of a 64-bit WPARAM.
const WPARAM mWHEEL_DOWN = static_cast<WPARAM>(static_cast<uint16_t>(-120)) << 16;

// The button cases fix a numbering of left 1, right 2, middle 4 and extra buttons 8 and 16: left,
// middle and Shift together give 1 + 4 = 5, since Shift is no button. An extra-button message
// reports only the extra buttons, even with left or right held, and returns 1 where the others
// return 0. A wheel distance of zero counts as towards the user. SC_CLOSE | 2 is there because
// Windows uses the low four bits of a system command itself, so they must not hide the command.
// Alt+Tab and Alt+Escape deactivate before the key release is passed on.
INSTANTIATE_TEST_SUITE_P(
    Messages, LauncherWindowProcedure,
    testing::Values(
        MessageCase{"UpArrow", WM_KEYDOWN, VK_UP, keyParameter(0x48, true), 0, {"keyEvent 128 1"}, false},
        MessageCase{"Keypad8", WM_KEYDOWN, VK_NUMPAD0 + 8, keyParameter(0x48), 0, {"keyEvent 128 1"}, false},
        MessageCase{"RightCtrlLikeLeft", WM_KEYDOWN, VK_CONTROL, keyParameter(0x1D, true), 0, {"keyEvent 133 1"}, false},
        MessageCase{"LetterRelease", WM_KEYUP, 'A', keyParameter(0x1E, false, false, true), 0, {"keyEvent 97 0"}, false},
        MessageCase{"ScanCodeAbove127", WM_KEYDOWN, 0, keyParameter(0xE0), 0, {"keyEvent 0 1"}, false},
        MessageCase{"AltDown", WM_SYSKEYDOWN, VK_MENU, keyParameter(0x38, false, true), 0, {"keyEvent 132 1"}, false},
        MessageCase{"F12", WM_KEYDOWN, VK_F12, keyParameter(0x58), 0, {"keyEvent 146 1"}, false},
        MessageCase{"AltTab", WM_SYSKEYUP, VK_TAB, keyParameter(0x0F, false, true, true), 0,
                    {"appDeactivate", "keyEvent 9 0"}, true},
        MessageCase{"AltEscape", WM_SYSKEYUP, VK_ESCAPE, keyParameter(0x01, false, true, true), 0,
                    {"appDeactivate", "keyEvent 27 0"}, true},
        MessageCase{"TabUpWithoutAlt", WM_SYSKEYUP, VK_TAB, keyParameter(0x0F, false, false, true), 0,
                    {"keyEvent 9 0"}, false},
        MessageCase{"WheelAway", WM_MOUSEWHEEL, mWHEEL_UP, 0, 0, {"keyEvent 240 1", "keyEvent 240 0"}, false},
        MessageCase{"WheelTowards", WM_MOUSEWHEEL, mWHEEL_DOWN, 0, 0, {"keyEvent 239 1", "keyEvent 239 0"}, false},
        MessageCase{"WheelZero", WM_MOUSEWHEEL, 0, 0, 0, {"keyEvent 239 1", "keyEvent 239 0"}, false},
        MessageCase{"Close", WM_CLOSE, 0, 0, 0, {"executeCommand quit prompt\n"}, false},
        MessageCase{"Buttons", WM_LBUTTONDOWN, MK_LBUTTON | MK_MBUTTON | MK_SHIFT, 0, 0, {"mouseButtons 5"}, false},
        MessageCase{"MoveWithRight", WM_MOUSEMOVE, MK_RBUTTON, 0, 0, {"mouseButtons 2"}, false},
        MessageCase{"ExtraButtonWithLeftHeld", WM_XBUTTONDOWN, MK_LBUTTON | MK_XBUTTON1 | (XBUTTON1 << 16), 0, 1,
                    {"mouseButtons 8"}, false},
        MessageCase{"SecondExtraButton", WM_XBUTTONUP, MK_XBUTTON2 | MK_RBUTTON, 0, 1, {"mouseButtons 16"}, false},
        MessageCase{"ScreenSaverRefused", WM_SYSCOMMAND, SC_SCREENSAVE, 0, 0, {}, false},
        MessageCase{"SystemCloseRefused", WM_SYSCOMMAND, SC_CLOSE | 2, 0, 0, {}, false},
        MessageCase{"OtherSystemCommand", WM_SYSCOMMAND, SC_KEYMENU, 0, 0,
                    {"beforeSystemCommand", "afterSystemCommand"}, false},
        MessageCase{"SystemCharacterIgnored", WM_SYSCHAR, 'x', 0, 0, {}, false},
        MessageCase{"Deactivation", WM_ACTIVATEAPP, 0, 0, 0,
                    {"appDeactivate", "setDeactivatedFullscreen 1", "setDeactivated 1", "releaseAllKeys",
                     "keysReleased", "inputReset", "releaseAllKeys", "keysReleased", "inputReset"},
                    true},
        MessageCase{"Activation", WM_ACTIVATEAPP, 1, 0, 0,
                    {"appActivate", "appActivated", "setDeactivatedFullscreen 0", "setDeactivated 0",
                     "releaseAllKeys", "keysReleased", "inputReset", "releaseAllKeys", "keysReleased",
                     "inputReset"},
                    false}),
    [](const testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.name); });

// The message number is handed out at run time, so the procedure can know it only through
// launcher.wheelMessage, which the test fills in itself. The result must be the same press and
// release pair that WM_MOUSEWHEEL gives.
TEST(LauncherWindowProcedure, RegisteredWheelMessageCountsAsTheWheel) {
    installRecordingEngine();
    launcher.wheelMessage = RegisterWindowMessageA("MSWHEEL_ROLLMSG");
    // Zero means the registration failed; it is also the number of WM_NULL, so going on would test
    // the wrong message.
    ASSERT_NE(0u, launcher.wheelMessage);
    EXPECT_EQ(0, launcherWindowProcedure(nullptr, launcher.wheelMessage, mWHEEL_UP, 0));
    EXPECT_EQ((Calls{"keyEvent 240 1", "keyEvent 240 0"}), takeEngineCalls());
}

// Asks the key lookup directly, with the extended, Alt and release bits clear. On such a plain
// scan code the keypad gives its navigation keys, such as 151 for 0x47, except that 0x4C gives
// '5'.
TEST(LauncherWindowProcedure, ScanCodeTableMatchesTheKeyboard) {
    struct Key {
        unsigned scanCode;
        int key;
    };
    // The last row holds the codes that must yield 0: three inside the 7-bit range that have no
    // key, then 0x80 and 0xFF, which lie beyond it and must not be looked up past the end of a
    // 128-entry range.
    const Key keys[] = {{0x01, 27},  {0x02, '1'}, {0x0B, '0'}, {0x0C, '-'},  {0x0E, 127}, {0x0F, 9},
                        {0x10, 'q'}, {0x1C, 13},  {0x29, '`'}, {0x2B, '\\'}, {0x35, '/'}, {0x36, 134},
                        {0x37, '*'}, {0x39, ' '}, {0x3B, 135}, {0x44, 144}, {0x45, 255}, {0x47, 151},
                        {0x49, 150}, {0x4A, '-'}, {0x4B, 130}, {0x4C, '5'}, {0x4D, 131}, {0x4E, '+'},
                        {0x4F, 152}, {0x50, 129}, {0x51, 149}, {0x52, 147}, {0x53, 148}, {0x57, 145},
                        {0x3A, 0},   {0x46, 0},   {0x7F, 0},   {0x80, 0},   {0xFF, 0}};
    for (const Key& k : keys)
        EXPECT_EQ(k.key, keyForKeyMessage(keyParameter(k.scanCode))) << "scan code " << k.scanCode;
}

// Gives the test window default handling, so the launcher's procedure runs only when the test
// calls it and not for the messages that creating and moving the window send.
LRESULT CALLBACK idleProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

// Only the size message is delivered; the window is never really minimised. It starts at (100, 50)
// with 320 by 200 pixels and must end at (0, -20), 0 wide and 20 high, which puts its bottom edge
// at 0, just above the screen's top.
TEST(LauncherWindowProcedure, MinimisingMovesTheWindowOutOfSight) {
    installRecordingEngine();
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = idleProcedure;
    windowClass.lpszClassName = "LauncherMinimiseTest";
    ASSERT_NE(0, RegisterClassA(&windowClass));
    HWND window = CreateWindowExA(0, "LauncherMinimiseTest", "", WS_POPUP, 100, 50, 320, 200, nullptr,
                                  nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(0, launcherWindowProcedure(window, WM_SIZE, SIZE_MINIMIZED, 0));
    RECT rect;
    ASSERT_TRUE(GetWindowRect(window, &rect));
    EXPECT_EQ(0, rect.left);
    EXPECT_EQ(-20, rect.top);
    EXPECT_EQ(0, rect.right - rect.left);
    EXPECT_EQ(20, rect.bottom - rect.top);
    // Any other size change leaves the window alone.
    EXPECT_EQ(0, launcherWindowProcedure(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(640, 480)));
    // Reads the rectangle afresh: the 640 by 480 in the restore message must not have been
    // applied, and the window is not brought back either.
    ASSERT_TRUE(GetWindowRect(window, &rect));
    EXPECT_EQ(-20, rect.top);
    DestroyWindow(window);
    UnregisterClassA("LauncherMinimiseTest", nullptr);
}

// ShowCursor has no way to ask for the count without changing it: it returns the count after its
// own step. Each check therefore makes one step, corrects the returned number by 1 to get the
// count before it, and then makes the opposite step so the next part starts from an unchanged
// count.
TEST(LauncherCursor, ShowCursorBringsTheDisplayCountToTheWantedSide) {
    installRecordingEngine();
    // Start from a count far below zero: showing climbs to 0, one call at a time.
    int count = ShowCursor(TRUE);
    while (count < 0) count = ShowCursor(TRUE);
    while (count > -4) count = ShowCursor(FALSE);
    // From -4 this takes four steps of the system count, yet it is a single ask in the launcher's
    // own count checked at the end.
    showCursor(true);
    EXPECT_EQ(0, ShowCursor(FALSE) + 1);
    ShowCursor(TRUE);
    // From 0, hiding goes to -1 and showing back to 0.
    showCursor(false);
    EXPECT_EQ(-1, ShowCursor(TRUE) - 1);
    ShowCursor(FALSE);
    showCursor(true);
    EXPECT_EQ(0, ShowCursor(TRUE) - 1);
    ShowCursor(FALSE);
    // A count far above zero is brought down to 1 at most when showing.
    for (int i = 0; i < 4; ++i) ShowCursor(TRUE);
    // The count stands at 4 here, so showing has to lower it; the other two shows had to raise it.
    showCursor(true);
    EXPECT_EQ(1, ShowCursor(TRUE) - 1);
    ShowCursor(FALSE);
    EXPECT_EQ(2, launcher.cursorShowCount);  // the launcher's own asks: three shows, one hide
}

}  // namespace
