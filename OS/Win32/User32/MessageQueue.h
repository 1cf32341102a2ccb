#pragma once
// The window message queues. Internal to User32.
#include "OS/Win32/WinTypes.h"

// Appends an input message made from an SDL event (main thread).
void queueInputMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Forgets every queued message of a window that goes away.
void dropWindowMessages(HWND window);
