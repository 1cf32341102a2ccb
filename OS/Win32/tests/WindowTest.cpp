// Windows over SDL: messages made from SDL's events, the pump, the cursor and the other User32
// calls. Runs on SDL's offscreen driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OS/Win32/LastError.h"
#include "OS/Win32/ThreadMessages.h"
#include "OS/Win32/Threads.h"
#include "OS/Win32/User32.h"
#include "OS/Win32/WindowBackend.h"

namespace {

// Shared by the window procedure and the tests. It sits at file scope because a window procedure
// is a plain callback with no way to reach the fixture. Only messages that reach the procedure
// land here; those merely taken with PeekMessageA do not.
std::vector<MSG> dispatched;

// Records the message before the default handling runs, so messages that the handling sends in
// turn are listed after their cause: WM_CLOSE first, then the WM_DESTROY it leads to.
LRESULT CALLBACK recordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg = {window, message, wParam, lParam, 0, {0, 0}};
    dispatched.push_back(msg);
    return DefWindowProcA(window, message, wParam, lParam);
}

class Win32Window : public testing::Test {
protected:
    // Registers the class and shows one window for each test, then empties the queue and the
    // record, so that a test sees only the messages it causes itself.
    void SetUp() override {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = recordingProcedure;
        windowClass.lpszClassName = "Win32WindowTest";
        ASSERT_NE(0, RegisterClassA(&windowClass));
        // The class was registered as "Win32WindowTest"; the lower-case name checks that the
        // lookup ignores case. WS_POPUP gives no frame, so the client area starts at screen
        // position (100, 50), which the cursor tests count on.
        window = CreateWindowExA(0, "win32windowtest", "test", WS_POPUP, 100, 50, 320, 200, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_NE(nullptr, window);
        ShowWindow(window, SW_SHOW);
        drain();
        dispatched.clear();
    }
    void TearDown() override {
        // Some tests destroy the window themselves. It has to be gone before the class is
        // unregistered, since a class that still has windows is refused.
        if (IsWindow(window)) DestroyWindow(window);
        drain();
        EXPECT_TRUE(UnregisterClassA("Win32WindowTest", nullptr));
    }

    // Takes messages out without dispatching them, so queued ones never reach recordingProcedure
    // from here.
    void drain() {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    // SDL's events name their window by this number, not by a handle; the event builders below put
    // it in so that the message finds its HWND.
    Uint32 windowId() { return SDL_GetWindowID(Win32GetSDLWindow(window)); }

    // Pushes the event and returns the messages it made.
    std::vector<MSG> messagesFor(SDL_Event event) {
        // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a
        // negative value on failure.
        EXPECT_EQ(1, SDL_PushEvent(&event));
        std::vector<MSG> messages;
        MSG msg;
        // Peeking for this window leaves out the messages posted to the thread. The loop ends when
        // nothing is left, so a WM_PAINT must also go away once taken, although nothing here
        // paints; it is left out because it can turn up beside any event.
        while (PeekMessageA(&msg, window, 0, 0, PM_REMOVE))
            if (msg.message != WM_PAINT) messages.push_back(msg);
        return messages;
    }

    // The key symbol stays zero, so the virtual key has to be worked out from the scan code.
    // Modifiers travel in the event itself, as pushing an event does not change SDL's own keyboard
    // state.
    SDL_Event key(Uint32 type, SDL_Scancode scancode, Uint16 mod = KMOD_NONE) {
        SDL_Event event = {};
        event.type = type;
        event.key.windowID = windowId();
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = scancode;
        event.key.keysym.mod = mod;
        return event;
    }

    // x and y are relative to the window's client area, as SDL reports them.
    SDL_Event button(Uint32 type, Uint8 which, int x, int y) {
        SDL_Event event = {};
        event.type = type;
        event.button.windowID = windowId();
        event.button.button = which;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
        return event;
    }

    SDL_Event windowEvent(Uint8 what) {
        SDL_Event event = {};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = windowId();
        event.window.event = what;
        return event;
    }

    HWND window = nullptr;
};

// One key event and the message expected for it.
struct KeyCase {
    const char* name;
    Uint32 type;
    SDL_Scancode scancode;
    Uint16 mod;
    UINT message;
    WPARAM virtualKey;
    // The repeat count is in the low word, the scan code in bits 16 to 23, then bit 24 for an
    // extended key, 29 for Alt held, 30 for the key having been down before and 31 for a release.
    // 0xE00F0001 is thus one release (bits 30 and 31) of scan code 0x0F with Alt (bit 29).
    uint32_t lParam;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the bytes of the
// structure.
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class Win32WindowKeys : public Win32Window, public testing::WithParamInterface<KeyCase> {};

TEST_P(Win32WindowKeys, CarryScanCodeAndFlags) {
    const KeyCase& c = GetParam();
    const std::vector<MSG> messages = messagesFor(key(c.type, c.scancode, c.mod));
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(c.message, messages[0].message);
    EXPECT_EQ(c.virtualKey, messages[0].wParam);
    // LPARAM is as wide as a pointer, so a release such as 0xC01E0001 may be sign-extended on
    // 64-bit; only the low 32 bits are compared.
    EXPECT_EQ(c.lParam, static_cast<uint32_t>(messages[0].lParam));
    EXPECT_EQ(window, messages[0].hwnd);
}

// The cases come in telling pairs. The up arrow and keypad 8 share scan code 0x48 and differ in
// bit 24 alone. Tab with Alt becomes a system key with bit 29 set, while F10 is a system key
// without it. A key that has no scan code still makes a message, with virtual key 0. The lambda
// names each test after its case, so the names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Keys, Win32WindowKeys,
    testing::Values(KeyCase{"UpArrow", SDL_KEYDOWN, SDL_SCANCODE_UP, KMOD_NONE, WM_KEYDOWN, VK_UP, 0x01480001},
                    KeyCase{"Keypad8", SDL_KEYDOWN, SDL_SCANCODE_KP_8, KMOD_NONE, WM_KEYDOWN, VK_NUMPAD0 + 8, 0x00480001},
                    KeyCase{"LetterRelease", SDL_KEYUP, SDL_SCANCODE_A, KMOD_NONE, WM_KEYUP, 'A', 0xC01E0001},
                    KeyCase{"RightCtrl", SDL_KEYDOWN, SDL_SCANCODE_RCTRL, KMOD_RCTRL, WM_KEYDOWN, VK_CONTROL, 0x011D0001},
                    KeyCase{"AltItself", SDL_KEYDOWN, SDL_SCANCODE_LALT, KMOD_LALT, WM_SYSKEYDOWN, VK_MENU, 0x20380001},
                    KeyCase{"TabWithAlt", SDL_KEYDOWN, SDL_SCANCODE_TAB, KMOD_LALT, WM_SYSKEYDOWN, VK_TAB, 0x200F0001},
                    KeyCase{"TabUpWithAlt", SDL_KEYUP, SDL_SCANCODE_TAB, KMOD_LALT, WM_SYSKEYUP, VK_TAB, 0xE00F0001},
                    KeyCase{"F10IsASystemKey", SDL_KEYDOWN, SDL_SCANCODE_F10, KMOD_NONE, WM_SYSKEYDOWN, VK_F10, 0x00440001},
                    KeyCase{"Escape", SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, KMOD_NONE, WM_KEYDOWN, VK_ESCAPE, 0x00010001},
                    KeyCase{"KeyWithoutScanCode", SDL_KEYDOWN, SDL_SCANCODE_VOLUMEUP, KMOD_NONE, WM_KEYDOWN, 0, 0x00000001}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// The steps run in order on one window, and each expected wParam depends on all the steps before
// it; moving or removing a step changes the later ones.
TEST_F(Win32Window, MouseButtonsCarryTheButtonsHeldAfterEachEvent) {
    struct Step {
        Uint32 type;
        Uint8 button;
        UINT message;
        WPARAM wParam;
    };
    // The low word holds the buttons still down, so a release no longer lists its own button. For
    // the X buttons the high word tells which one changed: the third step gives 0x0001 | 0x0002 |
    // 0x0020 | 0x10000 = 0x10023. The last release brings the state back to 0.
    const Step steps[] = {
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, WM_LBUTTONDOWN, MK_LBUTTON},
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON},
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, WM_XBUTTONDOWN, MK_LBUTTON | MK_RBUTTON | MK_XBUTTON1 | (XBUTTON1 << 16)},
        {SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, WM_LBUTTONUP, MK_RBUTTON | MK_XBUTTON1},
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X2, WM_XBUTTONDOWN, MK_RBUTTON | MK_XBUTTON1 | MK_XBUTTON2 | (XBUTTON2 << 16)},
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, WM_MBUTTONDOWN, MK_RBUTTON | MK_XBUTTON1 | MK_XBUTTON2 | MK_MBUTTON},
        {SDL_MOUSEBUTTONUP, SDL_BUTTON_X1, WM_XBUTTONUP, MK_RBUTTON | MK_XBUTTON2 | MK_MBUTTON | (XBUTTON1 << 16)},
        {SDL_MOUSEBUTTONUP, SDL_BUTTON_X2, WM_XBUTTONUP, MK_RBUTTON | MK_MBUTTON | (XBUTTON2 << 16)},
        {SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, WM_RBUTTONUP, MK_MBUTTON},
        {SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, WM_MBUTTONUP, 0},
    };
    for (const Step& step : steps) {
        const std::vector<MSG> messages = messagesFor(button(step.type, step.button, 30, 40));
        ASSERT_EQ(1u, messages.size());
        EXPECT_EQ(step.message, messages[0].message);
        EXPECT_EQ(step.wParam, messages[0].wParam) << std::hex << step.message;
        EXPECT_EQ(30, GET_X_LPARAM(messages[0].lParam));
        EXPECT_EQ(40, GET_Y_LPARAM(messages[0].lParam));
    }
}

