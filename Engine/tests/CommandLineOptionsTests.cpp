// The engine reads its options from the launcher's command line by the rules the launcher quoted
// them with (the C runtime's), not by the console's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/CommandLineOptions.h"

namespace {

using Words = std::vector<std::string>;

TEST(EngineCommandLineOptions, SplitsByTheRulesTheLauncherQuotesFor) {
    const struct {
        std::string line;
        Words words;
    } cases[] = {
        {"-data /games/other//../mine/Data", {"-data", "/games/other//../mine/Data"}},  // no comments
        {"-data \"/games/my \\\"best\\\" game\"", {"-data", "/games/my \"best\" game"}},
        {"-data \"C:\\my games\\\\\" -nosound", {"-data", "C:\\my games\\", "-nosound"}},
        {"\\\\server\\share\\Data", {"\\\\server\\share\\Data"}},  // no quote follows: literal
        {"a\\\\\\\"b", {"a\\\"b"}},                               // three and a quote: one and a quote
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},                   // two quotes inside stand for one
        {"\"\" x", {"", "x"}},                                    // an empty word is kept
        {"one\t two  ", {"one", "two"}},
        {"semi;colon \"open", {"semi;colon", "open"}},  // a quote left open runs to the end
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.words, CommandLineOptions(c.line.c_str()).words()) << c.line;
}

TEST(EngineCommandLineOptions, FindsOptionsPastAnyNumberOfWordsAndAtAnyLength) {
    std::string echoes;
    for (int i = 0; i < 40; ++i) echoes += "+echo word" + std::to_string(i) + " ";
    const std::string longPath = "/games/" + std::string(1100, 'p');
    const struct {
        std::string line;
        std::string data;
    } cases[] = {
        {echoes + "-data /games/mine", "/games/mine"},
        {"-data " + longPath, longPath},
        {"-data /games/first -data /games/last", "/games/last"},  // the last one counts
        {"-data", ""},                                            // no word after it
        {"-database /games/x", ""},                               // a whole word only
    };
    for (const auto& c : cases) EXPECT_EQ(c.data, CommandLineOptions(c.line.c_str()).value("-data")) << c.line;
    EXPECT_TRUE(CommandLineOptions((echoes + "-nosound").c_str()).has("-nosound"));
    EXPECT_FALSE(CommandLineOptions("-nosoundx").has("-nosound"));
}

}  // namespace
