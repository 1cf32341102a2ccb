/*
 * Implements the window calls on top of SDL windows. A handle is the address of a record, and
 * findWindow accepts it only while that address is in the set of live windows. CreateWindowExA
 * makes the SDL window and the record and enters the pair before WM_CREATE; DestroyWindow undoes
 * this after WM_DESTROY. Calls from the program change the record and SDL and may run the window
 * procedure before they return, while the note functions only bring the records up to date. The
 * focus window and the active flag are shared by all windows, and painting is driven by a flag in
 * the record.
 */
#include <SDL.h>

#include <algorithm>
#include <unordered_set>

#include "OS/Win32/Cursor.h"
#include "OS/Win32/LastError.h"
#include "OS/Win32/Messages.h"
#include "OS/Win32/ThreadMessages.h"
#include "OS/Win32/User32/MessageQueue.h"
#include "OS/Win32/User32/Video.h"
#include "OS/Win32/User32/WindowObject.h"
#include "OS/Win32/WindowBackend.h"

namespace {

// CreateWindowExA stores the handle in the SDL window under this key and Win32FindWindow reads it
// back, so both have to use the same string.
const char* const mWINDOW_DATA = "Win32HWND";

// The set has no defined order, so code that takes the first match from it gets an arbitrary
// window, not the oldest or topmost one.
std::unordered_set<WindowObject*>& liveWindows() {
    static std::unordered_set<WindowObject*> windows;
    return windows;
}

HWND toHandle(WindowObject* window) { return reinterpret_cast<HWND>(window); }

int width(const RECT& rect) { return rect.right - rect.left; }
int height(const RECT& rect) { return rect.bottom - rect.top; }

// Moves the SDL window to the client rectangle; sizes SDL cannot show stay in the record only.
void applyClientRect(WindowObject* window) {
    SDL_SetWindowPosition(window->backend, window->client.left, window->client.top);
    if (width(window->client) > 0 && height(window->client) > 0)
        SDL_SetWindowSize(window->backend, width(window->client), height(window->client));
}

// Serves as both the foreground and the focus window, so GetForegroundWindow and GetFocus give the
// same answer. Null when no window has the focus.
HWND focusWindow = nullptr;
// One of the application's windows has the foreground and the focus (WM_ACTIVATEAPP).
bool applicationActive = false;

// As the platform does when a program brings one of its windows to the front or gives it the
// focus: an inactive application becomes active, and the window hears it at once.
void activateApplication(HWND handle) {
    // The message goes out only on the change from inactive to active; moving the focus between
    // two windows of an active application sends nothing here.
    if (noteApplicationActive(true)) SendMessageA(handle, WM_ACTIVATEAPP, TRUE, 0);
}

// Another visible window of the application than `handle`, or null.
HWND otherVisibleWindow(HWND handle) {
    for (WindowObject* window : liveWindows())
        if (toHandle(window) != handle && window->visible) return toHandle(window);
    return nullptr;
}

}  // namespace

bool noteApplicationActive(bool active) {
    const bool changed = applicationActive != active;
    applicationActive = active;
    return changed;
}

// The address is only compared, not followed, until it is found in the set. A null or destroyed
// handle therefore gives null instead of a read of freed memory.
WindowObject* findWindow(HWND handle) {
    auto* window = reinterpret_cast<WindowObject*>(handle);
    return liveWindows().count(window) ? window : nullptr;
}

// An SDL window that CreateWindowExA did not make carries no handle in its data and gives null
// too.
HWND findWindowBySDLId(unsigned id) {
    SDL_Window* backend = SDL_GetWindowFromID(id);
    return backend ? Win32FindWindow(backend) : nullptr;
}

HWND firstWindow() { return liveWindows().empty() ? nullptr : toHandle(*liveWindows().begin()); }

// WS_CAPTION is two bits, one of which is WS_BORDER, so a nonzero test would take a plain border
// for a caption. WS_OVERLAPPEDWINDOW has the thick frame and the caption: 8 pixels left, right and
// bottom, and 8 + 23 = 31 on top. A caption without the thick frame gives 1 and 24.
RECT frameInsets(DWORD style) {
    RECT insets = {0, 0, 0, 0};
    LONG border = 0;
    if (style & WS_THICKFRAME) border = 8;
    else if (style & WS_BORDER) border = 1;
    insets.left = insets.right = insets.bottom = border;
    insets.top = border + ((style & WS_CAPTION) == WS_CAPTION ? 23 : 0);
    return insets;
}

SDL_Window* Win32GetSDLWindow(HWND handle) {
    WindowObject* window = findWindow(handle);
    return window ? window->backend : nullptr;
}

