#include "launcher/tests/LauncherSandbox.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>

#include "launcher/tests/LauncherSandboxSystem.h"
#include "launcher/tests/TestSystem.h"

namespace {

// As text: standard error on Windows ends its lines with "\r\n", read as "\n".
std::string readFile(const std::string& path) {
    // A file that can't be opened gives an empty string, so a caller can't tell it from an empty
    // file.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Splits at any run of white space and gives quotes no meaning, so it can't produce an empty
// argument or one with a blank inside. Tests that need those pass a vector instead.
std::vector<std::string> splitAtSpaces(const std::string& arguments) {
    std::vector<std::string> words;
    std::istringstream split(arguments);
    for (std::string word; split >> word;) words.push_back(word);
    return words;
}

std::string variableName(const std::string& entry) {
    // Windows keeps entries such as "=C:=C:\dir" whose name starts with '='.
    const size_t end = entry.find('=', 1);
    // The search begins at the second character, so "=C:=C:\dir" gives "=C:". An entry with no
    // further '=' is returned whole.
    return entry.substr(0, end);
}

// The lengths are compared first, which lets the loop index both strings. The casts matter because
// `tolower` is undefined for negative values other than EOF, which a plain char may hold.
bool sameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    if (!sandbox::mNAMES_IGNORE_CASE) return a == b;
    for (size_t i = 0; i < a.size(); ++i)
        if (tolower(static_cast<unsigned char>(a[i])) != tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// One entry per name, the last given winning: a program would read only one of several.
std::vector<std::string> childEnvironment(const Environment& settings) {
    std::vector<std::string> variables;
    // An inherited variable is left out when the settings name it, so the child never sees the old
    // value beside the new one.
    for (const std::string& entry : sandbox::inheritedEnvironment()) {
        bool replaced = false;
        for (const auto& pair : settings) replaced = replaced || sameName(pair.first, variableName(entry));
        if (!replaced) variables.push_back(entry);
    }
    // A setting is skipped if a later one has the same name: A=1 followed by A=2 yields just
    // "A=2". `start` relies on this to let a test override the defaults.
    for (size_t i = 0; i < settings.size(); ++i) {
        bool laterWins = false;
        for (size_t j = i + 1; j < settings.size(); ++j) laterWins = laterWins || sameName(settings[j].first, settings[i].first);
        if (!laterWins) variables.push_back(settings[i].first + "=" + settings[i].second);
    }
    return variables;
}

}  // namespace

const char* const launcherSettingsKey = "Software\\Corvid Software\\Halcyon";

// Returns the new directory, or an empty string after recording a failure. Failed copies are
// recorded too, but don't stop the work, so one run reports all of them.
std::string sandbox::makeSandbox(const std::vector<std::string>& modules) {
    const std::string directory = makeTemporaryDirectory("marlin-launcher-");
    if (directory.empty()) {
        ADD_FAILURE() << "no sandbox directory could be made";
        return directory;
    }
    const std::string bin = MARLIN_BIN_DIR;
    for (const std::string& file : programFiles(bin))
        EXPECT_TRUE(copyProgramFile(bin + "/" + file, directory + "/" + file)) << file;
    struct StandIn {
        const char* name;    // as the tests ask for it
        const char* target;  // as it is built
        const char* module;  // as the launcher loads it
    };
    // Both engine entries are copied to the same file name, so a sandbox should ask for only one
    // of them.
    const StandIn standIns[] = {{"engine", "MarlinTestEngine", "engine"},
                                {"engine-without-api", "MarlinTestEngineWithoutApi", "engine"},
                                {"gui", "MarlinTestGui", "gui"},
                                {"pictor", "MarlinTestPictor", "Pictor"}};
    for (const std::string& module : modules) {
        // A misspelt module name fails the test here; otherwise the launcher would just run
        // without that module.
        bool known = false;
        for (const StandIn& standIn : standIns) {
            if (module != standIn.name) continue;
            known = true;
            const std::string from = bin + "/" + standIn.target + mMODULE_SUFFIX;
            EXPECT_TRUE(copyProgramFile(from, directory + "/" + standIn.module + mMODULE_SUFFIX)) << from;
        }
        EXPECT_TRUE(known) << "no stand-in module " << module;
    }
    return directory;
}

LauncherProcess LauncherSandbox::start(const std::string& arguments, const Environment& environment,
                                       const std::string& logName) {
    return start(splitAtSpaces(arguments), environment, logName);
}

LauncherProcess LauncherSandbox::start(const std::vector<std::string>& arguments, const Environment& environment,
                                       const std::string& logName) {
    // The program's own path comes first, as the child expects its arguments after it.
    std::vector<std::string> words = {directory_ + "/" + sandbox::mPROGRAM};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // The order decides who wins: defaults first, then the log's path, then the caller's entries,
    // which can replace either.
    Environment settings = sandbox::baseEnvironment(directory_);
    settings.emplace_back("MARLIN_TEST_LOG", directory_ + "/" + logName);
    settings.insert(settings.end(), environment.begin(), environment.end());
    const LauncherProcess process =
        sandbox::startProcess(words, childEnvironment(settings), directory_, directory_ + "/" + logName + ".stderr");
    // A handle of 0 marks a failed start. The failure is recorded, but the process is still
    // returned to the caller.
    EXPECT_NE(0, process.handle) << "Marlin could not be started";
    return process;
}

// Lines come back without their line ends, and a missing log gives an empty list.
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
    // The counter gives each run its own files ("run1.log", "run2.log"), so a second run in the
    // same sandbox doesn't read the first one's record.
    const std::string logName = "run" + std::to_string(++runs_) + ".log";
    LauncherRun result;
    LauncherProcess process = start(arguments, environment, logName);
    result.exitCode = wait(process);
    // The program's own text first, then the message boxes the sandbox answered.
    result.messageBoxes = readFile(process.errorPath + ".boxes");
    result.errorOutput = (process.consoleLogPath.empty() ? "" : readFile(process.consoleLogPath)) +
                         readFile(process.errorPath) + result.messageBoxes;
    result.log = readLog(logName);
    return result;
}

// Releases of keys 0 to 255, one after another and in that order, become the single line
// "engine.releaseAllKeys", which is kept whatever the prefixes are. Other lines stay if they start
// with one of the prefixes.
std::vector<std::string> filterLog(const std::vector<std::string>& log, const std::vector<std::string>& prefixes) {
    std::vector<std::string> out;
    for (size_t i = 0; i < log.size(); ++i) {
        bool pass = true;
        // Stops at the first line that doesn't fit or at the log's end, so an incomplete series
        // isn't folded and its lines are filtered like others.
        for (int key = 0; key < 256 && pass; ++key)
            pass = i + key < log.size() && log[i + key] == "engine.keyEvent " + std::to_string(key) + " 0";
        if (pass) {
            out.push_back("engine.releaseAllKeys");
            // The loop's own step adds the last one: a series at 10 to 265 continues at 10 + 255 +
            // 1 = 266.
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

// Other lines may stand between the expected ones. On failure `missing` gets the first line not
// found after those already matched; on success it is left untouched.
bool containsInOrder(const std::vector<std::string>& log, const std::vector<std::string>& expected,
                     std::string* missing) {
    size_t at = 0;
    for (const std::string& line : expected) {
        while (at < log.size() && log[at] != line) ++at;
        if (at == log.size()) {
            *missing = line;
            return false;
        }
        // Moves past the match so that a line expected twice must also occur twice in the log.
        ++at;
    }
    return true;
}
