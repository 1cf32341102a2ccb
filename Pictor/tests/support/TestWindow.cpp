/*
 * Creates and destroys the plain popup window the tests render into. Each creation registers the
 * window class and each destruction unregisters it; the adapter and fullscreen arguments are
 * ignored.
 */
#include "support/TestWindow.h"

#include "OS/Win32/User32.h"

namespace {

const char* const CLASS_NAME = "PictorTestClass";

LRESULT CALLBACK testWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

HWND createTestWindow(int, bool, int width, int height) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = testWindowProcedure;
    windowClass.lpszClassName = CLASS_NAME;
    RegisterClassA(&windowClass);
    // WS_POPUP has no border or caption, so the window size given is also the client size.
    HWND window = CreateWindowExA(0, CLASS_NAME, "PictorTest", WS_POPUP, 0, 0, width, height, nullptr, nullptr,
                                  nullptr, nullptr);
    ShowWindow(window, SW_SHOW);
    return window;
}

void destroyTestWindow(int, HWND window) {
    if (window != nullptr)
        DestroyWindow(window);
    // Comes after DestroyWindow, because a class cannot be unregistered while a window of it
    // exists.
    UnregisterClassA(CLASS_NAME, nullptr);
}