TEST_F(Win32Window, MotionMovesTheCursorInScreenPixels) {
    SDL_Event event = {};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = windowId();
    event.motion.x = 12;
    event.motion.y = 34;
    const std::vector<MSG> messages = messagesFor(event);
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(static_cast<UINT>(WM_MOUSEMOVE), messages[0].message);
    // The message carries client coordinates, whereas GetCursorPos below answers in screen
    // coordinates.
    EXPECT_EQ(MAKELPARAM(12, 34), messages[0].lParam);
    POINT cursor;
    ASSERT_TRUE(GetCursorPos(&cursor));
    // The window's origin is added: 100 + 12 = 112 and 50 + 34 = 84.
    EXPECT_EQ(112, cursor.x);
    EXPECT_EQ(84, cursor.y);
    // Both conversions rewrite the point in place, so the same variable goes to the client area
    // and back again.
    ASSERT_TRUE(ScreenToClient(window, &cursor));
    EXPECT_EQ(12, cursor.x);
    EXPECT_EQ(34, cursor.y);
    ASSERT_TRUE(ClientToScreen(window, &cursor));
    EXPECT_EQ(112, cursor.x);
}

TEST_F(Win32Window, WheelNotchesAreMultiplesOfWheelDelta) {
    // One notch is 120, so -2 notches give -240. A flipped wheel reports the opposite sign, which
    // has to be turned back: 1 becomes -120.
    const struct {
        int y;
        Uint32 direction;
        int delta;
    } cases[] = {{1, SDL_MOUSEWHEEL_NORMAL, 120}, {-2, SDL_MOUSEWHEEL_NORMAL, -240}, {1, SDL_MOUSEWHEEL_FLIPPED, -120}};
    for (const auto& c : cases) {
        SDL_Event event = {};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.windowID = windowId();
        event.wheel.y = c.y;
        event.wheel.direction = c.direction;
        const std::vector<MSG> messages = messagesFor(event);
        ASSERT_EQ(1u, messages.size());
        EXPECT_EQ(static_cast<UINT>(WM_MOUSEWHEEL), messages[0].message);
        // The delta is a signed value in the high word; the macro restores its sign, which a plain
        // shift of wParam would lose.
        EXPECT_EQ(c.delta, GET_WHEEL_DELTA_WPARAM(messages[0].wParam));
    }
}

