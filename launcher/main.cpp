// The program's entry on systems whose programs start at main (on Windows the C runtime calls
// WinMain itself): rebuilds the command line the platform would pass to WinMain (the arguments
// after the program's name, quoted so that the platform's own rules split it back into the same
// arguments).
#include <string>

#include "OS/Win32/System.h"
#include "OS/Win32/Window.h"
#include "launcher/ArgumentQuoting.h"
#include "launcher/Launcher.h"

int main(int argc, char** argv) {
    std::string commandLine = quoteArguments(argc - 1, argv + 1);
    return WinMain(GetModuleHandleA(nullptr), nullptr, &commandLine[0], SW_SHOWDEFAULT);
}
