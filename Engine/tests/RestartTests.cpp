// The engine library started, shut down and started again in one process, through its table:
// the second start must begin as the first did, from the engine's defaults and the archive.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "Interfaces/ConsoleVariable.h"
#include "Interfaces/EngineInterface.h"

extern "C" int Sys_EngineAPI(int version, int size, EngineInterface* out);

namespace {

std::string readFile(const std::string& path) {
    std::ifstream file(path);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

class EngineRestart : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder of this run's own: CTest may run these tests side by side.
        std::string pattern = ::testing::TempDir() + "engine_restart_XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(&pattern[0]));
        folder = pattern;
        ASSERT_EQ(0, std::system(("mkdir -p '" + folder + "/data' '" + folder + "/config'").c_str()));
        setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
        ASSERT_EQ(1, Sys_EngineAPI(static_cast<int>(EngineInterface::VERSION),
                                   static_cast<int>(EngineInterface::SIZE), &table));
    }
    void TearDown() override { std::system(("rm -rf '" + folder + "'").c_str()); }

    void start() {
        std::string line = "-data " + folder + "/data -nosound -screenshots " + folder + "/shots";
        table.engineInitialize(&line[0], nullptr, 0, nullptr, nullptr, 0);
    }
    // Runs frames; what the last one returned (3 when the engine asks to quit).
    int frames(int count) {
        int result = 0;
        for (int i = 0; i < count; ++i) {
            int state = 0;
            result = table.runFrame(0.016f, 1, &state);
        }
        return result;
    }
    // The variable's text, or "(none)".
    std::string value(const char* name) {
        ConsoleVariable* variable = table.findConsoleVariable(name);
        return variable ? variable->getString() : "(none)";
    }

    std::string folder;
    EngineInterface table{};
};

TEST_F(EngineRestart, ASecondStartKeepsOnlyTheArchive) {
    start();
    table.executeCommand("seta kept one\nset dropped two\nin_debug 1\n");
    // A script that still waits when the engine shuts down.
    table.setStarting(1);
    table.executeCommand("wait 500\nseta late three\n");
    table.setStarting(0);
    frames(3);
    ASSERT_EQ("one", value("kept"));
    ASSERT_EQ("two", value("dropped"));
    ASSERT_EQ("1", value("in_debug"));
    table.engineShutdown();
    const std::string archive = readFile(folder + "/config/Marlin/config.cfg");
    EXPECT_NE(std::string::npos, archive.find("seta kept \"one\"\n")) << archive;

    start();
    EXPECT_EQ("one", value("kept"));        // from the archive
    EXPECT_EQ("(none)", value("dropped"));  // made by the first run and not archived
    EXPECT_EQ("0", value("in_debug"));      // the engine's default again
    frames(600);
    EXPECT_EQ("(none)", value("late"));  // the first run's script ended with it
    table.engineShutdown();
    // What the second run wrote is what it read: nothing of the first run joined it.
    EXPECT_EQ(archive, readFile(folder + "/config/Marlin/config.cfg"));
}

TEST_F(EngineRestart, ASecondStartIsNeitherQuittingNorPaused) {
    start();
    table.executeCommand("pause\nquit\n");
    ASSERT_EQ(3, frames(1)) << "the first run asks to quit";
    table.engineShutdown();

    start();
    EXPECT_EQ(0, frames(3)) << "the second run keeps running";
    ::testing::internal::CaptureStdout();
    table.executeCommand("pause\n");
    frames(1);
    const std::string said = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, said.find("Paused")) << said;
    EXPECT_EQ(std::string::npos, said.find("Unpaused")) << said;
    table.engineShutdown();
}

// The launcher quotes its arguments for the C runtime's rules; the engine reads -data by the same
// rules, wherever it stands and however long it is: never as a console line, where "//" starts a
// comment and a line holds 32 words.
TEST_F(EngineRestart, FindsTheDataFolderTheLauncherNamed) {
    std::string echoes;
    for (int i = 0; i < 40; ++i) echoes += "+echo word" + std::to_string(i) + " ";
    std::string deep = folder;
    for (int i = 0; i < 5; ++i) deep += "/" + std::string(220, static_cast<char>('a' + i));
    const struct {
        std::string name;
        std::string dataFolder;  // made, with the file the engine must find
        std::string line;
    } cases[] = {
        {"slashes", folder + "/mine", "-data " + folder + "/data//../mine -nosound"},
        {"after forty words", folder + "/mine", echoes + "-data " + folder + "/mine -nosound"},
        {"1 100 characters", deep, "-data " + deep + " -nosound"},
        {"quotes", folder + "/my \"best\" data", "-nosound -data \"" + folder + "/my \\\"best\\\" data\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(0, std::system(("mkdir -p '" + c.dataFolder + "' && touch '" + c.dataFolder + "/mine.txt'").c_str()));
        std::string line = c.line;
        ::testing::internal::CaptureStdout();
        table.engineInitialize(&line[0], nullptr, 0, nullptr, nullptr, 0);
        char path[4096] = "mine.txt";
        const int found = table.resolveFilePath(path, sizeof(path));
        table.engineShutdown();
        const std::string said = ::testing::internal::GetCapturedStdout();
        EXPECT_NE(0, found) << said;
    }
}

}  // namespace
