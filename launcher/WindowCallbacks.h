#pragma once
// The callbacks the launcher gives the renderer's platform-info object: the renderer decides
// when the window exists and tells the launcher when the display mode changed.
#include "OS/Win32/WinTypes.h"

HWND createWindowCallback(int ignored, bool fullscreen, int width, int height);
void destroyWindowCallback(int ignored, HWND window);
void modeChangedCallback();
