/*
 * Computes where the window belongs, moves it there and confines the mouse to it. placeWindow
 * merely stores the result in the launcher state, so moveWindowToPlacement has to follow before
 * anything changes on screen.
 */
#include "launcher/WindowPlacement.h"

#include "OS/Win32/Cursor.h"
#include "OS/Win32/Window.h"
#include "launcher/LauncherState.h"

void placeWindow(int width, int height) {
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // One zero replaces both sizes: 640 × 0 becomes the whole screen, not 640 by the screen's
    // height.
    if (width == 0 || height == 0) {
        width = screenWidth;
        height = screenHeight;
    }
    if (launcher.fullscreen) {
        launcher.windowX = 0;
        launcher.windowY = 0;
    } else {
        if (width > screenWidth) width = screenWidth;
        if (height > screenHeight) height = screenHeight;
        // Centres the window: 1280 on a 1920 wide screen gives 640 >> 1 = 320. The limits above
        // keep the difference from going negative, which the unsigned shift would turn into a huge
        // offset.
        launcher.windowX = static_cast<int32_t>(static_cast<unsigned>(screenWidth - width) >> 1);
        launcher.windowY = static_cast<int32_t>(static_cast<unsigned>(screenHeight - height) >> 1);
    }
    launcher.clientRect = {0, 0, width, height};
}

void moveWindowToPlacement(bool repaint) {
    MoveWindow(launcher.window, launcher.windowX, launcher.windowY, launcher.clientRect.right,
               launcher.clientRect.bottom, repaint ? TRUE : FALSE);
}

void captureAndClipMouse() {
    ReleaseCapture();
    SetCapture(launcher.window);
    RECT rect;
    if (GetWindowRect(launcher.window, &rect)) ClipCursor(&rect);
}

void freeClipAndCapture() {
    ClipCursor(nullptr);
    ReleaseCapture();
}

void freeCursorClip() { ClipCursor(nullptr); }
