#pragma once
// Window messages: their numbers and parameters, and the calls that move them. Messages made
// from SDL's events carry what the platform's do:
// - keys: wParam the virtual-key code, lParam the repeat count (1) in bits 0-15, the set-1 scan
//   code in bits 16-23, the extended-key flag in bit 24, Alt held in bit 29, the previous state
//   in bit 30 and release in bit 31. While Alt is held (and for Alt and F10 themselves) keys
//   come as WM_SYSKEYDOWN / WM_SYSKEYUP. Virtual-key codes follow the key's position (a US
//   layout), as the scan code does.
// - mouse: lParam the client position (x low word, y high word, signed), wParam the MK_ flags
//   of the buttons held after the event; the extra buttons come as WM_XBUTTONDOWN/UP with
//   XBUTTON1/XBUTTON2 in the high word; the wheel as WM_MOUSEWHEEL with 120 per notch (positive
//   away from the user) in the high word and the screen position in lParam. Double clicks come
//   only to classes with CS_DBLCLKS.
// - the window: WM_ACTIVATEAPP when the application gains (wParam 1) or loses (0) the keyboard
//   focus, WM_CLOSE for a close request, WM_SIZE with SIZE_MINIMIZED / SIZE_RESTORED, WM_MOVE,
//   WM_PAINT when exposed; WM_CHAR for typed text (ASCII only).
// - game controllers, opened as they are plugged in: the directional pad and the left stick
//   are the arrow keys, the south button Enter, the east button Escape, the left and right
//   shoulder buttons Page Up and Page Down. They come as the WM_KEYDOWN / WM_KEYUP a keyboard
//   sends for those keys (never as system keys), to the window with the focus; the key pressed
//   last repeats while held (first after 500 ms, then every 100 ms, as the program pumps) with
//   the previous-state bit set. Pulling a controller out releases its keys.
//
// Thread safety: the pump, dispatch and send belong to the main thread; PostMessageA may be
// called from any thread.
#if defined(_WIN32)  // the platform's own declarations
#include <windows.h>
#else
#include "OS/Win32/WinTypes.h"

#define WM_CREATE 0x0001u
#define WM_DESTROY 0x0002u
#define WM_MOVE 0x0003u
#define WM_SIZE 0x0005u
#define WM_ACTIVATE 0x0006u
#define WM_SETFOCUS 0x0007u
#define WM_KILLFOCUS 0x0008u
#define WM_PAINT 0x000Fu
#define WM_CLOSE 0x0010u
#define WM_ACTIVATEAPP 0x001Cu
#define WM_KEYFIRST 0x0100u
#define WM_KEYDOWN 0x0100u
#define WM_KEYUP 0x0101u
#define WM_CHAR 0x0102u
#define WM_SYSKEYDOWN 0x0104u
#define WM_SYSKEYUP 0x0105u
#define WM_SYSCHAR 0x0106u
#define WM_KEYLAST 0x0109u
#define WM_SYSCOMMAND 0x0112u
#define WM_MOUSEFIRST 0x0200u
#define WM_MOUSEMOVE 0x0200u
#define WM_LBUTTONDOWN 0x0201u
#define WM_LBUTTONUP 0x0202u
#define WM_LBUTTONDBLCLK 0x0203u
#define WM_RBUTTONDOWN 0x0204u
#define WM_RBUTTONUP 0x0205u
#define WM_RBUTTONDBLCLK 0x0206u
#define WM_MBUTTONDOWN 0x0207u
#define WM_MBUTTONUP 0x0208u
#define WM_MBUTTONDBLCLK 0x0209u
#define WM_MOUSEWHEEL 0x020Au
#define WM_XBUTTONDOWN 0x020Bu
#define WM_XBUTTONUP 0x020Cu
#define WM_XBUTTONDBLCLK 0x020Du
#define WM_MOUSELAST 0x020Du
#define MM_MCINOTIFY 0x03B9u

#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2

#define SC_SIZE 0xF000u
#define SC_MOVE 0xF010u
#define SC_MINIMIZE 0xF020u
#define SC_MAXIMIZE 0xF030u
#define SC_CLOSE 0xF060u
#define SC_KEYMENU 0xF100u
#define SC_RESTORE 0xF120u
#define SC_SCREENSAVE 0xF140u
#define SC_MONITORPOWER 0xF170u

#define MK_LBUTTON 0x0001u
#define MK_RBUTTON 0x0002u
#define MK_SHIFT 0x0004u
#define MK_CONTROL 0x0008u
#define MK_MBUTTON 0x0010u
#define MK_XBUTTON1 0x0020u
#define MK_XBUTTON2 0x0040u
#define XBUTTON1 0x0001u
#define XBUTTON2 0x0002u
#define WHEEL_DELTA 120
#define GET_WHEEL_DELTA_WPARAM(w) ((short)HIWORD(w))
#define GET_X_LPARAM(l) ((int)(short)LOWORD(l))
#define GET_Y_LPARAM(l) ((int)(short)HIWORD(l))
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))

// Virtual-key codes.
#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_MBUTTON 0x04
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_PAUSE 0x13
#define VK_CAPITAL 0x14
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_SNAPSHOT 0x2C
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_LWIN 0x5B
#define VK_RWIN 0x5C
#define VK_APPS 0x5D
#define VK_NUMPAD0 0x60
#define VK_MULTIPLY 0x6A
#define VK_ADD 0x6B
#define VK_SUBTRACT 0x6D
#define VK_DECIMAL 0x6E
#define VK_DIVIDE 0x6F
#define VK_F1 0x70
#define VK_F4 0x73
#define VK_F10 0x79
#define VK_F12 0x7B
#define VK_NUMLOCK 0x90
#define VK_SCROLL 0x91
#define VK_OEM_1 0xBA
#define VK_OEM_PLUS 0xBB
#define VK_OEM_COMMA 0xBC
#define VK_OEM_MINUS 0xBD
#define VK_OEM_PERIOD 0xBE
#define VK_OEM_2 0xBF
#define VK_OEM_3 0xC0
#define VK_OEM_4 0xDB
#define VK_OEM_5 0xDC
#define VK_OEM_6 0xDD
#define VK_OEM_7 0xDE
#define VK_OEM_102 0xE2

extern "C" {
// With a null window: first the calling thread's own queue (PostThreadMessageA), then every
// window's messages; with (HWND)-1 only the thread's queue. Both filter values 0: any message.
// Order: posted messages, WM_QUIT, input made from SDL's events, WM_PAINT. Never waits.
WIN32_API BOOL WINAPI PeekMessageA(MSG* message, HWND window, UINT minFilter, UINT maxFilter, UINT remove);
// Key messages are reported as translated (TRUE); typed text comes as WM_CHAR from SDL's text
// events, so nothing more is posted here.
WIN32_API BOOL WINAPI TranslateMessage(const MSG* message);
// Calls the window procedure of the message's window; 0 for messages without a live window.
WIN32_API LRESULT WINAPI DispatchMessageA(const MSG* message);
// Calls the window procedure at once, on the calling thread.
WIN32_API LRESULT WINAPI SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Queues a message for the window (null: a message without a window, served by PeekMessageA).
WIN32_API BOOL WINAPI PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
WIN32_API void WINAPI PostQuitMessage(int exitCode);
// The same number in 0xC000-0xFFFF for the same name ignoring case; 0 for an empty name. The
// system never sends registered messages of its own (the wheel comes as WM_MOUSEWHEEL).
WIN32_API UINT WINAPI RegisterWindowMessageA(LPCSTR name);
}
#endif
