#pragma once
// The console's "exec": runs a file of console commands from the data folders (".cfg" is added
// to a name without an extension), before the rest of the script that asked for it.
class Console;
class FileSystem;

// False, with a console message, when the file is not run.
bool execScriptFile(Console& console, const FileSystem& files, const char* name);
