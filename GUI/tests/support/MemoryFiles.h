#pragma once
// Files and console for tests: fills the file and console words of a services table
// (consolePrintf, loadFileTemporary, resolveFilePath) from an in-memory set of files and keeps
// what the GUI prints. The console knows no variables (findConsoleVariable gives null). Buffers handed out by
// loadFileTemporary hold exactly the file's bytes, with no terminating NUL, as an engine may hand them out.
#include <map>
#include <string>
#include <vector>

#include "Interfaces/GUIEngineServices.h"

class MemoryFiles {
public:
    MemoryFiles();
    ~MemoryFiles();
    MemoryFiles(const MemoryFiles&) = delete;
    MemoryFiles& operator=(const MemoryFiles&) = delete;

    void install(GUIEngineServices& table);
    void add(const std::string& path, const std::string& content);
    // Reads a file of the test data into the set under `path`; false when it cannot be read.
    bool addFromDisk(const std::string& path, const std::string& diskPath);

    const std::string& console() const { return consoleText; }
    void clearConsole() { consoleText.clear(); }

    static MemoryFiles* current;

private:
    static void consolePrintfThunk(const char* format, ...);
    static char* loadFileTemporaryThunk(const char* path, int* size);
    static int resolveFilePathThunk(char* path, int capacity);
    static ConsoleVariable* findConsoleVariableThunk(const char* name);

    std::map<std::string, std::string> files;
    std::vector<std::vector<char>> handedOut;  // kept until the set goes away
    std::string consoleText;
};
