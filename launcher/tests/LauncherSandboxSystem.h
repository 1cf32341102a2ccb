#pragma once
// The sandbox's part for each system: LauncherSandboxPosix.cpp (fork and exec) and
// LauncherSandboxWindows.cpp (CreateProcessA). Each also defines the sandbox's constructor and
// destructor, with what its system needs held for the sandbox's life (LauncherSandbox::Session).
#include <string>
#include <vector>

#include "launcher/tests/LauncherSandbox.h"

namespace sandbox {

// The program's file name.
extern const char* const mPROGRAM;
// The file name ending of the run-time loaded modules.
extern const char* const mMODULE_SUFFIX;
// The files the program needs beside it, found in `binDirectory`, the program first.
std::vector<std::string> programFiles(const std::string& binDirectory);
// The variables every run gets, before the test's own.
Environment baseEnvironment(const std::string& directory);
// This process's environment as "NAME=value" entries, and whether names match ignoring case.
std::vector<std::string> inheritedEnvironment();
extern const bool mNAMES_IGNORE_CASE;
// Starts `words[0]` with the arguments `words[1...]` and exactly `environment`, in `directory`,
// its standard error going to the file `errorPath`; a handle of 0 when it could not be started.
LauncherProcess startProcess(const std::vector<std::string>& words, const std::vector<std::string>& environment,
                             const std::string& directory, const std::string& errorPath);

// Shared by the constructors: makes the sandbox directory and copies the program and the stand-in
// modules into it; the directory, or empty (with a test failure) when that was not possible.
std::string makeSandbox(const std::vector<std::string>& modules);

}  // namespace sandbox
