// The program's interface: output lines, summary, and the exit code (0 clean or warnings only,
// 1 with errors, 2 for bad usage).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

struct CheckerRun {
    int status;
    std::string output;
};

CheckerRun runChecker(const std::string& arguments) {
    // Quoted: the build folder's path may hold spaces.
    const std::string command = "'" + std::string(GUICHECK_PATH) + "' " + arguments + " 2>&1";
    CheckerRun run{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof(buffer), pipe)) run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(Program, ExitCodeSaysWhetherThereWereErrors) {
    const struct {
        const char* arguments;
        int status;
        const char* expectedText;
    } kCases[] = {
        {"--data scripts clean.txt", 0, "guicheck: 1 script, 0 errors, 0 warnings\n"},
        {"--data scripts data.txt", 1, "data.txt:2: error: movie \"movies/outro.avi\" does not exist\n"},
        // A script given as a path on disk inside a data folder is named as in that folder.
        {"--data scripts scripts/data.txt", 1, "\ndata.txt:5: error: texture"},
        {"--data scripts clean.txt data.txt", 1, "guicheck: 2 scripts, 7 errors, 1 warning\n"},
        {"--data scripts nowhere.txt", 1, "nowhere.txt:0: error: the script cannot be read"},
        {"clean.txt", 2, "no --data folder given"},
        {"--data scripts", 2, "no script given"},
        {"--data no/such/folder clean.txt", 2, "not a folder"},
        {"--data scripts --fast clean.txt", 2, "unknown option --fast"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.arguments);
        const CheckerRun run = runChecker(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.output.find(c.expectedText), std::string::npos) << run.output;
    }
}

}  // namespace
