#pragma once
// What the engine needs from the operating system beyond standard C++: files and folders,
// where the program and the user's settings live, the process's age and a module's exports.
// The build picks one implementation per platform (posix/HostSystem.cpp, win32/HostSystem.cpp);
// nothing else in the engine calls the system for these.
//
// Paths are the system's narrow strings, as fopen and the platform's "A" calls take them (the
// ANSI code page on Windows). std::filesystem does not fit here: with MinGW's library it keeps
// modification times to the second, resolves no links, keeps the case a path was written in,
// and its narrow strings are UTF-8, not what fopen takes.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace host {

// The separator of the paths the system gives back ('\\' on Windows, '/' elsewhere).
extern const char PATH_SEPARATOR;

enum class FileKind { MISSING, REGULAR, FOLDER, OTHER };

// What `path` names, links followed.
FileKind fileKind(const std::string& path);

// The absolute path of an existing file or folder with every link resolved, each part in its
// case on disk; "" when it does not exist.
std::string realPath(const std::string& path);

// The names in `folder` ("." and ".." left out); false when it cannot be read.
bool listFolder(const std::string& folder, std::vector<std::string>* names);

// The modification time, as finely as the file system keeps it (seconds and nanoseconds since
// the system's own epoch, only ever compared), and the size. False when the file is missing.
bool fileTimeAndSize(const std::string& path, int64_t* seconds, int64_t* nanoseconds, int64_t* size);

// The size of an open file; negative when unknown.
int64_t sizeOfOpenFile(FILE* file);

// Puts the file `from` in the place of `to` in one step, replacing a file already there (as
// rename does on POSIX; Windows' rename refuses an existing target). False when it could not.
bool replaceFile(const std::string& from, const std::string& to);

// Makes the folder (its parent must exist); true when it exists afterwards.
bool makeFolder(const std::string& path);

// The folder of the running program, without a trailing separator.
std::string executableFolder();

// The folder under which per-user settings go ($XDG_CONFIG_HOME or ~/.config; %APPDATA% on
// Windows); "" when the environment names none.
std::string userSettingsFolder();

// Milliseconds since the process started; negative when unknown.
double millisecondsSinceProcessStart();

// The export `name` of the loaded module that holds `address`; null when there is none.
void* exportOfModuleAt(const void* address, const char* name);

}  // namespace host
