#include "Engine/ScriptExec.h"

#include <string>

#include "Engine/Console.h"
#include "Engine/FileSystem.h"
#include "Platform/Memory.h"
#include "Platform/Strings.h"

bool execScriptFile(Console& console, const FileSystem& files, const char* name) {
    std::string path = name;
    if (path.find('.') == std::string::npos) path += ".cfg";
    // The file on disk is its identity: names differing in case or slashes are the same file.
    std::string file = files.findFile(path.c_str());
    if (file.empty()) {
        console.print("Could not exec %s\n", path.c_str());
        return false;
    }
    // A file that execs itself (directly or through others) would never end.
    if (console.isRunningScriptFile(file.c_str())) {
        console.print("exec: %s is already running\n", path.c_str());
        return false;
    }
    if (console.scriptFileDepth() >= Console::MAX_EXEC_DEPTH) {
        console.print("exec: %s refused: files exec'd %d deep\n", path.c_str(), Console::MAX_EXEC_DEPTH);
        return false;
    }
    // What the script buffer cannot hold is refused before a byte of it is read.
    long size = files.fileSize(path.c_str());
    if (size > (long)CommandBuffer::CAPACITY) {
        console.print("exec: %s is too large (%ld bytes; at most %ld)\n", path.c_str(), size,
                      (long)CommandBuffer::CAPACITY);
        return false;
    }
    int length = 0;
    char* text = files.loadFile(path.c_str(), &length, (long)CommandBuffer::CAPACITY);
    if (text == nullptr) {
        console.print("Could not exec %s\n", path.c_str());
        return false;
    }
    console.print("Executing %s\n", path.c_str());
    size_t firstNul = 0;
    if (const size_t nuls = readNulBytesAsLineEnds(text, (size_t)length, &firstNul))
        console.print("exec: %s line %lu: a NUL byte, read as a line end (%lu in the file)\n", path.c_str(),
                      (unsigned long)firstNul, (unsigned long)nuls);
    bool ok = console.runScriptFile(file.c_str(), text);
    freex(text);
    return ok;
}