HWND Win32FindWindow(SDL_Window* backend) {
    if (!backend) return nullptr;
    return static_cast<HWND>(SDL_GetWindowData(backend, mWINDOW_DATA));
}

HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                            int y, int w, int h, HWND, HMENU, HINSTANCE instance, LPVOID parameter) {
    Win32MakeThreadQueue();  // as on the platform, the creating thread has a message queue from here
    WindowClassRecord* windowClass = findWindowClass(className);
    if (!windowClass) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    if (!ensureVideo()) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // A default x replaces y as well, and a default width replaces the height, whatever the caller
    // passed for them.
    if (x == CW_USEDEFAULT) x = y = 0;
    if (w == CW_USEDEFAULT) {
        w = 640;
        h = 480;
    }
    // The caller's position and size include the frame, while the record keeps the client area. At
    // 0, 0 with 640 x 480 and WS_OVERLAPPEDWINDOW the client is {8, 31, 632, 472}, which is 624 x
    // 441.
    const RECT insets = frameInsets(style);
    auto* window = new WindowObject;
    window->windowClass = windowClass;
    window->style = style;
    window->exStyle = exStyle;
    window->client = {x + insets.left, y + insets.top, x + w - insets.right, y + h - insets.bottom};

    // Created hidden even for WS_VISIBLE, so that WM_CREATE runs first and ShowWindow below sets
    // the visible and paint flags.
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if ((style & WS_CAPTION) != WS_CAPTION) flags |= SDL_WINDOW_BORDERLESS;
    if (style & WS_THICKFRAME) flags |= SDL_WINDOW_RESIZABLE;
    if (exStyle & WS_EX_TOPMOST) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    // SDL gets at least 1 x 1, while the record keeps the computed size even when it is zero or
    // negative.
    window->backend = SDL_CreateWindow(windowName ? windowName : "", window->client.left,
                                       window->client.top, std::max(1, width(window->client)),
                                       std::max(1, height(window->client)), flags);
    // The record is not yet in the live set or counted in its class, so deleting it is the whole
    // cleanup.
    if (!window->backend) {
        delete window;
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    HWND handle = toHandle(window);
    // These three steps come before WM_CREATE, so the window procedure can already use the handle
    // in other window calls, and DestroyWindow can undo them if creation is refused.
    SDL_SetWindowData(window->backend, mWINDOW_DATA, handle);
    liveWindows().insert(window);
    ++windowClass->windows;

    // The fields are filled by position, and the structure puts height before width and y before
    // x. It lives on the stack, so its address is good only while WM_CREATE is being handled.
    CREATESTRUCTA create = {parameter, instance, nullptr, nullptr, h, w, y, x,
                            static_cast<LONG>(style), windowName, className, exStyle};
    if (SendMessageA(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        DestroyWindow(handle);
        // Set after DestroyWindow, whose messages run program code that could change the last
        // error.
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (style & WS_VISIBLE) ShowWindow(handle, SW_SHOW);
    return handle;
}

BOOL WINAPI DestroyWindow(HWND handle) {
    WindowObject* window = findWindow(handle);
    if (!window) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // The focus goes to another window of the application; with none left, the application is
    // deactivated, which the window hears before it is destroyed.
    if (focusWindow == handle) {
        // Only the focus record moves here; the window that takes over gets no message from this
        // call.
        focusWindow = otherVisibleWindow(handle);
        if (!focusWindow && noteApplicationActive(false)) SendMessageA(handle, WM_ACTIVATEAPP, FALSE, 0);
    }
    SendMessageA(handle, WM_DESTROY, 0, 0);
    // The erase works on the address alone. A nested call may already have freed the record, so
    // nothing may read through it between WM_DESTROY and this test.
    if (!liveWindows().erase(window)) return TRUE;  // destroyed again from its WM_DESTROY
    if (GetCapture() == handle) ReleaseCapture();
    // The window was still live during WM_DESTROY, so its procedure could have taken the focus
    // back.
    if (focusWindow == handle) focusWindow = nullptr;
    dropWindowMessages(handle);
    // Has to come before the delete, as the class is reached through the record. The count is what
    // tells whether windows of the class still exist.
    --window->windowClass->windows;
    SDL_DestroyWindow(window->backend);
    delete window;
    return TRUE;
}

BOOL WINAPI IsWindow(HWND handle) { return findWindow(handle) ? TRUE : FALSE; }

BOOL WINAPI ShowWindow(HWND handle, int command) {
    WindowObject* window = findWindow(handle);
    if (!window) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    const BOOL wasVisible = window->visible ? TRUE : FALSE;
    switch (command) {
    case SW_HIDE:
        SDL_HideWindow(window->backend);
        window->visible = false;
        return wasVisible;
    // A minimized window still counts as visible in the record. SW_HIDE is the one command that
    // clears the flag.
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
        SDL_ShowWindow(window->backend);
        SDL_MinimizeWindow(window->backend);
        break;
    case SW_MAXIMIZE:
        SDL_ShowWindow(window->backend);
        SDL_MaximizeWindow(window->backend);
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        SDL_ShowWindow(window->backend);
        SDL_RestoreWindow(window->backend);
        break;
    // SW_SHOW, SW_SHOWNOACTIVATE and SW_SHOWDEFAULT all end up here.
    default:
        SDL_ShowWindow(window->backend);
        break;
    }
    // Tested before the flag below is set, so a paint is requested when a hidden window appears,
    // not when a visible one is shown again.
    if (!window->visible) window->needsPaint = true;
    window->visible = true;
    return wasVisible;
}

BOOL WINAPI UpdateWindow(HWND handle) {
    WindowObject* window = findWindow(handle);
    if (!window) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // Sends the message directly instead of waiting for the pump. The flag is left for the handler
    // to clear, through BeginPaint or DefWindowProcA.
    if (window->needsPaint && window->visible) SendMessageA(handle, WM_PAINT, 0, 0);
    return TRUE;
}

BOOL WINAPI SetForegroundWindow(HWND handle) {
    WindowObject* window = findWindow(handle);
    if (!window) return FALSE;
    SDL_RaiseWindow(window->backend);
    SetFocus(handle);
    return TRUE;
}

HWND WINAPI GetForegroundWindow() { return focusWindow; }

// Null is returned both for a bad handle and when no window had the focus before; only the first
// sets the last error.
HWND WINAPI SetFocus(HWND handle) {
    const HWND previous = focusWindow;
    if (handle && !findWindow(handle)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    // Recorded before the activation message, so a handler that asks GetFocus sees the new window.
    // A null handle just clears the record and leaves the application's active flag alone.
    focusWindow = handle;
    if (WindowObject* window = findWindow(handle)) {
        SDL_SetWindowInputFocus(window->backend);
        activateApplication(handle);
    }
    return previous;
}

HWND WINAPI GetFocus() { return focusWindow; }

// Keeps the focus record in step with SDL (used by the event pump).
void noteFocus(HWND handle, bool gained) {
    // A loss counts only for the window that holds the focus. If B's gain arrives before A's loss,
    // B keeps it.
    if (gained) focusWindow = handle;
    else if (focusWindow == handle) focusWindow = nullptr;
}

// Keeps a window's rectangle in step with SDL's moves and resizes (used by the event pump).
void noteClientMoved(HWND handle, int x, int y) {
    // A move keeps the size and a resize below keeps the top left corner. Neither calls SDL or
    // sends a message.
    if (WindowObject* window = findWindow(handle)) {
        const int w = width(window->client), h = height(window->client);
        window->client = {x, y, x + w, y + h};
    }
}

void noteClientResized(HWND handle, int w, int h) {
    if (WindowObject* window = findWindow(handle)) {
        window->client.right = window->client.left + w;
        window->client.bottom = window->client.top + h;
    }
}

void noteExposed(HWND handle) {
    if (WindowObject* window = findWindow(handle)) window->needsPaint = true;
}

void notePainted(HWND handle) {
    if (WindowObject* window = findWindow(handle)) window->needsPaint = false;
}

BOOL WINAPI MoveWindow(HWND handle, int x, int y, int w, int h, BOOL repaint) {
    WindowObject* window = findWindow(handle);
    if (!window) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    const RECT insets = frameInsets(window->style);
    // Copied before the update, so that WM_MOVE and WM_SIZE are sent only for what really changed.
    // Both carry client values, not those of the whole window.
    const RECT before = window->client;
    window->client = {x + insets.left, y + insets.top, x + w - insets.right, y + h - insets.bottom};
    applyClientRect(window);
    if (before.left != window->client.left || before.top != window->client.top)
        SendMessageA(handle, WM_MOVE, 0, MAKELPARAM(window->client.left, window->client.top));
    if (width(before) != width(window->client) || height(before) != height(window->client))
        SendMessageA(handle, WM_SIZE, SIZE_RESTORED,
                     MAKELPARAM(width(window->client), height(window->client)));
    if (repaint) window->needsPaint = true;
    return TRUE;
}

BOOL WINAPI GetClientRect(HWND handle, RECT* rect) {
    WindowObject* window = findWindow(handle);
    if (!window || !rect) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    *rect = {0, 0, width(window->client), height(window->client)};
    return TRUE;
}

BOOL WINAPI GetWindowRect(HWND handle, RECT* rect) {
    WindowObject* window = findWindow(handle);
    if (!window || !rect) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // The reverse of the step in MoveWindow: a client of {8, 31, 632, 472} with
    // WS_OVERLAPPEDWINDOW gives back {0, 0, 640, 480}.
    const RECT insets = frameInsets(window->style);
    *rect = {window->client.left - insets.left, window->client.top - insets.top,
             window->client.right + insets.right, window->client.bottom + insets.bottom};
    return TRUE;
}

// Works on the caller's rectangle without a window: {0, 0, 640, 480} with WS_OVERLAPPEDWINDOW
// becomes {-8, -31, 648, 488}. The menu and extended style do not change the result.
BOOL WINAPI AdjustWindowRectEx(RECT* rect, DWORD style, BOOL, DWORD) {
    if (!rect) return FALSE;
    const RECT insets = frameInsets(style);
    rect->left -= insets.left;
    rect->top -= insets.top;
    rect->right += insets.right;
    rect->bottom += insets.bottom;
    return TRUE;
}

BOOL WINAPI AdjustWindowRect(RECT* rect, DWORD style, BOOL menu) {
    return AdjustWindowRectEx(rect, style, menu, 0);
}

int WINAPI GetSystemMetrics(int index) {
    if (index != SM_CXSCREEN && index != SM_CYSCREEN) return 0;
    SDL_DisplayMode mode;
    // May be the first call to need SDL video, before a window exists, so it starts it. The mode
    // is read only after SDL has filled it.
    if (!ensureVideo() || SDL_GetDesktopDisplayMode(0, &mode) != 0) return 0;
    return index == SM_CXSCREEN ? mode.w : mode.h;
}

// The rectangle is not kept: the whole client area is due for painting, as BeginPaint reports.
BOOL WINAPI InvalidateRect(HWND handle, const RECT*, BOOL) {
    WindowObject* window = findWindow(handle);
    if (!window) return FALSE;
    window->needsPaint = true;
    return TRUE;
}

HDC WINAPI BeginPaint(HWND handle, PAINTSTRUCT* paint) {
    WindowObject* window = findWindow(handle);
    if (!window || !paint) return nullptr;
    // Cleared before the program draws, so an InvalidateRect made while painting stands as a new
    // request.
    window->needsPaint = false;
    *paint = PAINTSTRUCT();
    // A device context is a placeholder: drawing goes through the renderer.
    paint->hdc = reinterpret_cast<HDC>(window);
    paint->rcPaint = {0, 0, width(window->client), height(window->client)};
    return paint->hdc;
}

BOOL WINAPI EndPaint(HWND, const PAINTSTRUCT*) { return TRUE; }

LRESULT WINAPI DefWindowProcA(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE:
        DestroyWindow(handle);
        return 0;
    case WM_PAINT:
        // Without this, windowNeedingPaint would keep finding a window whose procedure ignores
        // WM_PAINT.
        if (WindowObject* window = findWindow(handle)) window->needsPaint = false;
        return 0;
    case WM_SYSKEYDOWN:
        // Bit 29 tells that Alt is held. The command is posted, so the window is not closed while
        // the key message is still being handled.
        if (wParam == VK_F4 && (lParam & (1L << 29))) PostMessageA(handle, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits are not part of the command, so 0xF063 counts as SC_CLOSE, 0xF060.
        switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            // Goes through the window procedure, which lets the program handle WM_CLOSE itself and
            // keep the window.
            SendMessageA(handle, WM_CLOSE, 0, 0);
            break;
        case SC_MINIMIZE:
            ShowWindow(handle, SW_MINIMIZE);
            break;
        case SC_MAXIMIZE:
            ShowWindow(handle, SW_MAXIMIZE);
            break;
        case SC_RESTORE:
            ShowWindow(handle, SW_RESTORE);
            break;
        default:
            break;
        }
        return 0;
    default:
        return 0;
    }
}

// A window needing paint, for the pump's WM_PAINT (null when none).
HWND windowNeedingPaint(HWND filter) {
    // A hidden window keeps its paint flag but is passed over until it is shown.
    for (WindowObject* window : liveWindows())
        if (window->needsPaint && window->visible && (!filter || filter == toHandle(window)))
            return toHandle(window);
    return nullptr;
}
