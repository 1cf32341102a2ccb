/*
 * Creates and destroys the window the display uses, and moves it when the renderer's mode changes.
 * Creation sets launcher.window and registers the window class; destruction undoes both, so the
 * pair can be repeated for another attempt at opening the display.
 */
#include "launcher/WindowCallbacks.h"

#include "Interfaces/RenderSettings.h"
#include "Interfaces/Renderer.h"
#include "OS/Win32/Cursor.h"
#include "OS/Win32/MessageBox.h"
#include "OS/Win32/System.h"
#include "OS/Win32/Window.h"
#include "launcher/LauncherState.h"
#include "launcher/MessageBoxes.h"
#include "launcher/WindowPlacement.h"
#include "launcher/WindowProcedure.h"

namespace {

const char* const mWINDOW_CLASS = "LauncherZetaClass";
const char* const mWINDOW_TITLE = "LauncherZeta";

}  // namespace

HWND createWindowCallback(int, bool fullscreen, int width, int height) {
    WNDCLASSA windowClass = {};
    windowClass.style = CS_VREDRAW | CS_HREDRAW | CS_OWNDC;
    windowClass.lpfnWndProc = launcherWindowProcedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hIcon = LoadIconA(nullptr, IDI_WINLOGO);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = mWINDOW_CLASS;
    if (!RegisterClassA(&windowClass)) {
        showMessageBox("Failed To Register The Window Class.", "ERROR", MB_OK | MB_ICONEXCLAMATION);
        destroyWindowCallback(0, nullptr);
        return nullptr;
    }
    // Windows counts these calls: each FALSE lowers a counter by one, and the cursor shows only
    // while it is 0 or more.
    ShowCursor(FALSE);

    const DWORD exStyle = WS_EX_APPWINDOW | (fullscreen ? WS_EX_TOPMOST : 0);
    const DWORD style = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    RECT rect = {0, 0, width, height};
    // The popup style has no border or caption, so 1024 by 768 stays 1024 by 768.
    AdjustWindowRectEx(&rect, style, FALSE, exStyle);
    HWND window = CreateWindowExA(exStyle, mWINDOW_CLASS, mWINDOW_TITLE, style, 0, 0,
                                  rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    if (!window) {
        showMessageBox("Window Creation Error.", "ERROR", MB_OK | MB_ICONEXCLAMATION);
        // With no window to destroy, this only unregisters the class; left registered, it would
        // make RegisterClassA fail on the next attempt.
        destroyWindowCallback(0, nullptr);
        return nullptr;
    }
    // Known before it is shown: showing and focusing it activates the program at once, and the
    // window procedure's activation acts on launcher.window.
    launcher.window = window;
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    SetFocus(window);
    return window;
}

void destroyWindowCallback(int, HWND window) {
    // The window goes first, since Windows refuses to unregister a class that still has one.
    // launcher.window keeps the handle while DestroyWindow sends its messages.
    if (window && !DestroyWindow(window))
        showMessageBox("Could Not Release hWnd.", "SHUTDOWN ERROR", MB_OK | MB_ICONINFORMATION);
    if (!UnregisterClassA(mWINDOW_CLASS, GetModuleHandleA(nullptr)))
        showMessageBox("Could Not Unregister Class.", "SHUTDOWN ERROR", MB_OK | MB_ICONINFORMATION);
    launcher.window = nullptr;
}

void modeChangedCallback() {
    if (!launcher.renderer || !launcher.CreateRenderFeatures) return;
    RenderSettings* settings = launcher.CreateRenderFeatures(launcher.renderer);
    if (!settings) return;
    launcher.renderer->readFeatures(settings);
    placeWindow(static_cast<int>(settings->getWidth()), static_cast<int>(settings->getHeight()));
    if (settings->getFullscreen()) {
        freeClipAndCapture();
    } else {
        moveWindowToPlacement(true);
        // While the program is inactive the window still moves, but the mouse is left alone.
        if (!launcher.inactive) captureAndClipMouse();
    }
    settings->release();
}
