#pragma once
// The SDL window behind one of the launcher's window handles.
#include <SDL.h>

#include "OS/Win32/WinTypes.h"

SDL_Window* sdlWindowFromHandle(HWND window);
