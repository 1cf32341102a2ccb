/*
 * Ends the process after handing the mouse and desktop back, taking the engine's steps only while
 * engineBound is set, so it also works before binding and after shutdown.
 */
#include "launcher/FatalError.h"

#include "OS/Win32/MessageBox.h"
#include "OS/Win32/SystemParameters.h"
#include "OS/Win32/System.h"
#include "OS/Win32/Window.h"
#include "launcher/Activation.h"
#include "launcher/LauncherState.h"
#include "launcher/MessageBoxes.h"
#include "launcher/WindowPlacement.h"

void fatalError(int, const char* text) {
    // Before the engine is bound (a missing library, no timer) there is nothing of it to stop.
    if (launcher.engineBound) {
        deactivateApp();
        if (launcher.engineApi.fatalErrorHook) launcher.engineApi.fatalErrorHook();
    }
    showCursor(true);
    // Hidden before the box opens, since a fullscreen window is topmost and the box has no owner.
    if (launcher.window) ShowWindow(launcher.window, SW_HIDE);
    freeCursorClip();
    if (launcher.engineBound) {
        launcher.engineApi.appDeactivate();
        releaseAllKeys();
    }
    if (launcher.savedMouseValid)
        SystemParametersInfoA(SPI_SETMOUSE, 0, launcher.savedMouse, 0);
    showMessageBox(text, "SomeError", MB_OK);
    ExitProcess(1);
}
