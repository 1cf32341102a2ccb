// The sandbox on Linux: Marlin runs by fork and exec, with its own registry store and lock
// directory inside the sandbox, and SDL's headless drivers.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "launcher/tests/LauncherSandboxSystem.h"
#include "launcher/tests/TestSystem.h"

extern char** environ;

// Nothing is held here, because the registry store and lock directory lie inside the sandbox. The
// type must still be complete for the unique_ptr to delete it.
struct LauncherSandbox::Session {};

const char* const sandbox::mPROGRAM = "Marlin";
const char* const sandbox::mMODULE_SUFFIX = ".so";
const bool sandbox::mNAMES_IGNORE_CASE = false;

std::vector<std::string> sandbox::programFiles(const std::string&) {
    return {"Marlin", "libPlatform.so", "libKernel32.so", "libUser32.so"};
}

Environment sandbox::baseEnvironment(const std::string& directory) {
    return {{"XDG_CONFIG_HOME", directory + "/config"},
            {"XDG_RUNTIME_DIR", directory + "/runtime"},
            {"SDL_VIDEODRIVER", "offscreen"},
            {"SDL_AUDIODRIVER", "dummy"}};
}

std::vector<std::string> sandbox::inheritedEnvironment() {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) variables.push_back(*entry);
    return variables;
}

LauncherProcess sandbox::startProcess(const std::vector<std::string>& words, const std::vector<std::string>& environment,
                                      const std::string& directory, const std::string& errorPath) {
    // execve wants writable, null-terminated pointer arrays, so the strings are copied first. The
    // pointers refer into these copies, which must not change or grow afterwards. All of it is
    // built before the fork, leaving the child little to do but system calls.
    std::vector<std::string> argumentCopies = words, variableCopies = environment;
    std::vector<char*> argv, envp;
    for (std::string& word : argumentCopies) argv.push_back(&word[0]);
    argv.push_back(nullptr);
    for (std::string& variable : variableCopies) envp.push_back(&variable[0]);
    envp.push_back(nullptr);
    LauncherProcess process;
    process.errorPath = errorPath;
    const pid_t child = fork();
    if (child == 0) {
        const int error = open(errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(error, 2);
        // The parent already counts the child as started, so a failure from here on shows only as
        // exit code 126 or 127 from wait(). _exit keeps the child from running the test program's
        // exit handlers and flushing its buffers a second time.
        if (chdir(directory.c_str()) != 0) _exit(126);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    if (child < 0) return process;
    process.handle = child;
    process.id = static_cast<unsigned long>(child);
    return process;
}

int exitCodeFor(int code) { return code & 0xFF; }

LauncherSandbox::LauncherSandbox(const std::vector<std::string>& modules)
    : session_(new Session), directory_(sandbox::makeSandbox(modules)) {
    // The two folders that baseEnvironment() names for the registry store and the lock.
    mkdir(configDirectory().c_str(), 0700);
    mkdir((directory_ + "/runtime").c_str(), 0700);
}

LauncherSandbox::~LauncherSandbox() { removeDirectoryTree(directory_); }

int LauncherSandbox::wait(LauncherProcess& process) {
    if (process.handle == 0) return -2000;
    const pid_t child = static_cast<pid_t>(process.handle);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            // Collects the killed child, which would otherwise stay behind as a zombie.
            waitpid(child, &status, 0);
            return -2000;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Makes a second wait() return at once instead of asking for a process id that has already
    // been collected.
    process.handle = 0;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // A child ended by signal 6, for example, gives -1006, which no exit code from 0 to 255 can
    // equal.
    return -1000 - WTERMSIG(status);
}

// The sandbox creates "runtime" but not "missing". Passed as the test's own environment, this
// value comes after the base one and replaces it.
InstanceLockBlocker::InstanceLockBlocker(const LauncherSandbox& sandbox)
    : environment_{{"XDG_RUNTIME_DIR", sandbox.directory() + "/missing"}} {}

InstanceLockBlocker::~InstanceLockBlocker() = default;
