#include "launcher/tests/LauncherSandbox.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace {

void copyFile(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary);
    out << in.rdbuf();
    out.close();
    chmod(to.c_str(), 0755);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> splitAtSpaces(const std::string& arguments) {
    std::vector<std::string> words;
    std::istringstream split(arguments);
    for (std::string word; split >> word;) words.push_back(word);
    return words;
}

}  // namespace

LauncherSandbox::LauncherSandbox(const std::vector<std::string>& modules) {
    char pattern[] = "/tmp/marlin-launcher-XXXXXX";
    directory_ = mkdtemp(pattern);
    mkdir(configDirectory().c_str(), 0700);
    mkdir((directory_ + "/runtime").c_str(), 0700);
    const std::string bin = MARLIN_BIN_DIR;
    for (const char* file : {"Marlin", "libPlatform.so", "libKernel32.so", "libUser32.so"})
        copyFile(bin + "/" + file, directory_ + "/" + file);
    for (const std::string& module : modules) {
        if (module == "engine") copyFile(bin + "/MarlinTestEngine.so", directory_ + "/engine.so");
        if (module == "engine-without-api")
            copyFile(bin + "/MarlinTestEngineWithoutApi.so", directory_ + "/engine.so");
        if (module == "gui") copyFile(bin + "/MarlinTestGui.so", directory_ + "/gui.so");
        if (module == "pictor") copyFile(bin + "/MarlinTestPictor.so", directory_ + "/Pictor.so");
    }
}

LauncherSandbox::~LauncherSandbox() {
    const std::string command = "rm -rf '" + directory_ + "'";
    if (system(command.c_str()) != 0) return;
}

pid_t LauncherSandbox::start(const std::string& arguments, const Environment& environment,
                             const std::string& logName) {
    return start(splitAtSpaces(arguments), environment, logName);
}

pid_t LauncherSandbox::start(const std::vector<std::string>& arguments, const Environment& environment,
                             const std::string& logName) {
    std::vector<std::string> words = {directory_ + "/Marlin"};
    words.insert(words.end(), arguments.begin(), arguments.end());

    Environment all = {{"XDG_CONFIG_HOME", configDirectory()},
                       {"XDG_RUNTIME_DIR", directory_ + "/runtime"},
                       {"SDL_VIDEODRIVER", "offscreen"},
                       {"SDL_AUDIODRIVER", "dummy"},
                       {"MARLIN_TEST_LOG", directory_ + "/" + logName}};
    all.insert(all.end(), environment.begin(), environment.end());
    // One entry per name, the last given winning: the program would read the first.
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        const std::string name = variable.substr(0, variable.find('='));
        bool replaced = false;
        for (const auto& pair : all) replaced = replaced || pair.first == name;
        if (!replaced) variables.push_back(variable);
    }
    for (size_t i = 0; i < all.size(); ++i) {
        bool laterWins = false;
        for (size_t j = i + 1; j < all.size(); ++j) laterWins = laterWins || all[j].first == all[i].first;
        if (!laterWins) variables.push_back(all[i].first + "=" + all[i].second);
    }

    const std::string errorPath = directory_ + "/" + logName + ".stderr";
    const pid_t process = fork();
    if (process == 0) {
        std::vector<char*> argv, envp;
        for (std::string& word : words) argv.push_back(&word[0]);
        argv.push_back(nullptr);
        for (std::string& variable : variables) envp.push_back(&variable[0]);
        envp.push_back(nullptr);
        const int error = open(errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(error, 2);
        if (chdir(directory_.c_str()) != 0) _exit(126);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    return process;
}

int LauncherSandbox::wait(pid_t process) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    while (waitpid(process, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(process, SIGKILL);
            waitpid(process, &status, 0);
            return -2000;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return -1000 - WTERMSIG(status);
}

std::vector<std::string> LauncherSandbox::readLog(const std::string& logName) const {
    std::vector<std::string> lines;
    std::istringstream text(readFile(directory_ + "/" + logName));
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
}

LauncherRun LauncherSandbox::run(const std::string& arguments, const Environment& environment) {
    return run(splitAtSpaces(arguments), environment);
}

LauncherRun LauncherSandbox::run(const std::vector<std::string>& arguments, const Environment& environment) {
    const std::string logName = "run" + std::to_string(++runs_) + ".log";
    LauncherRun result;
    result.exitCode = wait(start(arguments, environment, logName));
    result.errorOutput = readFile(directory_ + "/" + logName + ".stderr");
    result.log = readLog(logName);
    return result;
}

std::vector<std::string> filterLog(const std::vector<std::string>& log, const std::vector<std::string>& prefixes) {
    std::vector<std::string> out;
    for (size_t i = 0; i < log.size(); ++i) {
        bool pass = true;
        for (int key = 0; key < 256 && pass; ++key)
            pass = i + key < log.size() && log[i + key] == "engine.keyEvent " + std::to_string(key) + " 0";
        if (pass) {
            out.push_back("engine.releaseAllKeys");
            i += 255;
            continue;
        }
        for (const std::string& prefix : prefixes) {
            if (log[i].compare(0, prefix.size(), prefix) == 0) {
                out.push_back(log[i]);
                break;
            }
        }
    }
    return out;
}

bool containsInOrder(const std::vector<std::string>& log, const std::vector<std::string>& expected,
                     std::string* missing) {
    size_t at = 0;
    for (const std::string& line : expected) {
        while (at < log.size() && log[at] != line) ++at;
        if (at == log.size()) {
            *missing = line;
            return false;
        }
        ++at;
    }
    return true;
}
