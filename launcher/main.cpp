// The program's entry on systems whose programs start at main: rebuilds the command line the
// platform would pass to WinMain (the arguments after the program's name, separated by single
// spaces, those holding a space or tab in double quotes).
#include <string>

#include "OS/Win32/System.h"
#include "launcher/Launcher.h"
#include "OS/Win32/Window.h"

int main(int argc, char** argv) {
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        const std::string argument = argv[i];
        if (argument.find_first_of(" \t") != std::string::npos) commandLine += '"' + argument + '"';
        else commandLine += argument;
    }
    return WinMain(GetModuleHandleA(nullptr), nullptr, &commandLine[0], SW_SHOWDEFAULT);
}
