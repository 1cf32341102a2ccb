/*
 * Switches the launcher and engine between foreground and background as the application gains or
 * loses activation. Either direction updates mouse capture, the cursor, the engine's flags and
 * launcher.inactive, and then onActivateApp clears the keyboard state.
 */
#include "launcher/Activation.h"

#include "OS/Win32/Cursor.h"
#include "OS/Win32/Window.h"
#include "launcher/LauncherState.h"
#include "launcher/WindowPlacement.h"

namespace {

// The display count never strays further than this from zero.
constexpr int mCOUNT_LIMIT = 5;

int magnitude(int value) { return value < 0 ? -value : value; }

}  // namespace

// ShowCursor returns the display count after its change, and the pointer shows at 0 or above. From
// -3 the calls give -2, -1, 0; from 3 the first gives 4, trimmed back to 1.
void showCursor(bool show) {
    if (show) {
        ++launcher.cursorShowCount;
        int count = ShowCursor(TRUE);
        for (;;) {
            if (count >= 0 || magnitude(count) > mCOUNT_LIMIT) break;
            const int next = ShowCursor(TRUE);
            // A count that no longer moves would keep this loop running forever.
            if (next == count) break;
            count = next;
        }
        while (count >= 2) count = ShowCursor(FALSE);
    } else {
        --launcher.cursorShowCount;
        int count = ShowCursor(FALSE);
        for (;;) {
            // Hiding needs a negative count: from 1 the calls give 0, then -1.
            if (count < 0 || magnitude(count) > mCOUNT_LIMIT) break;
            const int next = ShowCursor(FALSE);
            if (next == count) break;
            count = next;
        }
        while (count <= -2) count = ShowCursor(TRUE);
    }
}

void deactivateApp() {
    freeClipAndCapture();
    launcher.engineApi.appDeactivate();
    showCursor(true);
    launcher.engineApi.setDeactivatedFullscreen(launcher.fullscreen);
    launcher.engineApi.setDeactivated(1);
    launcher.inactive = 1;
}

void activateApp() {
    ShowWindow(launcher.window, SW_SHOWNORMAL);
    UpdateWindow(launcher.window);
    showCursor(false);
    if (launcher.fullscreen) freeClipAndCapture();
    else captureAndClipMouse();
    launcher.engineApi.appActivate();
    launcher.engineApi.appActivated();
    launcher.engineApi.setDeactivatedFullscreen(0);
    launcher.engineApi.setDeactivated(0);
    launcher.inactive = 0;
}

void onActivateApp(int active) {
    if (active) activateApp();
    else deactivateApp();
    releaseAllKeys();
    releaseAllKeys();
}

void releaseAllKeys() {
    // A key held during the switch may be released in another window, so its key-up would never
    // arrive here.
    for (int key = 0; key <= 255; ++key) launcher.engineApi.keyEvent(key, 0);
    launcher.engineApi.keysReleased();
    launcher.engineApi.inputReset();
}