TEST_F(Win32Window, FocusCloseAndMinimiseBecomeWindowMessages) {
    // The result is ignored because the number of messages depends on whether the application was
    // active before. Only a change of state makes a WM_ACTIVATEAPP, so the test needs a known
    // start.
    messagesFor(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));  // start from an inactive application
    std::vector<MSG> messages = messagesFor(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(static_cast<UINT>(WM_ACTIVATEAPP), messages[0].message);
    EXPECT_EQ(1u, messages[0].wParam);
    EXPECT_TRUE(messagesFor(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)).empty());  // already active
    messages = messagesFor(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(static_cast<UINT>(WM_ACTIVATEAPP), messages[0].message);
    EXPECT_EQ(0u, messages[0].wParam);

    // The event only queues WM_CLOSE. Nothing dispatches it here, so the window survives to take
    // the next event.
    messages = messagesFor(windowEvent(SDL_WINDOWEVENT_CLOSE));
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(static_cast<UINT>(WM_CLOSE), messages[0].message);

    messages = messagesFor(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(static_cast<UINT>(WM_SIZE), messages[0].message);
    EXPECT_EQ(static_cast<WPARAM>(SIZE_MINIMIZED), messages[0].wParam);
}

// As on the platform, activation that the program itself causes is sent at once: giving a window
// the focus activates an inactive program, and destroying its last window deactivates it.
TEST_F(Win32Window, FocusActivatesAndDestroyingTheLastWindowDeactivatesAtOnce) {
    messagesFor(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));  // start from an inactive application
    // From here on the record is checked without pumping the queue: a message that was posted
    // instead of sent would be missing from it.
    dispatched.clear();
    SetFocus(window);
    SetForegroundWindow(window);  // already active: no second message
    ASSERT_EQ(1u, dispatched.size());
    EXPECT_EQ(static_cast<UINT>(WM_ACTIVATEAPP), dispatched[0].message);
    EXPECT_EQ(1u, dispatched[0].wParam);

    dispatched.clear();
    ASSERT_TRUE(DestroyWindow(window));
    // The deactivation comes first, while the window still exists to receive it, and WM_DESTROY
    // follows.
    ASSERT_EQ(2u, dispatched.size());
    EXPECT_EQ(static_cast<UINT>(WM_ACTIVATEAPP), dispatched[0].message);
    EXPECT_EQ(0u, dispatched[0].wParam);
    EXPECT_EQ(static_cast<UINT>(WM_DESTROY), dispatched[1].message);
    EXPECT_EQ(nullptr, GetFocus());
}

