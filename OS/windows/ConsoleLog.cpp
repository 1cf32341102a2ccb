// On Windows Marlin.exe is a window program with no console: what the launcher, the engine, the
// renderer and the libraries print would go nowhere. Before WinMain runs, the C runtime's
// standard output and error, which every module shares through msvcrt.dll, are sent to
// %APPDATA%\Marlin\Marlin.log, begun afresh each run. Writing is shared with no other process,
// so a second copy of the game (which the single-instance lock then ends) leaves the running
// copy's log alone and keeps the standard handles it was given.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "OS/Win32/System.h"

namespace {

void sendConsoleToLog() {
    const char* appData = std::getenv("APPDATA");
    if (appData == nullptr || *appData == '\0') return;
    const std::string folder = std::string(appData) + "\\Marlin";
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string path = folder + "\\Marlin.log";
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_WRONLY | _O_TEXT);
    if (descriptor < 0) {
        CloseHandle(file);
        return;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    _dup2(descriptor, 1);
    _dup2(descriptor, 2);
    _close(descriptor);
    // Line by line, so the log holds everything up to a crash.
    std::setvbuf(stdout, nullptr, _IOLBF, 4096);
    SetStdHandle(STD_OUTPUT_HANDLE, reinterpret_cast<HANDLE>(_get_osfhandle(1)));
    SetStdHandle(STD_ERROR_HANDLE, reinterpret_cast<HANDLE>(_get_osfhandle(2)));
}

struct ConsoleLog {
    ConsoleLog() { sendConsoleToLog(); }
} consoleLog;

}  // namespace
