// The command line is cut at 2047 characters, as the engine and the "+" commands expect; the
// console hears what the cut dropped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher/CommandLine.h"
#include "launcher/LauncherState.h"
#include "launcher/tests/RecordingEngine.h"

namespace {

using Calls = std::vector<std::string>;

Calls reported(const std::string& commandLine) {
    installRecordingEngine();
    storeCommandLine(commandLine.c_str());
    reportCommandLineCut();
    return takeEngineCalls();
}

TEST(LauncherCommandLine, TheConsoleHearsWhatTheCutDropped) {
    std::string echoes = "-safe";
    for (int i = 0; echoes.size() < 3000; ++i) echoes += " +echo " + std::to_string(i);
    echoes += " +quit";
    // The kept part ends "+echo 186 +ech": the dropped part starts "o 186 ...".
    const size_t commands = [&] {
        size_t count = 0;
        for (size_t at = 2047; at < echoes.size(); ++at)
            if (echoes[at] == '+') ++count;
        return count;
    }();
    const std::string dropped = echoes.substr(2047);
    const struct {
        std::string line;
        Calls said;
    } cases[] = {
        {echoes,
         {"consolePrintf Command line cut at 2047 characters: the last " + std::to_string(dropped.size()) +
          " were dropped (\"" + dropped.substr(0, 40) + "...\"); " + std::to_string(commands) +
          " \"+\" commands in them will not run\n"}},
        {std::string(2047, 'x'), {}},  // exactly what fits
        {std::string(2047, 'x') + " +quit",
         {"consolePrintf Command line cut at 2047 characters: the last 6 were dropped (\" +quit\"); 1 \"+\" "
          "command in them will not run\n"}},
        {std::string(2046, 'x') + " +quit",  // the "+" itself is dropped, after a kept blank
         {"consolePrintf Command line cut at 2047 characters: the last 5 were dropped (\"+quit\"); 1 \"+\" "
          "command in them will not run\n"}},
        {std::string(2047, 'x') + " tail",
         {"consolePrintf Command line cut at 2047 characters: the last 5 were dropped (\" tail\")\n"}},
        {"-safe +echo hi", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.said, reported(c.line)) << c.line.size();
        EXPECT_EQ(std::min<size_t>(c.line.size(), 2047), std::string(launcher.commandLine).size());
    }
}

}  // namespace
