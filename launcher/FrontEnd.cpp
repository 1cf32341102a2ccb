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

// Where the command whose text starts at `text` ends: at the blank before the next "+" command,
// or at the end of the line.
const char* commandEnd(const char* text) {
    const char* end = text;
    while (*end && !(isSeparator(*end) && end[1] == '+')) ++end;
    return end;
}

// The "+" commands that start at or after `text`.
int commandsFrom(const char* text) {
    int count = 0;
    for (const char* c = text; *c; ++c)
        if (*c == '+' && isSeparator(c[-1])) ++count;
    return count;
}

// The rule that ends all "+" processing is kept, but the console hears what it did not run:
// the command (its first 40 characters) and how many came after it.
void reportNotRun(const char* text, const char* why) {
    if (!launcher.engineApi.consolePrintf) return;
    constexpr int mSHOWN = 40;
    const char* end = commandEnd(text);
    const int length = static_cast<int>(end - text);
    const int after = *end ? commandsFrom(end + 1) : 0;
    char tail[96] = "";
    if (after > 0)
        safe_snprintf(tail, sizeof(tail), "; the %d \"+\" command%s after it %s not run either", after,
                      after == 1 ? "" : "s", after == 1 ? "is" : "are");
    launcher.engineApi.consolePrintf("Command line: \"+%.*s%s\" not run: %s%s\n", length < mSHOWN ? length : mSHOWN,
                                     text, length > mSHOWN ? "..." : "", why, tail);
}

}  // namespace

void startFrontEnd() {
    GUIManagerAPI* gui = manager();
    if (!gui) return;
    const int id = gui->openDialog("gui/Scripts/intro.txt");
    gui->setDialogVariableInt(id, "dolaunchMainMenu", 1);
    gui->showDialog(id, true);
}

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
        const char* command = p;
        size_t length = 0;
        int words = 0;
        for (;;) {
            const char* word = p;
            while (*p && !isSeparator(*p)) ++p;
            const size_t wordLength = static_cast<size_t>(p - word);
            // Too many words or too long a command: something is wrong with the whole line,
            // so no further command is run either.
            if (++words > mMAX_WORDS) {
                reportNotRun(command, "more than 10 words");
                return;
            }
            if (length + wordLength + 1 > mMAX_COMMAND_LENGTH) {
                reportNotRun(command, "longer than 2046 characters");
                return;
            }
            memcpyx(buffer + length, word, wordLength);
            length += wordLength;
            buffer[length++] = ' ';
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
