#pragma once
// Runs the real Marlin program in a directory of its own, next to the stand-in modules, with
// its own registry store (XDG_CONFIG_HOME) and lock directory (XDG_RUNTIME_DIR), headless.
#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

struct LauncherRun {
    int exitCode = -1000;  // the process's exit status (255 for ExitProcess(-1))
    std::string errorOutput;
    std::vector<std::string> log;  // the stand-ins' call record
};

using Environment = std::vector<std::pair<std::string, std::string>>;

class LauncherSandbox {
public:
    // `modules`: which stand-ins to put in place ("engine", "engine-without-api", "gui", "pictor").
    explicit LauncherSandbox(const std::vector<std::string>& modules = {"engine", "gui", "pictor"});
    ~LauncherSandbox();

    // Runs Marlin with `arguments` (split at spaces) and waits for it (60 s at most).
    LauncherRun run(const std::string& arguments, const Environment& environment = {});
    // The same with the argument list exactly as given.
    LauncherRun run(const std::vector<std::string>& arguments, const Environment& environment = {});
    // Starts Marlin without waiting; `logName` names its own call record. The environment's
    // values replace inherited ones of the same name.
    pid_t start(const std::string& arguments, const Environment& environment, const std::string& logName);
    pid_t start(const std::vector<std::string>& arguments, const Environment& environment,
                const std::string& logName);
    // Waits for a started copy; its exit status.
    static int wait(pid_t process);
    std::vector<std::string> readLog(const std::string& logName) const;

    const std::string& directory() const { return directory_; }
    std::string configDirectory() const { return directory_ + "/config"; }

private:
    std::string directory_;
    int runs_ = 0;
};

// The lines of `log` that start with one of the prefixes, with each complete key-release pass
// (keyEvent k 0 for k = 0..255) folded into one line "engine.releaseAllKeys".
std::vector<std::string> filterLog(const std::vector<std::string>& log, const std::vector<std::string>& prefixes);
// True when `expected` occurs in `log` in this order (other lines may come between).
bool containsInOrder(const std::vector<std::string>& log, const std::vector<std::string>& expected,
                     std::string* missing);
