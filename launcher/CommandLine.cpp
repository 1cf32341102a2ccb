/*
 * Keeps one bounded copy of the command line and answers option queries by searching it for the
 * option's text, so storeCommandLine must run before either query.
 */
#include "launcher/CommandLine.h"

#include "Platform/Strings.h"
#include "launcher/LauncherState.h"

void storeCommandLine(const char* commandLine) {
    safe_strncpy(launcher.commandLine, commandLine ? commandLine : "", sizeof(launcher.commandLine));
}

bool hasOption(const char* option) { return strstrx(launcher.commandLine, option) != nullptr; }

int optionNumber(const char* option, bool* found) {
    const char* at = strstrx(launcher.commandLine, option);
    *found = at != nullptr;
    return at ? atoix(at + strlenx(option)) : 0;
}
