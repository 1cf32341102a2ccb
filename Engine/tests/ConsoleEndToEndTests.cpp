// The engine console end to end: what a player can type, or a modder put in a file, reaches the
// real Marlin through "+" commands and data files, and the program goes on running.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MarlinRun.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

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

}  // namespace
