#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/CommandArgs.h"
#include "Engine/CommandBuffer.h"
#include "Engine/Console.h"

namespace {

TEST(CommandArgs, SplitsWordsQuotesAndComments) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
    } cases[] = {
        {"set name \"Ada Lovelace\"", {"set", "name", "Ada Lovelace"}},
        {"  echo\thello   world  ", {"echo", "hello", "world"}},
        {"bind x // a comment", {"bind", "x"}},
        {"say \"unterminated", {"say", "unterminated"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        CommandArgs args(c.line);
        ASSERT_EQ((int)c.words.size(), args.count()) << c.line;
        for (int i = 0; i < args.count(); ++i)
            EXPECT_EQ(c.words[i], args.at(i)) << c.line;
        EXPECT_STREQ("", args.at(args.count()));
    }
    EXPECT_STREQ("hello world", CommandArgs("echo hello   world").from(1));
}

TEST(CommandBuffer, RunsCompleteLinesAndWaitsFramesBetweenThem) {
    CommandBuffer buffer;
    std::vector<std::string> ran;
    auto run = [&](const char* line) {
        ran.push_back(line);
        return std::string(line) == "wait 2" ? 2 : 0;
    };
    // The GUI may send a command in pieces; only a line end completes it.
    buffer.addText("echo a;echo \"b;c\"\nwait 2\nset name ");
    buffer.addText("\"x\"\n");
    buffer.execute(run);
    EXPECT_EQ((std::vector<std::string>{"echo a", "echo \"b;c\"", "wait 2"}), ran);
    buffer.execute(run);  // the second frame of the wait
    EXPECT_EQ(3u, ran.size());
    buffer.execute(run);
    EXPECT_EQ((std::vector<std::string>{"echo a", "echo \"b;c\"", "wait 2", "set name \"x\""}), ran);
    buffer.addText("echo incomplete");
    buffer.execute(run);
    EXPECT_EQ(4u, ran.size());
    buffer.insertText("echo first\n");
    buffer.execute(run);
    EXPECT_EQ("echo first", ran.back());
    buffer.clear();
    buffer.addText("// a note; not a command\necho after note\n");
    buffer.execute(run);
    EXPECT_EQ("// a note; not a command", ran[ran.size() - 2]);
    EXPECT_EQ("echo after note", ran.back());
}

TEST(CommandBuffer, RefusesTextBeyondItsCapacity) {
    CommandBuffer buffer;
    std::string big(CommandBuffer::CAPACITY, 'x');
    EXPECT_TRUE(buffer.addText(big.c_str()));
    EXPECT_FALSE(buffer.addText("y"));
    EXPECT_FALSE(buffer.insertText("y"));
}

TEST(ConsoleVariable, KeepsItsKindAndRange) {
    using CV = ConsoleVariable;
    EngineConsoleVariable volume("s_volume", CV::KIND_FLOAT, "0.5", 0, 0.0f, 1.0f);
    EXPECT_TRUE(volume.isKind(CV::KIND_FLOAT));
    EXPECT_FALSE(volume.isKind(CV::KIND_STRING));
    volume.setFromText("1.7");
    EXPECT_FLOAT_EQ(1.0f, volume.getFloat());
    volume.setFloat(-3.0f);
    EXPECT_FLOAT_EQ(0.0f, volume.getFloat());
    EXPECT_STREQ("0", volume.getString());

    EngineConsoleVariable mode("r_mode", CV::KIND_INTEGER, "2", 0, 0, 4);
    mode.setFromText("3.9");
    EXPECT_EQ(3, mode.getInteger());
    EXPECT_STREQ("3", mode.getString());

    EngineConsoleVariable fullscreen("r_fullscreen", CV::KIND_BOOLEAN, "yes");
    EXPECT_TRUE(fullscreen.getBoolean());
    fullscreen.setInteger(0);
    EXPECT_FALSE(fullscreen.getBoolean());

    EngineConsoleVariable version("version", CV::KIND_STRING, "1.0", EngineConsoleVariable::READ_ONLY);
    EXPECT_FALSE(version.setFromText("2.0"));
    EXPECT_STREQ("1.0", version.getString());

    // Changes are reported once, so the engine applies each only once.
    EngineConsoleVariable name("name", CV::KIND_STRING, "Player");
    EXPECT_TRUE(name.takeModified());
    EXPECT_FALSE(name.takeModified());
    name.setFromText("Player");
    EXPECT_FALSE(name.takeModified());
    name.setFromText(std::string(400, 'n').c_str());
    EXPECT_TRUE(name.takeModified());
    EXPECT_EQ(255u, std::string(name.getString()).size());  // cut to the variable's 255 characters
}

TEST(Console, RunsCommandsAndSetsVariablesByNameIgnoringCase) {
    Console console;
    std::vector<std::string> echoed;
    console.addCommand("echo", [&](const CommandArgs& args) { echoed.push_back(args.from(1)); }, "");
    EngineConsoleVariable* volume = console.addVariable("s_volume", ConsoleVariable::KIND_FLOAT, "1", 0, 0, 1);
    EXPECT_EQ(volume, console.findVariable("S_VOLUME"));
    console.addText("ECHO one two\ns_volume 0.25\nwait 3\necho later\n");
    console.runBuffer();
    EXPECT_EQ((std::vector<std::string>{"one two"}), echoed);
    EXPECT_FLOAT_EQ(0.25f, volume->getFloat());
    EXPECT_TRUE(console.isWaiting());
    console.runBuffer();
    console.runBuffer();
    EXPECT_EQ(1u, echoed.size());
    console.runBuffer();
    EXPECT_EQ(2u, echoed.size());
    EXPECT_EQ(0, console.runLine("nosuchcommand"));

    // A command may ask for the rest of the buffer to wait, as a screenshot does.
    console.addCommand("snap", [&](const CommandArgs&) { console.waitFrames(1); }, "");
    console.addText("snap\necho after\n");
    console.runBuffer();
    EXPECT_EQ(2u, echoed.size());
    console.runBuffer();
    EXPECT_EQ(3u, echoed.size());

    // A waiting script holds back only itself: the game's own commands run at the next frame.
    console.addScriptText("wait 5\necho script\n");
    console.runBuffer();
    console.addText("echo game\n");
    console.runBuffer();
    EXPECT_EQ("game", echoed.back());
    EXPECT_EQ(4u, echoed.size());
}

}  // namespace

