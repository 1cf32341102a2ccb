/*
 * Serves file loads and console output from memory through plain functions placed in a services
 * table. Those functions carry no object pointer, so they reach the file set through the static
 * `current`, which the latest construction or install sets. With no current set, loads give null,
 * lookups give 0 and prints are dropped.
 */
#include "MemoryFiles.h"

#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <sstream>

MemoryFiles* MemoryFiles::current = nullptr;

MemoryFiles::MemoryFiles() { current = this; }

MemoryFiles::~MemoryFiles() {
    // A newer set may have taken over `current`, so only its own registration is cleared.
    if (current == this) current = nullptr;
}

void MemoryFiles::install(GUIEngineServices& table) {
    current = this;
    table.consolePrintf = &consolePrintfThunk;
    table.loadFileTemporary = &loadFileTemporaryThunk;
    table.resolveFilePath = &resolveFilePathThunk;
    table.findConsoleVariable = &findConsoleVariableThunk;
}

void MemoryFiles::add(const std::string& path, const std::string& content) { files[path] = content; }

bool MemoryFiles::addFromDisk(const std::string& path, const std::string& diskPath) {
    // Binary mode keeps CR LF pairs and byte counts as they are on disk.
    std::ifstream in(diskPath, std::ios::binary);
    if (!in) return false;
    std::ostringstream content;
    content << in.rdbuf();
    files[path] = content.str();
    return true;
}

void MemoryFiles::consolePrintfThunk(const char* format, ...) {
    char text[2048];
    va_list args;
    va_start(args, format);
    // Output is cut to 2047 characters plus the NUL.
    vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    if (current) current->consoleText += text;
}

char* MemoryFiles::loadFileTemporaryThunk(const char* path, int* size) {
    if (!current) return nullptr;
    auto found = current->files.find(path);
    if (found == current->files.end()) return nullptr;
    // Each load makes its own copy. When the outer vector grows it moves the inner ones, whose
    // storage stays put, so pointers from earlier loads remain valid.
    current->handedOut.emplace_back(found->second.begin(), found->second.end());
    std::vector<char>& buffer = current->handedOut.back();
    if (size) *size = static_cast<int>(buffer.size());
    // An empty file still gets an address of its own.
    if (buffer.empty()) buffer.reserve(1);
    return buffer.data();
}

int MemoryFiles::resolveFilePathThunk(char* path, int) {
    if (!current) return 0;
    return current->files.count(path) ? 1 : 0;
}

ConsoleVariable* MemoryFiles::findConsoleVariableThunk(const char*) { return nullptr; }
