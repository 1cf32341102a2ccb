#pragma once
// The window callbacks a renderer needs from its platform info, made the way the launcher makes
// its own window: a shown popup of the client size asked for (fullscreen applies to a shown
// window). For the renderer's tests and benchmarks.
#include "OS/Win32/WinTypes.h"

HWND createTestWindow(int adapter, bool fullscreen, int width, int height);
void destroyTestWindow(int adapter, HWND window);
