#pragma once
// The SDL window behind a window handle, for the renderer that draws into it. Not a platform
// call: on the platform the renderer draws into the window handle itself.
#include "OS/Win32/WinTypes.h"

struct SDL_Window;

extern "C" {
// Null for anything that is not a live window.
WIN32_API SDL_Window* Win32GetSDLWindow(HWND window);
// The window handle of an SDL window made by CreateWindowExA, or null.
WIN32_API HWND Win32FindWindow(SDL_Window* window);
}
