#include "launcher/WindowProcedure.h"

#include "OS/Win32/Messages.h"
#include "OS/Win32/Window.h"
#include "launcher/Activation.h"
#include "launcher/LauncherState.h"
#include "launcher/ScanCodeKeys.h"

namespace {

constexpr LPARAM mALT_HELD = static_cast<LPARAM>(1) << 29;
constexpr LPARAM mKEY_RELEASED = static_cast<LPARAM>(1) << 31;

// One notch as a press and a release of the wheel key.
void wheelNotch(WPARAM wParam) {
    const int key = static_cast<short>(HIWORD(wParam)) > 0 ? KEY_WHEEL_AWAY : KEY_WHEEL_TOWARDS;
    launcher.engineApi.keyEvent(key, 1);
    launcher.engineApi.keyEvent(key, 0);
}

int buttonMask(WPARAM wParam) {
    return ((wParam & MK_LBUTTON) ? 1 : 0) | ((wParam & MK_RBUTTON) ? 2 : 0) |
           ((wParam & MK_MBUTTON) ? 4 : 0);
}

int extraButtonMask(WPARAM wParam) {
    return ((wParam & MK_XBUTTON1) ? 8 : 0) | ((wParam & MK_XBUTTON2) ? 16 : 0);
}

}  // namespace

LRESULT CALLBACK launcherWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The registered wheel message has no fixed number, so it is tested before the switch.
    if (launcher.wheelMessage && message == launcher.wheelMessage) {
        wheelNotch(wParam);
        return DefWindowProcA(window, message, wParam, lParam);
    }
    switch (message) {
    case MM_MCINOTIFY:
    case WM_MOVE:
    case WM_SYSCHAR:
        return 0;
    case WM_SIZE:
        if (wParam == SIZE_MINIMIZED) MoveWindow(window, 0, -20, 0, 20, FALSE);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_CLOSE:
        // Closing from outside only asks the engine; the window stays.
        launcher.engineApi.executeCommand("quit prompt\n");
        return 0;
    case WM_ACTIVATEAPP:
        // Destroying the window at shutdown deactivates the program after the engine has gone.
        if (launcher.engineBound) onActivateApp(wParam == 1);
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        launcher.engineApi.keyEvent(keyForKeyMessage(lParam), 1);
        return 0;
    case WM_SYSKEYUP:
        // Alt+Tab and Alt+Escape leave the game: stop taking input before the focus goes.
        if ((wParam == VK_TAB || wParam == VK_ESCAPE) && (lParam & mALT_HELD) && (lParam & mKEY_RELEASED)) {
            launcher.inactive = 1;
            launcher.engineApi.appDeactivate();
        }
        launcher.engineApi.keyEvent(keyForKeyMessage(lParam), 0);
        return 0;
    case WM_KEYUP:
        launcher.engineApi.keyEvent(keyForKeyMessage(lParam), 0);
        return 0;
    case WM_SYSCOMMAND: {
        // The low four bits of the command are the system's own.
        const WPARAM command = wParam & 0xFFF0;
        if (command == SC_SCREENSAVE || command == SC_CLOSE) return 0;
        launcher.engineApi.beforeSystemCommand();
        const LRESULT result = DefWindowProcA(window, message, wParam, lParam);
        launcher.engineApi.afterSystemCommand();
        return result;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        launcher.engineApi.mouseButtons(buttonMask(wParam));
        return 0;
    case WM_MOUSEWHEEL:
        wheelNotch(wParam);
        return 0;
    case WM_XBUTTONDOWN:
    case WM_XBUTTONUP:
        launcher.engineApi.mouseButtons(extraButtonMask(wParam));
        return 1;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}
