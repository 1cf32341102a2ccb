#pragma once
// The mouse cursor: its display count, capture, clipping and position, and the mapping between
// screen and client coordinates. Main thread only.
#if defined(_WIN32)  // the platform's own declarations
#include <windows.h>
#else
#include "OS/Win32/WinTypes.h"

extern "C" {
// Raises or lowers the display count and returns it; the cursor is shown while it is 0 or more.
WIN32_API int WINAPI ShowCursor(BOOL show);
// Returns the window that had the capture.
WIN32_API HWND WINAPI SetCapture(HWND window);
WIN32_API BOOL WINAPI ReleaseCapture();
WIN32_API HWND WINAPI GetCapture();
// Keeps the cursor inside `rect` (screen pixels; right and bottom exclusive); null frees it.
WIN32_API BOOL WINAPI ClipCursor(const RECT* rect);
// The clip rectangle, or the whole screen when the cursor is free.
WIN32_API BOOL WINAPI GetClipCursor(RECT* rect);
// Screen position, as last moved by SDL's mouse events or SetCursorPos.
WIN32_API BOOL WINAPI GetCursorPos(POINT* point);
// Limited to the clip rectangle; moves the system's pointer where the display allows it.
WIN32_API BOOL WINAPI SetCursorPos(int x, int y);
WIN32_API BOOL WINAPI ScreenToClient(HWND window, POINT* point);
WIN32_API BOOL WINAPI ClientToScreen(HWND window, POINT* point);
}
#endif
