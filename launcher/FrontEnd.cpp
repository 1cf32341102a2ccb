/*
 * Turns start-up, command-line and engine requests into GUI dialogs and console commands. The
 * dialog functions fetch the manager afresh, open a script by path and use the returned id to set
 * variables and show it; without a manager they do nothing. runPlusCommands needs no manager and
 * goes straight to the engine.
 */
#include "launcher/FrontEnd.h"

#include "Interfaces/GUIManagerAPI.h"
#include "Platform/Strings.h"
#include "launcher/LauncherState.h"

namespace {

constexpr int mMAX_WORDS = 10;
constexpr size_t mCOMMAND_BUFFER = 2048;
constexpr size_t mMAX_COMMAND_LENGTH = 2046;

// Null before the GUI library is started or when it refused to start: then there is no menu
// to open, and the request is dropped.
GUIManagerAPI* manager() {
    return launcher.guiApi.GUI_getManager ? launcher.guiApi.GUI_getManager() : nullptr;
}

bool isSeparator(char c) { return c == ' ' || c == '\t'; }

}  // namespace

void startFrontEnd() {
    GUIManagerAPI* gui = manager();
    if (!gui) return;
    const int id = gui->openDialog("gui/Scripts/intro.txt");
    gui->setDialogVariableInt(id, "dolaunchMainMenu", 1);
    gui->showDialog(id, true);
}

// A command starts at a '+' that follows a space or tab and runs up to the next word beginning
// with '+' or the end of the line. For example "-x +map a1 +god" sends "map a1" and then "god",
// each ended by a line feed.
void runPlusCommands(const char* commandLine) {
    if (!commandLine || !commandLine[0]) return;
    char buffer[mCOMMAND_BUFFER];
    const char* p = commandLine + 1;
    while (*p) {
        if (*p != '+' || !isSeparator(p[-1])) {
            ++p;
            continue;
        }
        ++p;  // the '+'
        size_t length = 0;
        int words = 0;
        for (;;) {
            const char* word = p;
            while (*p && !isSeparator(*p)) ++p;
            const size_t wordLength = static_cast<size_t>(p - word);
            // Too many words or too long a command: something is wrong with the whole line,
            // so no further command is run either.
            if (++words > mMAX_WORDS) return;
            // The added 1 is the space after the word. The length stays at 2046 at most, so the
            // terminator below fits in the 2048 bytes.
            if (length + wordLength + 1 > mMAX_COMMAND_LENGTH) return;
            memcpyx(buffer + length, word, wordLength);
            length += wordLength;
            buffer[length++] = ' ';
            // A second separator in a row therefore makes an empty word, which adds a space and
            // counts towards the ten.
            if (*p) ++p;  // exactly one separator
            if (*p == '+' || *p == '\0') break;
        }
        buffer[length - 1] = '\n';
        buffer[length] = '\0';
        launcher.engineApi.executeCommand(buffer);
    }
}

void openMoviePlayer(const char* movie) {
    GUIManagerAPI* gui = manager();
    if (!gui) return;
    const int id = gui->openDialog("gui/Scripts/MoviePlayer.txt");
    gui->showDialog(id, true);
    gui->setDialogVariable(id, "themovie", movie);
}

void openMenu(bool inGame, bool multiplayer, bool server, bool teamplay) {
    GUIManagerAPI* gui = manager();
    if (!gui) return;
    if (inGame && multiplayer) {
        const int id = gui->openDialog("gui/Scripts/Escapemenu/mpmenu.txt");
        gui->setDialogVariableInt(id, "mpmenu_server", server ? 1 : 0);
        gui->setDialogVariableInt(id, "mpmenu_teamplay", teamplay ? 1 : 0);
        gui->showDialog(id, true);
    } else if (inGame) {
        const int id = gui->openDialog("gui/Scripts/Escapemenu/menu.txt");
        gui->showDialog(id, true);
    } else {
        const int id = gui->openDialog("gui/Scripts/Mainmenu/Halcyon.txt");
        gui->showDialog(id, true);
        gui->setDialogVariableInt(id, "mm_can_exit", 0);
    }
    // Reached after each of the three menus, so the wait dialog is opened and shown last.
    const int wait = gui->openDialog("gui/Scripts/Dialogs/dlg_wait.txt");
    gui->showDialog(wait, true);
}
