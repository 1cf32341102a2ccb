#include "Pictor/WindowHandle.h"

// The window layer keeps its handle in each SDL window's data under "HWND"; SDL numbers its
// windows from 1, and an application has only a few.
SDL_Window* sdlWindowFromHandle(HWND window) {
    if (window == nullptr)
        return nullptr;
    for (Uint32 id = 1; id < 256; ++id) {
        SDL_Window* candidate = SDL_GetWindowFromID(id);
        if (candidate != nullptr && SDL_GetWindowData(candidate, "HWND") == (void*)window)
            return candidate;
    }
    return nullptr;
}
