/*
 * Keeps the pointer's position, clip rectangle, capture window and show count as its own records,
 * in screen coordinates where they are positions, and passes changes on to SDL. Motion events
 * enter through noteCursorPosition and GetCursorPos reads the record back, so callers see a
 * clipped position whatever SDL does. Several calls also work before video has started: they then
 * change only the records.
 */
#include "OS/Win32/Cursor.h"

#include <SDL.h>

#include <algorithm>

#include "OS/Win32/LastError.h"
#include "OS/Win32/User32/Video.h"
#include "OS/Win32/User32/WindowObject.h"

namespace {

// The pointer shows while this is 0 or more, so two hides need two shows to undo them.
int displayCount = 0;
HWND captureWindow = nullptr;
bool clipped = false;
RECT clipRect = {0, 0, 0, 0};
POINT cursor = {0, 0};

// The window whose SDL window carries the clip (the capture window, else any).
WindowObject* clipWindow() {
    // The capture handle may name a window that findWindow no longer knows; the first window then
    // stands in.
    WindowObject* window = findWindow(captureWindow);
    return window ? window : findWindow(firstWindow());
}

void applyClip() {
    WindowObject* window = clipWindow();
    if (!window) return;
    if (!clipped) {
        // A null rectangle lifts SDL's confinement.
        SDL_SetWindowMouseRect(window->backend, nullptr);
        return;
    }
    // SDL confines the pointer relative to the window's client area.
    SDL_Rect area = {clipRect.left - window->client.left, clipRect.top - window->client.top,
                     clipRect.right - clipRect.left, clipRect.bottom - clipRect.top};
    SDL_SetWindowMouseRect(window->backend, &area);
}

POINT clampToClip(POINT point) {
    if (!clipped) return point;
    // Right and bottom are exclusive: with a clip from 0 to 640, x = 700 becomes 639. ClipCursor
    // refuses empty rectangles, so the lower bound never passes the upper one.
    point.x = std::max(clipRect.left, std::min(point.x, clipRect.right - 1));
    point.y = std::max(clipRect.top, std::min(point.y, clipRect.bottom - 1));
    return point;
}

}  // namespace

void noteCursorPosition(int x, int y) { cursor = clampToClip(POINT{x, y}); }

int WINAPI ShowCursor(BOOL show) {
    displayCount += show ? 1 : -1;
    if (videoStarted()) SDL_ShowCursor(displayCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return displayCount;
}

HWND WINAPI SetCapture(HWND window) {
    const HWND previous = captureWindow;
    if (!findWindow(window)) return previous;
    // Set before applyClip, which picks its window from this record.
    captureWindow = window;
    if (videoStarted()) SDL_CaptureMouse(SDL_TRUE);  // refused by some displays; the record stays
    applyClip();
    return previous;
}

BOOL WINAPI ReleaseCapture() {
    if (captureWindow && videoStarted()) SDL_CaptureMouse(SDL_FALSE);
    captureWindow = nullptr;
    return TRUE;
}

HWND WINAPI GetCapture() { return findWindow(captureWindow) ? captureWindow : nullptr; }

BOOL WINAPI ClipCursor(const RECT* rect) {
    // Checked before anything is stored, so a refused rectangle leaves the earlier clip in force.
    if (rect && (rect->right <= rect->left || rect->bottom <= rect->top)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    clipped = rect != nullptr;
    if (rect) clipRect = *rect;
    applyClip();
    // Pulls the recorded position inside the new clip at once, without waiting for a motion event.
    cursor = clampToClip(cursor);
    return TRUE;
}

BOOL WINAPI GetClipCursor(RECT* rect) {
    if (!rect) return FALSE;
    if (clipped) *rect = clipRect;
    else *rect = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return TRUE;
}

BOOL WINAPI GetCursorPos(POINT* point) {
    if (!point) return FALSE;
    *point = cursor;
    return TRUE;
}

BOOL WINAPI SetCursorPos(int x, int y) {
    // The record changes first, so GetCursorPos gives the new place even before SDL reports the
    // move.
    cursor = clampToClip(POINT{x, y});
    if (!videoStarted()) return TRUE;
    WindowObject* window = clipWindow();
    // Inside the client area the warp is relative to the window: x = 150 with the client's left
    // edge at 100 warps to 50. Elsewhere it uses screen coordinates.
    if (window && cursor.x >= window->client.left && cursor.x < window->client.right &&
        cursor.y >= window->client.top && cursor.y < window->client.bottom)
        SDL_WarpMouseInWindow(window->backend, cursor.x - window->client.left, cursor.y - window->client.top);
    else
        SDL_WarpMouseGlobal(cursor.x, cursor.y);
    return TRUE;
}

BOOL WINAPI ScreenToClient(HWND handle, POINT* point) {
    WindowObject* window = findWindow(handle);
    if (!window || !point) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    point->x -= window->client.left;
    point->y -= window->client.top;
    return TRUE;
}

BOOL WINAPI ClientToScreen(HWND handle, POINT* point) {
    WindowObject* window = findWindow(handle);
    if (!window || !point) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    point->x += window->client.left;
    point->y += window->client.top;
    return TRUE;
}
