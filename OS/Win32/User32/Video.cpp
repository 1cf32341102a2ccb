#include "OS/Win32/User32/Video.h"

#include <SDL.h>

#include <cstdlib>

#include "OS/Win32/User32/GameController.h"

namespace {

bool started = false;
bool failed = false;

void stopVideo() {
    stopControllers();
    if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    started = false;
}

}  // namespace

bool ensureVideo() {
    if (started) return true;
    if (failed) return false;
    // Signals keep their usual meaning: Ctrl+C ends the program instead of becoming a message.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The program decides itself what focus loss does to a fullscreen window.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        failed = true;
        return false;
    }
    started = true;
    // Controllers are optional: without them the keyboard and mouse still work.
    startControllers();
    atexit(stopVideo);
    return true;
}

bool videoStarted() { return started; }
