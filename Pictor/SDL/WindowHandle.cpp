/*
 * Gets a handle's SDL window by asking the Win32 layer.
 */
#include "Pictor/SDL/WindowHandle.h"

#include "OS/Win32/WindowBackend.h"

SDL_Window* sdlWindowFromHandle(HWND window) { return Win32GetSDLWindow(window); }
