/*
 * Drives the game one frame at a time and returns when the engine asks to quit. Each pass times
 * itself against the previous one, has messages pumped, then takes a background or a foreground
 * path depending on launcher.inactive. The window, the engine table and the timer must be ready
 * before the call.
 */
#include "launcher/FrameLoop.h"

#include "Interfaces/GUIManagerAPI.h"
#include "Interfaces/Renderer.h"
#include "OS/Win32/Cursor.h"
#include "OS/Win32/Threads.h"
#include "launcher/LauncherState.h"
#include "launcher/Timer.h"

namespace {

constexpr int mRESULT_QUIT = 3;
constexpr int mSTATE_QUIT = 4;

}  // namespace

void runFrameLoop() {
    double previous = readTimer();
    for (;;) {
        int state = 1;
        const double now = readTimer();
        // Single precision on purpose: the engine measures its frames in floats.
        const float seconds = static_cast<float>(now) - static_cast<float>(previous);
        previous = now;

        launcher.engineApi.pumpMessages(launcher.inactive);
        int result;
        // Read again after the pump, so a change of activation made while messages were handled
        // takes effect in this same frame.
        if (launcher.inactive) {
            // In the background the game keeps running but gives the processor away.
            Sleep(1);
            result = launcher.engineApi.runFrame(seconds, 1, &state);
            if (launcher.renderer) static_cast<RenderOutput*>(launcher.renderer)->op4();
        } else {
            POINT cursor = {0, 0};
            GetCursorPos(&cursor);
            ScreenToClient(launcher.window, &cursor);
            GUIManagerAPI* manager =
                launcher.guiApi.GUI_getManager ? launcher.guiApi.GUI_getManager() : nullptr;
            if (manager) manager->setMousePosition(cursor.x, cursor.y);
            result = launcher.engineApi.runFrame(seconds, 1, &state);
            launcher.engineApi.frameDone();
        }
        if (state == mSTATE_QUIT || result == mRESULT_QUIT) break;
    }
}
