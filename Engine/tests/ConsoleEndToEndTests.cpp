// The engine console end to end: what a player can type, or a modder put in a file, reaches the
// real Marlin through "+" commands and data files, and the program goes on running.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "MarlinRun.h"

namespace {

// A file that cannot be opened reads as an empty string, so the searches in it fail.
std::string readFile(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The bad numbers arrive both as plain "name value" lines and through seta. vid_restart makes the
// engine use r_mode at once, and the config left after quit shows what was really stored.
TEST(ConsoleEndToEnd, NumbersThatAreNotFiniteNeitherCrashNorReachTheConfig) {
    MarlinRun run =
        MarlinRun::start({"wait 5", "r_mode nan", "vid_restart", "s_volume nan", "g_difficulty -inf",
                          "seta s_musicvolume 1e999", "wait 2", "screenshot after", "quit"});
    ASSERT_EQ(0, run.exitCode) << run.output;
    EXPECT_TRUE(run.printed("r_mode: \"nan\" is not a number; it stays \"2\"")) << run.output;
    EXPECT_TRUE(run.printed("vid_restart: 1024x768 ")) << run.output;  // r_mode 2, as before
    std::string config = readFile(run.folder + "/config/Marlin/config.cfg");
    EXPECT_NE(std::string::npos, config.find("seta s_volume \"0.8\"\n")) << config;
    EXPECT_NE(std::string::npos, config.find("seta s_musicvolume \"0.6\"\n")) << config;
    EXPECT_NE(std::string::npos, config.find("seta g_difficulty \"1\"\n")) << config;
    EXPECT_NE(std::string::npos, config.find("seta r_mode \"2\"\n")) << config;
    run.removeFolder();
}

TEST(ConsoleEndToEnd, ScriptsThatExecThemselvesEndAndTheFramesGoOn) {
    std::string data = ::testing::TempDir() + "exec_data";
    // The scripts are written into a copy, so the source data folder stays as it is.
    std::string copy = "rm -rf '" + data + "' && cp -r '" MARLIN_SOURCE_DATA "' '" + data + "'";
    ASSERT_EQ(0, std::system(copy.c_str()));
    const std::pair<const char*, const char*> files[] = {
        {"twice.cfg", "exec twice\nexec twice\n"},
        {"once.cfg", "exec once\n"},
        {"ping.cfg", "exec pong\n"},
        {"pong.cfg", "exec ping\n"},
    };
    // The temporary stream closes at the end of the statement, so each file is complete on disk
    // before the program starts.
    for (const auto& file : files) std::ofstream(data + "/" + file.first) << file.second;
    MarlinRun run =
        MarlinRun::start({"exec twice", "exec once", "exec ping", "wait 2", "screenshot after", "quit"},
                         "-data '" + data + "'");
    ASSERT_EQ(0, run.exitCode) << run.output;
    EXPECT_TRUE(run.printed("exec: twice.cfg is already running\n")) << run.output;
    EXPECT_TRUE(run.printed("exec: once.cfg is already running\n")) << run.output;
    // ping runs pong, and pong asks for ping while it is still running, so the refusal names
    // ping.cfg and not pong.cfg.
    EXPECT_TRUE(run.printed("exec: ping.cfg is already running\n")) << run.output;
    // The screenshot command comes after the three scripts and a wait, so an image that loads
    // shows that the buffer and the drawing both went on.
    Screenshot after;
    EXPECT_TRUE(after.load(run.screenshot("after"))) << "the frames went on";
    run.removeFolder();
    std::system(("rm -rf '" + data + "'").c_str());
}

}  // namespace