namespace {

TEST(Console, ArchivedVariablesSurviveARestart) {
    std::string path = ::testing::TempDir() + "marlin_archive.cfg";
    {
        Console console;
        console.addVariable("name", ConsoleVariable::KIND_STRING, "Player", EngineConsoleVariable::ARCHIVE);
        console.addVariable("s_volume", ConsoleVariable::KIND_FLOAT, "0.8", EngineConsoleVariable::ARCHIVE, 0, 1);
        console.addVariable("version", ConsoleVariable::KIND_STRING, "1.0",
                            EngineConsoleVariable::ARCHIVE | EngineConsoleVariable::READ_ONLY);
        console.addVariable("in_debug", ConsoleVariable::KIND_BOOLEAN, "0");
        console.addCommand("seta", [&](const CommandArgs& args) {
            if (EngineConsoleVariable* variable = console.findVariable(args.at(1)))
                variable->setFromText(args.from(2));
        }, "");
        console.findVariable("name")->setFromText("Ada \"the\" Lovelace");
        console.runLine("s_volume 0.25");
        console.runLine("in_debug 1");
        ASSERT_TRUE(console.writeArchive(path.c_str()));
    }
    Console restarted;
    EngineConsoleVariable* name = restarted.addVariable("name", ConsoleVariable::KIND_STRING, "Player");
    EngineConsoleVariable* volume = restarted.addVariable("s_volume", ConsoleVariable::KIND_FLOAT, "0.8", 0, 0, 1);
    EngineConsoleVariable* debug = restarted.addVariable("in_debug", ConsoleVariable::KIND_BOOLEAN, "0");
    restarted.addCommand("seta", [&](const CommandArgs& args) {
        if (EngineConsoleVariable* variable = restarted.findVariable(args.at(1)))
            variable->setFromText(args.from(2));
    }, "");
    ASSERT_TRUE(restarted.runFileNow(path.c_str()));
    EXPECT_STREQ("Ada the Lovelace", name->getString());  // the quotes inside could not be kept
    EXPECT_FLOAT_EQ(0.25f, volume->getFloat());
    EXPECT_FALSE(debug->getBoolean());  // not archived
    std::remove(path.c_str());
    EXPECT_FALSE(restarted.runFileNow(path.c_str()));
}

}  // namespace
