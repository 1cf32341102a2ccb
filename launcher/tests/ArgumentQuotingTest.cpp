// The command line rebuilt from the program's arguments splits back into the same arguments by
// the platform's rules, up to the "+" commands the engine receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher/ArgumentQuoting.h"
#include "launcher/tests/LauncherSandbox.h"

namespace {

using Arguments = std::vector<std::string>;

// Splits a command line as the C runtime does for a program's arguments (written here from the
// documented rules, independently of the quoting under test).
Arguments splitLikeTheRuntime(const std::string& line) {
    Arguments arguments;
    size_t i = 0;
    for (;;) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i == line.size()) return arguments;
        std::string argument;
        bool quoted = false;
        while (i < line.size()) {
            const char c = line[i];
            if (c == '\\') {
                size_t backslashes = 0;
                for (; i < line.size() && line[i] == '\\'; ++i) ++backslashes;
                const bool quoteFollows = i < line.size() && line[i] == '"';
                argument.append(quoteFollows ? backslashes / 2 : backslashes, '\\');
                if (quoteFollows && backslashes % 2) {
                    argument += '"';
                    ++i;
                }
            } else if (c == '"') {
                if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                    argument += '"';
                    i += 2;
                } else {
                    quoted = !quoted;
                    ++i;
                }
            } else if (!quoted && (c == ' ' || c == '\t')) {
                break;
            } else {
                argument += c;
                ++i;
            }
        }
        arguments.push_back(argument);
    }
}

std::string quote(const Arguments& arguments) {
    std::vector<const char*> pointers;
    for (const std::string& argument : arguments) pointers.push_back(argument.c_str());
    return quoteArguments(static_cast<int>(pointers.size()), pointers.data());
}

TEST(LauncherArgumentQuoting, QuotesOnlyWhatNeedsItAndEscapesQuotesWithTheirBackslashes) {
    const struct {
        Arguments arguments;
        std::string line;
    } cases[] = {
        {{"-safe", "+map", "demo"}, "-safe +map demo"},
        {{""}, "\"\""},
        {{"Ann Lee"}, "\"Ann Lee\""},
        {{"say \"hi\""}, "\"say \\\"hi\\\"\""},
        {{"\""}, "\"\\\"\""},
        {{"C:\\dir\\"}, "C:\\dir\\"},              // no quote follows: backslashes stay as they are
        {{"C:\\my dir\\"}, "\"C:\\my dir\\\\\""},  // doubled before the closing quote
        {{"a\\\"b"}, "\"a\\\\\\\"b\""},            // one backslash and a quote: 3 + quote
        {{"\\\\server\\share"}, "\\\\server\\share"},
        {{"tab\there"}, "\"tab\there\""},
        {{}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.line, quote(c.arguments));
}

TEST(LauncherArgumentQuoting, EveryListSplitsBackUnchanged) {
    const Arguments lists[] = {
        {"", "", ""},
        {"a b", "", "c"},
        {"\"", "\"\"", "\\\"", "\\\\\"", "x\\"},
        {"end\\\\", "mid\\\\dle", "\\", "\\\\"},
        {"quote\"inside", "\"start", "end\"", " lead", "trail "},
        {"C:\\Program Files\\Halcyon\\", "+set", "name", "O'Neil \"The Brick\""},
    };
    for (const Arguments& list : lists) EXPECT_EQ(list, splitLikeTheRuntime(quote(list))) << quote(list);
}

// The console lines the "+" commands sent: those after the intro menu is shown and before the
// engine hears that start-up is over (the stand-in's record shows line ends as "\n").
std::vector<std::string> plusCommands(const std::vector<std::string>& log) {
    const std::string prefix = "engine.executeCommand ";
    std::vector<std::string> commands;
    bool started = false;
    for (const std::string& line : log) {
        if (line == "gui.showDialog 1 1") started = true;
        if (line == "engine.setStarting 0") break;
        if (!started || line.compare(0, prefix.size(), prefix) != 0 || line.size() < prefix.size() + 2)
            continue;
        commands.push_back(line.substr(prefix.size(), line.size() - prefix.size() - 2));
    }
    return commands;
}

TEST(LauncherArgumentQuoting, ArgumentsReachThePlusCommandsIntact) {
    const std::vector<Arguments> commands = {
        {"set", "name", "Ann Lee"},
        {"say", "", "x"},
        {"echo", "say \"hi\""},
        {"exec", "C:\\my dir\\", "a\\\"b", "C:\\dir\\"},
        {"ls", "*.dll", "engine.???"},  // stay as typed, though files in the folder match on Windows
    };
    Arguments arguments = {"-safe"};
    for (const Arguments& command : commands) {
        arguments.push_back("+" + command[0]);
        arguments.insert(arguments.end(), command.begin() + 1, command.end());
    }
    LauncherSandbox sandbox;
    const LauncherRun run = sandbox.run(arguments, {{"MARLIN_TEST_FRAMES", "1"}});
    ASSERT_EQ(0, run.exitCode) << run.errorOutput;
    const std::vector<std::string> received = plusCommands(run.log);
    ASSERT_EQ(commands.size(), received.size());
    for (size_t i = 0; i < commands.size(); ++i)
        EXPECT_EQ(commands[i], splitLikeTheRuntime(received[i])) << received[i];
}

}  // namespace
