/*
 * Keeps one cut copy of the command line in the launcher state and answers option queries from
 * that copy. storeCommandLine must run before the others, since they read only what it left there.
 * It also measures the part that did not fit, and reportCommandLineCut later turns those figures
 * into one console line.
 */
#include "launcher/CommandLine.h"

#include "Platform/Strings.h"
#include "launcher/LauncherState.h"

namespace {

bool isSeparator(char c) { return c == ' ' || c == '\t'; }

}  // namespace

void storeCommandLine(const char* commandLine) {
    const char* line = commandLine ? commandLine : "";
    safe_strncpy(launcher.commandLine, line, sizeof(launcher.commandLine));
    const size_t kept = strlenx(launcher.commandLine);
    // A 2050-character line keeps 2047, so this points at the last three; a line that fits leaves
    // it on the terminator, and both counts below become 0.
    const char* dropped = line + kept;
    launcher.commandLineDropped = strlenx(dropped);
    launcher.commandLineDroppedCommands = 0;
    // A "+" after a blank starts a command (the kept text's last character counts as before it).
    for (const char* c = dropped; *c; ++c)
        if (*c == '+' && c > line && isSeparator(c[-1])) ++launcher.commandLineDroppedCommands;
    safe_strncpy(launcher.commandLineDroppedStart, dropped, sizeof(launcher.commandLineDroppedStart));
}

void reportCommandLineCut() {
    if (launcher.commandLineDropped == 0 || !launcher.engineApi.consolePrintf) return;
    const int commands = launcher.commandLineDroppedCommands;
    char lost[64] = "";
    if (commands > 0)
        safe_snprintf(lost, sizeof(lost), "; %d \"+\" command%s in them will not run", commands,
                      commands == 1 ? "" : "s");
    // The excerpt holds 40 characters, so 41 or more dropped ones add the dots.
    launcher.engineApi.consolePrintf("Command line cut at %d characters: the last %lu were dropped (\"%s%s\")%s\n",
                                     LauncherState::mCOMMAND_LINE_SIZE - 1,
                                     static_cast<unsigned long>(launcher.commandLineDropped),
                                     launcher.commandLineDroppedStart,
                                     launcher.commandLineDropped >= LauncherState::mCUT_EXCERPT_SIZE ? "..." : "",
                                     lost);
}

bool hasOption(const char* option) { return strstrx(launcher.commandLine, option) != nullptr; }

int optionNumber(const char* option, bool* found) {
    const char* at = strstrx(launcher.commandLine, option);
    *found = at != nullptr;
    return at ? atoix(at + strlenx(option)) : 0;
}
