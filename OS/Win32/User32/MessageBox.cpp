/*
 * Shows a Win32 message box through SDL, or writes its text to stderr when there is no one to
 * click it or SDL cannot show it. The button ids given to SDL are the Win32 result codes, so the
 * chosen id is returned as it is.
 */
#include "OS/Win32/MessageBox.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "OS/Win32/User32/Video.h"
#include "OS/Win32/WindowBackend.h"

namespace {

// No one could click a box: SDL's offscreen or dummy driver, or no display server at all.
bool headless() {
    // Before video starts SDL has no current driver, so the environment variable that would select
    // one is read instead.
    const char* driver = videoStarted() ? SDL_GetCurrentVideoDriver() : getenv("SDL_VIDEODRIVER");
    if (driver && (strcmp(driver, "offscreen") == 0 || strcmp(driver, "dummy") == 0)) return true;
    if (videoStarted()) return false;
    return !getenv("DISPLAY") && !getenv("WAYLAND_DISPLAY");
}

Uint32 iconFlags(UINT type) {
    // The icon is a number in bits 4 to 7, not a set of flags, so it is masked out and compared
    // whole.
    switch (type & 0xF0) {
    case MB_ICONHAND:
        return SDL_MESSAGEBOX_ERROR;
    case MB_ICONEXCLAMATION:
        return SDL_MESSAGEBOX_WARNING;
    default:
        return SDL_MESSAGEBOX_INFORMATION;
    }
}

}  // namespace

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    if (!text) text = "";
    if (!caption) caption = "Error";
    SDL_MessageBoxButtonData buttons[2];
    int count = 0;
    switch (type & 0x0F) {
    case MB_OKCANCEL:
        buttons[count++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDOK, "OK"};
        buttons[count++] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDCANCEL, "Cancel"};
        break;
    case MB_YESNO:
        buttons[count++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDYES, "Yes"};
        buttons[count++] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDNO, "No"};
        break;
    default:
        // A single button answers both Return and Escape. Button sets other than the two above
        // also end here.
        buttons[count++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                            IDOK, "OK"};
        break;
    }
    if (!headless()) {
        const SDL_MessageBoxData box = {iconFlags(type), Win32GetSDLWindow(owner), caption, text,
                                        count, buttons, nullptr};
        int chosen = 0;
        // The ids are positive, so a zero or negative value means that no button was chosen, and
        // the text goes to stderr as it does after a failure.
        if (SDL_ShowMessageBox(&box, &chosen) == 0 && chosen > 0) return chosen;
    }
    fprintf(stderr, "%s: %s\n", caption, text);
    fflush(stderr);
    // The first button is OK or Yes, so a box that was not answered counts as accepted.
    return buttons[0].buttonid;
}