TEST_F(Win32Window, DestroyingTheFocusWindowHandsTheFocusToAnotherVisibleOne) {
    // The second window is created visible, as the focus is expected to pass to a visible one.
    HWND other = CreateWindowExA(0, "Win32WindowTest", "other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                                 nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, other);
    SetForegroundWindow(window);
    dispatched.clear();
    ASSERT_TRUE(DestroyWindow(window));
    ASSERT_EQ(1u, dispatched.size());  // the program stays active
    EXPECT_EQ(static_cast<UINT>(WM_DESTROY), dispatched[0].message);
    EXPECT_EQ(other, GetFocus());
    EXPECT_EQ(other, GetForegroundWindow());
    // TearDown knows only the fixture's own window. If this one were left, unregistering the class
    // would fail.
    DestroyWindow(other);
}

TEST_F(Win32Window, DispatchReachesTheProcedureAndCloseDestroysByDefault) {
    messagesFor(windowEvent(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(IsWindow(window));  // taken from the queue, not yet handled
    MSG close = {window, WM_CLOSE, 0, 0, 0, {0, 0}};
    // The close message is built by hand because messagesFor has already taken the queued one.
    // Dispatching it runs recordingProcedure, whose DefWindowProcA call destroys the window.
    DispatchMessageA(&close);
    ASSERT_GE(dispatched.size(), 2u);
    EXPECT_EQ(static_cast<UINT>(WM_CLOSE), dispatched[0].message);
    EXPECT_EQ(static_cast<UINT>(WM_DESTROY), dispatched[1].message);
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(Win32Window, PostedAndThreadMessagesComeInOrderAndByFilter) {
    // The three messages are queued in another order than they are expected back, so the test
    // tells the priority of the sources from mere order of arrival.
    ASSERT_TRUE(PostMessageA(window, WM_USER + 1, 11, 0));
    ASSERT_TRUE(PostThreadMessageA(GetCurrentThreadId(), WM_USER + 2, 22, 0));
    SDL_Event down = key(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
    ASSERT_EQ(1, SDL_PushEvent(&down));

    MSG msg;
    // A filter picks the key out from behind the posted message, and PM_NOREMOVE leaves it.
    ASSERT_TRUE(PeekMessageA(&msg, window, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE));
    EXPECT_EQ(static_cast<UINT>(WM_KEYDOWN), msg.message);
    // With no window: the thread's own queue first, then posted, then input.
    const UINT expected[] = {WM_USER + 2, WM_USER + 1, WM_KEYDOWN};
    // A WM_PAINT may slip in before any of these, and one is skipped in each round.
    for (UINT message : expected) {
        ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
        if (msg.message == WM_PAINT) {
            ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
        }
        EXPECT_EQ(message, msg.message);
    }
    // msg still holds the key press from the last round; TranslateMessage returns TRUE for a key
    // message. Anything it adds to the queue is removed in TearDown.
    EXPECT_TRUE(TranslateMessage(&msg));
}

TEST_F(Win32Window, DestroyedWindowsLoseTheirQueuedMessages) {
    PostMessageA(window, WM_USER + 3, 0, 0);
    ASSERT_TRUE(DestroyWindow(window));
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) EXPECT_NE(static_cast<UINT>(WM_USER + 3), msg.message);
    // The handle is stale by now, so a second call must fail and set the error instead of
    // destroying anything.
    EXPECT_FALSE(DestroyWindow(window));
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE), GetLastError());
}

TEST_F(Win32Window, ClassWithWindowsCannotBeUnregistered) {
    EXPECT_FALSE(UnregisterClassA("Win32WindowTest", nullptr));
    EXPECT_EQ(static_cast<DWORD>(ERROR_CLASS_HAS_WINDOWS), GetLastError());
    WNDCLASSA again = {};
    again.lpfnWndProc = recordingProcedure;
    // The same class name in capitals: names are compared without case, so this is a duplicate and
    // registration returns 0.
    again.lpszClassName = "WIN32WINDOWTEST";
    EXPECT_EQ(0, RegisterClassA(&again));
}

TEST_F(Win32Window, RectanglesFollowMovesAndStyles) {
    RECT rect;
    ASSERT_TRUE(GetClientRect(window, &rect));
    EXPECT_EQ((RECT{0, 0, 320, 200}).right, rect.right);
    EXPECT_EQ(200, rect.bottom);
    // Position and size go in, but GetWindowRect gives edges: right is 10 + 640 = 650 and bottom
    // is 20 + 480 = 500, both just outside the window.
    ASSERT_TRUE(MoveWindow(window, 10, 20, 640, 480, TRUE));
    ASSERT_TRUE(GetWindowRect(window, &rect));
    EXPECT_EQ(10, rect.left);
    EXPECT_EQ(20, rect.top);
    EXPECT_EQ(650, rect.right);
    EXPECT_EQ(500, rect.bottom);
    // The procedure heard of the move and the new size.
    ASSERT_EQ(2u, dispatched.size());
    // No message was pumped since MoveWindow, so both were sent straight to the procedure, the
    // move before the size.
    EXPECT_EQ(static_cast<UINT>(WM_MOVE), dispatched[0].message);
    EXPECT_EQ(static_cast<UINT>(WM_SIZE), dispatched[1].message);
    // WM_SIZE carries the client area's size, which equals the window's here because a popup has
    // no frame.
    EXPECT_EQ(MAKELPARAM(640, 480), dispatched[1].lParam);

    // Without a border or caption the window rectangle is the client rectangle, so the call
    // succeeds and changes nothing.
    RECT popup = {0, 0, 640, 480};
    ASSERT_TRUE(AdjustWindowRectEx(&popup, WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, FALSE, WS_EX_APPWINDOW));
    EXPECT_EQ(0, popup.left);
    EXPECT_EQ(480, popup.bottom);
    RECT framed = {0, 0, 640, 480};
    // With a frame the rectangle grows outwards: left and top go below zero and right passes 640.
    // The exact widths are left open.
    ASSERT_TRUE(AdjustWindowRect(&framed, WS_OVERLAPPEDWINDOW, FALSE));
    EXPECT_LT(framed.left, 0);
    EXPECT_LT(framed.top, framed.left);  // the caption is above
    EXPECT_GT(framed.right, 640);
}

TEST_F(Win32Window, CaptureAndClipKeepTheCursorInside) {
    // SetCapture returns the window that held the capture before, here none.
    EXPECT_EQ(nullptr, SetCapture(window));
    EXPECT_EQ(window, GetCapture());
    // This is exactly the window's client area on the screen: 100 + 320 = 420 and 50 + 200 = 250.
    RECT clip = {100, 50, 420, 250};
    ASSERT_TRUE(ClipCursor(&clip));
    ASSERT_TRUE(SetCursorPos(1000, 10));
    POINT cursor;
    GetCursorPos(&cursor);
    // The right and bottom edges are exclusive, so x = 1000 is held to 420 - 1 = 419. The top edge
    // is inclusive, so y = 10 is raised to 50.
    EXPECT_EQ(419, cursor.x);
    EXPECT_EQ(50, cursor.y);
    RECT current;
    ASSERT_TRUE(GetClipCursor(&current));
    EXPECT_EQ(420, current.right);

    // Clip and capture do not belong to the fixture's window alone, so they are given up here. The
    // same SetCursorPos call then reaches 1000, which shows that the clip was the limit.
    ASSERT_TRUE(ClipCursor(nullptr));
    ASSERT_TRUE(ReleaseCapture());
    EXPECT_EQ(nullptr, GetCapture());
    ASSERT_TRUE(SetCursorPos(1000, 10));
    GetCursorPos(&cursor);
    EXPECT_EQ(1000, cursor.x);
}

TEST(Win32User, ShowCursorCountsBothWays) {
    // ShowCursor returns the count after the change, so start already includes this call. From a
    // count of 0 the results run 1, 0, -1, 0.
    const int start = ShowCursor(TRUE);
    EXPECT_EQ(start - 1, ShowCursor(FALSE));
    EXPECT_EQ(start - 2, ShowCursor(FALSE));
    EXPECT_EQ(start - 1, ShowCursor(TRUE));
    // The count is already back where it was before the test; this pair lowers and raises it once
    // more and leaves it there.
    ShowCursor(FALSE);
    ShowCursor(TRUE);
}

TEST(Win32User, MouseParametersAreKeptForTheProcess) {
    int parameters[3] = {};
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETMOUSE, 0, parameters, 0));
    // The setting is shared by the whole process, so the old values are kept and written back
    // after the check.
    const int saved[3] = {parameters[0], parameters[1], parameters[2]};
    int changed[3] = {1, 2, 0};
    ASSERT_TRUE(SystemParametersInfoA(SPI_SETMOUSE, 0, changed, 0));
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETMOUSE, 0, parameters, 0));
    EXPECT_EQ(1, parameters[0]);
    EXPECT_EQ(2, parameters[1]);
    EXPECT_EQ(0, parameters[2]);
    ASSERT_TRUE(SystemParametersInfoA(SPI_SETMOUSE, 0, const_cast<int*>(saved), 0));
    // An unknown action and a missing buffer are both refused with FALSE.
    EXPECT_FALSE(SystemParametersInfoA(0x9999, 0, parameters, 0));
    EXPECT_FALSE(SystemParametersInfoA(SPI_GETMOUSE, 0, nullptr, 0));
}

