#pragma once
// The window and window-class records behind the handles. Internal to User32; main thread.
#include <string>

#include "OS/Win32/Window.h"

struct SDL_Window;

struct WindowClassRecord {
    std::string name;
    WNDCLASSA attributes;
    int windows = 0;  // live windows of the class
};

struct WindowObject {
    SDL_Window* backend = nullptr;
    WindowClassRecord* windowClass = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT client = {};  // client area in screen pixels
    bool visible = false;
    bool needsPaint = false;
};

// The live window behind `handle`, or null.
WindowObject* findWindow(HWND handle);
// The live window whose SDL window has this id, or null.
HWND findWindowBySDLId(unsigned id);
// The class of that name (ignoring case), or null.
WindowClassRecord* findWindowClass(const char* name);
// Frame thickness around the client area for the styles (all 0 for WS_POPUP).
RECT frameInsets(DWORD style);
// Any live window, for calls that act on "the" window (clipping); null when none.
HWND firstWindow();

// The event pump keeps the records in step with SDL through these.
void noteFocus(HWND handle, bool gained);
// Records whether the application is active (one of its windows has the foreground and the
// focus); true when that changed, and WM_ACTIVATEAPP is then due.
bool noteApplicationActive(bool active);
void noteClientMoved(HWND handle, int x, int y);
void noteClientResized(HWND handle, int width, int height);
void noteExposed(HWND handle);
void notePainted(HWND handle);
// A visible window that needs painting (only `filter` when given), or null.
HWND windowNeedingPaint(HWND filter);
// The cursor position the mouse events report, in screen pixels.
void noteCursorPosition(int x, int y);
