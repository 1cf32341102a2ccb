#pragma once
// Window classes and windows. Each window has an SDL window behind it (WindowBackend.h); the
// window procedure of its class receives Windows-style messages made from SDL's events while
// the program pumps messages (Messages.h). Window rectangles are in screen pixels; a WS_POPUP
// window has no frame, so its window and client rectangles cover the same pixels.
//
// Thread safety: windows belong to the main thread; only PostMessageA may come from others.
#if defined(_WIN32)  // the platform's own declarations
#include <windows.h>
#else
#include "OS/Win32/WinTypes.h"

typedef WORD ATOM;
typedef LRESULT(CALLBACK* WNDPROC)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
struct HDC__;
typedef HDC__* HDC;
typedef void* HGDIOBJ;

struct WNDCLASSA {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};

struct CREATESTRUCTA {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
};

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};

#define MAKEINTRESOURCEA(i) ((LPCSTR)(ULONG_PTR)((WORD)(i)))

// Class styles.
#define CS_VREDRAW 0x0001u
#define CS_HREDRAW 0x0002u
#define CS_DBLCLKS 0x0008u
#define CS_OWNDC 0x0020u

// Window styles.
#define WS_OVERLAPPED 0x00000000u
#define WS_POPUP 0x80000000u
#define WS_CHILD 0x40000000u
#define WS_MINIMIZE 0x20000000u
#define WS_VISIBLE 0x10000000u
#define WS_CLIPSIBLINGS 0x04000000u
#define WS_CLIPCHILDREN 0x02000000u
#define WS_MAXIMIZE 0x01000000u
#define WS_CAPTION 0x00C00000u
#define WS_BORDER 0x00800000u
#define WS_SYSMENU 0x00080000u
#define WS_THICKFRAME 0x00040000u
#define WS_MINIMIZEBOX 0x00020000u
#define WS_MAXIMIZEBOX 0x00010000u
#define WS_OVERLAPPEDWINDOW 0x00CF0000u
#define WS_EX_TOPMOST 0x00000008u
#define WS_EX_APPWINDOW 0x00040000u
#define CW_USEDEFAULT ((int)0x80000000)

// ShowWindow commands.
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_MAXIMIZE 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_RESTORE 9
#define SW_SHOWDEFAULT 10

// Stock resources.
#define IDI_APPLICATION MAKEINTRESOURCEA(32512)
#define IDI_WINLOGO MAKEINTRESOURCEA(32517)
#define IDC_ARROW MAKEINTRESOURCEA(32512)
#define WHITE_BRUSH 0
#define BLACK_BRUSH 4

#define SM_CXSCREEN 0
#define SM_CYSCREEN 1

#define ERROR_INVALID_WINDOW_HANDLE 1400L
#define ERROR_CLASS_ALREADY_EXISTS 1410L
#define ERROR_CLASS_DOES_NOT_EXIST 1411L
#define ERROR_CLASS_HAS_WINDOWS 1412L
#define ERROR_CANNOT_FIND_WND_CLASS 1407L

extern "C" {
// Classes match by name ignoring case. Extra class and window bytes and menus are not
// supported (ignored).
WIN32_API ATOM WINAPI RegisterClassA(const WNDCLASSA* windowClass);
// Fails with ERROR_CLASS_HAS_WINDOWS while windows of the class exist.
WIN32_API BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE instance);
// Icons, cursors and brushes are placeholders: non-null handles that nothing draws.
WIN32_API HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR name);
WIN32_API HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name);
WIN32_API HGDIOBJ WINAPI GetStockObject(int object);

// Sends WM_CREATE (a result of -1 destroys the window and fails the call). Parent windows and
// menus are not supported. WS_EX_TOPMOST keeps the window above others; without WS_CAPTION
// the window has no decoration.
WIN32_API HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style,
                                      int x, int y, int width, int height, HWND parent, HMENU menu,
                                      HINSTANCE instance, LPVOID parameter);
// Sends WM_DESTROY; drops the window's queued messages, capture and focus. The focus goes to
// another visible window of the program; when none is left, the program is deactivated and the
// window is sent WM_ACTIVATEAPP (FALSE) first.
WIN32_API BOOL WINAPI DestroyWindow(HWND window);
WIN32_API BOOL WINAPI IsWindow(HWND window);
// Returns whether the window was visible before.
WIN32_API BOOL WINAPI ShowWindow(HWND window, int command);
WIN32_API BOOL WINAPI UpdateWindow(HWND window);
// Also gives the window the focus.
WIN32_API BOOL WINAPI SetForegroundWindow(HWND window);
WIN32_API HWND WINAPI GetForegroundWindow();
// Returns the window that had the focus. Giving a window the focus activates the program when it
// was not active: the window is sent WM_ACTIVATEAPP (TRUE) before the call returns.
WIN32_API HWND WINAPI SetFocus(HWND window);
WIN32_API HWND WINAPI GetFocus();
// Position and size of the whole window (frame included), in screen pixels. A size the display
// cannot show (zero or negative) is kept in the window's rectangles only.
WIN32_API BOOL WINAPI MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
WIN32_API BOOL WINAPI GetClientRect(HWND window, RECT* rect);
WIN32_API BOOL WINAPI GetWindowRect(HWND window, RECT* rect);
// Grows a client rectangle to the window rectangle for the styles (the frame of WS_CAPTION,
// WS_BORDER or WS_THICKFRAME; nothing for WS_POPUP).
WIN32_API BOOL WINAPI AdjustWindowRect(RECT* rect, DWORD style, BOOL menu);
WIN32_API BOOL WINAPI AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);
// SM_CXSCREEN, SM_CYSCREEN: the desktop size of the first display (0 without a display).
WIN32_API int WINAPI GetSystemMetrics(int index);

// Painting: WM_PAINT comes while the window needs painting (after it was shown, exposed or
// invalidated); BeginPaint marks it painted.
WIN32_API BOOL WINAPI InvalidateRect(HWND window, const RECT* rect, BOOL erase);
WIN32_API HDC WINAPI BeginPaint(HWND window, PAINTSTRUCT* paint);
WIN32_API BOOL WINAPI EndPaint(HWND window, const PAINTSTRUCT* paint);

// WM_CLOSE destroys the window; WM_SYSCOMMAND SC_CLOSE sends WM_CLOSE, SC_MINIMIZE, SC_MAXIMIZE
// and SC_RESTORE change the window; Alt+F4 (WM_SYSKEYDOWN) posts SC_CLOSE; WM_PAINT validates.
// Everything else gives 0.
WIN32_API LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
}
#endif