TEST(Win32User, RegisteredMessagesShareANumberPerName) {
    const UINT wheel = RegisterWindowMessageA("MSWHEEL_ROLLMSG");
    // Registered messages lie from 0xC000 up, clear of the WM_USER numbers that programs choose
    // themselves.
    EXPECT_GE(wheel, 0xC000u);
    // Names are matched without case, so the other spelling gets the same number; an empty name
    // gets 0, which means failure.
    EXPECT_EQ(wheel, RegisterWindowMessageA("mswheel_rollmsg"));
    EXPECT_NE(wheel, RegisterWindowMessageA("SomethingElse"));
    EXPECT_EQ(0u, RegisterWindowMessageA(""));
}

TEST(Win32User, MessageBoxWithoutADisplayGoesToStandardError) {
    // Capturing has to start before the first box, and GetCapturedStderr ends it. Each box writes
    // its caption, a colon, its text and a line break.
    testing::internal::CaptureStderr();
    EXPECT_EQ(IDOK, MessageBoxA(nullptr, "Window Creation Error.", "ERROR", MB_OK | MB_ICONEXCLAMATION));
    // With nobody to press a button the call returns at once with the agreeing answer: IDOK for a
    // plain box, IDYES for a yes-or-no question.
    EXPECT_EQ(IDYES, MessageBoxA(nullptr, "Again?", "Question", MB_YESNO));
    EXPECT_EQ("ERROR: Window Creation Error.\nQuestion: Again?\n", testing::internal::GetCapturedStderr());
}

}  // namespace
