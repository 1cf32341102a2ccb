/*
 * Answers the display questions through SDL. The texture limit comes from the SDL renderer behind
 * an open display, the fullscreen answer from the desktop's size, and window following is chosen
 * by a hint that picks SDL's render driver.
 */
#include <SDL.h>

#include "Pictor/PictorRenderer.h"
#include "Pictor/SDL/SdlDevice.h"
#include "support/PlatformDisplay.h"

int displayTextureLimit(PictorRenderer* renderer) {
    SDL_RendererInfo info;
    SDL_Renderer* display = static_cast<SdlDevice*>(renderer->device())->sdlRenderer();
    if (display == nullptr || SDL_GetRendererInfo(display, &info) != 0)
        return 0;
    int limit = info.max_texture_width;
    // A side of zero or less counts as unstated, so the other side decides: 0 and 4096 give 4096,
    // 8192 and 4096 give 4096, 0 and 0 give 0.
    if (info.max_texture_height > 0 && (limit <= 0 || info.max_texture_height < limit))
        limit = info.max_texture_height;
    return limit > 0 ? limit : 0;
}

// Fullscreen is a window over the desktop with the picture scaled into it: any size the desktop
// holds.
bool displayCanShowFullscreen(unsigned width, unsigned height, unsigned) {
    // SDL counts initialisations per subsystem, so the matching quit below leaves video running
    // for anyone else who started it.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    SDL_DisplayMode desktop;
    bool fits = SDL_GetDesktopDisplayMode(0, &desktop) == 0 && width <= (unsigned)desktop.w &&
                height <= (unsigned)desktop.h;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fits;
}

// SDL reads the hint when a renderer is created, so displays already open keep their driver.
void followWindowSizeChanges(bool follow) {
    if (follow)
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    else
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
}
