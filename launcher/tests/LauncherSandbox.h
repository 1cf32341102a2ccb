#pragma once
// Runs the real Marlin program in a directory of its own, next to the stand-in modules, headless.
// On Linux each sandbox has its own registry store (XDG_CONFIG_HOME) and lock directory
// (XDG_RUNTIME_DIR). On Windows those are the session's own: a sandbox holds the shared desktop
// lock for its life (so one runs at a time across test programs) and starts and leaves the
// launcher's registry key absent, putting back what was there before.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct LauncherRun {
    int exitCode = -1000;  // see LauncherSandbox::wait
    std::string errorOutput;  // standard error, and each message box as "caption: text" on a line
    // The message boxes the sandbox saw on screen and answered (Windows; empty elsewhere, where
    // our stand-in of the platform writes them to standard error when no display shows them).
    std::string messageBoxes;
    std::vector<std::string> log;  // the stand-ins' call record
};

using Environment = std::vector<std::pair<std::string, std::string>>;

// A started copy of Marlin.
struct LauncherProcess {
    intptr_t handle = 0;  // the process id on Linux, its handle on Windows
    unsigned long id = 0;
    std::string errorPath;  // where its standard error goes
    // Where a window program's console text goes instead (Windows: its log), or empty.
    std::string consoleLogPath;
};

// The launcher's settings key, under HKEY_CURRENT_USER.
extern const char* const launcherSettingsKey;

// The exit code the sandbox reports for a program that ended with exit code `code`: the low 8
// bits on Linux (255 for ExitProcess(-1)), the whole 32 bits on Windows.
int exitCodeFor(int code);

class LauncherSandbox {
public:
    // `modules`: which stand-ins to put in place ("engine", "engine-without-api", "gui", "pictor").
    explicit LauncherSandbox(const std::vector<std::string>& modules = {"engine", "gui", "pictor"});
    ~LauncherSandbox();
    LauncherSandbox(const LauncherSandbox&) = delete;
    LauncherSandbox& operator=(const LauncherSandbox&) = delete;

    // Runs Marlin with `arguments` (split at spaces) and waits for it (60 s at most).
    LauncherRun run(const std::string& arguments, const Environment& environment = {});
    // The same with the argument list exactly as given.
    LauncherRun run(const std::vector<std::string>& arguments, const Environment& environment = {});
    // Starts Marlin without waiting; `logName` names its own call record. The environment's
    // values replace inherited ones of the same name.
    LauncherProcess start(const std::string& arguments, const Environment& environment, const std::string& logName);
    LauncherProcess start(const std::vector<std::string>& arguments, const Environment& environment,
                          const std::string& logName);
    // Waits for a started copy, answering its message boxes (written to its standard error);
    // its exit code (see exitCodeFor), -2000 when it had to be stopped after 60 s, -1000 - n
    // for a Linux process ended by signal n.
    static int wait(LauncherProcess& process);
    std::vector<std::string> readLog(const std::string& logName) const;

    const std::string& directory() const { return directory_; }
    std::string configDirectory() const { return directory_ + "/config"; }

    struct Session;  // what a sandbox holds on its system for its life

private:
    std::unique_ptr<Session> session_;
    std::string directory_;
    int runs_ = 0;
};

// Makes the launcher's single-instance lock impossible to create for the runs given its
// environment while it exists: on Linux a runtime folder that does not exist, on Windows an
// object of another kind that holds the mutex's name.
class InstanceLockBlocker {
public:
    explicit InstanceLockBlocker(const LauncherSandbox& sandbox);
    ~InstanceLockBlocker();
    InstanceLockBlocker(const InstanceLockBlocker&) = delete;
    InstanceLockBlocker& operator=(const InstanceLockBlocker&) = delete;

    const Environment& environment() const { return environment_; }

private:
    Environment environment_;
    void* holder_ = nullptr;
};

// The lines of `log` that start with one of the prefixes, with each complete key-release pass
// (keyEvent k 0 for k = 0..255) folded into one line "engine.releaseAllKeys".
std::vector<std::string> filterLog(const std::vector<std::string>& log, const std::vector<std::string>& prefixes);
// True when `expected` occurs in `log` in this order (other lines may come between).
bool containsInOrder(const std::vector<std::string>& log, const std::vector<std::string>& expected,
                     std::string* missing);
