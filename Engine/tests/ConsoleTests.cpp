#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Engine/CommandArgs.h"
#include "Engine/CommandBuffer.h"
#include "Engine/Console.h"

namespace {

// Inside quotes a doubled quote stands for one quote character, so four quotes in a row make a
// word that is a single quote. An empty pair of quotes still counts as a word, and a missing end
// quote is closed by the end of the line.
TEST(CommandArgs, SplitsWordsQuotesAndComments) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
    } cases[] = {
        {"set name \"Ada Lovelace\"", {"set", "name", "Ada Lovelace"}},
        {"  echo\thello   world  ", {"echo", "hello", "world"}},
        {"bind x // a comment", {"bind", "x"}},
        {"say \"unterminated", {"say", "unterminated"}},
        {"say \"a \"\"quoted\"\" word\" \"\"\"\"", {"say", "a \"quoted\" word", "\""}},
        {"set x \"\" y", {"set", "x", "", "y"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        CommandArgs args(c.line);
        ASSERT_EQ((int)c.words.size(), args.count()) << c.line;
        for (int i = 0; i < args.count(); ++i)
            EXPECT_EQ(c.words[i], args.at(i)) << c.line;
        // An index past the last word gives an empty string, not null, so commands may read an
        // argument that was not typed.
        EXPECT_STREQ("", args.at(args.count()));
    }
    // from joins the words again with single blanks, so the three blanks typed here become one.
    EXPECT_STREQ("hello world", CommandArgs("echo hello   world").from(1));
}

TEST(CommandBuffer, RunsCompleteLinesAndWaitsFramesBetweenThem) {
    CommandBuffer buffer;
    std::vector<std::string> ran;
    // The handler's return value is the number of frames for which the rest of the buffer is held;
    // 0 lets the next line run in the same call.
    auto run = [&](const char* line) {
        ran.push_back(line);
        return std::string(line) == "wait 2" ? 2 : 0;
    };
    // The GUI may send a command in pieces; only a line end completes it.
    buffer.addText("echo a;echo \"b;c\"\nwait 2\nset name ");
    buffer.addText("\"x\"\n");
    // This call runs up to the wait and stops there. With "wait 2" the next line runs at the
    // second call after this one.
    buffer.execute(run);
    EXPECT_EQ((std::vector<std::string>{"echo a", "echo \"b;c\"", "wait 2"}), ran);
    buffer.execute(run);  // the second frame of the wait
    EXPECT_EQ(3u, ran.size());
    buffer.execute(run);
    EXPECT_EQ((std::vector<std::string>{"echo a", "echo \"b;c\"", "wait 2", "set name \"x\""}), ran);
    // Without a line end this text stays in the buffer, and the count of lines run does not move.
    buffer.addText("echo incomplete");
    buffer.execute(run);
    EXPECT_EQ(4u, ran.size());
    // File text needs no line end on its last line, and it runs ahead of the unfinished "echo
    // incomplete", without being joined to it.
    buffer.pushFile("first.cfg", "echo first");
    buffer.execute(run);
    EXPECT_EQ("echo first", ran.back());
    // Drops the unfinished line, which would otherwise become the start of the next text added.
    buffer.clear();
    buffer.addText("// a note; not a command\necho after note\n");
    buffer.execute(run);
    // The semicolon inside a comment does not split the line: the handler gets the comment whole,
    // and the line end closes it.
    EXPECT_EQ("// a note; not a command", ran[ran.size() - 2]);
    EXPECT_EQ("echo after note", ran.back());
}

// Text that does not fit is refused, and the exact capacity still fits. The last file is accepted
// although the added text has already used up its room, so the two do not share one limit.
TEST(CommandBuffer, RefusesTextBeyondItsCapacity) {
    CommandBuffer buffer;
    std::string big(CommandBuffer::CAPACITY, 'x');
    EXPECT_TRUE(buffer.addText(big.c_str()));
    EXPECT_FALSE(buffer.addText("y"));
    EXPECT_FALSE(buffer.pushFile("big.cfg", std::string(CommandBuffer::CAPACITY + 1, 'y').c_str()));
    EXPECT_TRUE(buffer.pushFile("fits.cfg", std::string(CommandBuffer::CAPACITY, 'y').c_str()));
}

TEST(ConsoleVariable, KeepsItsKindAndRange) {
    using CV = ConsoleVariable;
    EngineConsoleVariable volume("s_volume", CV::KIND_FLOAT, "0.5", 0, 0.0f, 1.0f);
    EXPECT_TRUE(volume.isKind(CV::KIND_FLOAT));
    EXPECT_FALSE(volume.isKind(CV::KIND_STRING));
    // A value outside the range is moved to the nearest bound, not refused: 1.7 becomes 1 and -3
    // becomes 0. The text is made from the stored number, so it reads "0" and not "-3".
    volume.setFromText("1.7");
    EXPECT_FLOAT_EQ(1.0f, volume.getFloat());
    volume.setFloat(-3.0f);
    EXPECT_FLOAT_EQ(0.0f, volume.getFloat());
    EXPECT_STREQ("0", volume.getString());

    EngineConsoleVariable mode("r_mode", CV::KIND_INTEGER, "2", 0, 0, 4);
    // An integer variable drops the fraction and does not round, and its text follows: "3.9" is
    // kept as "3".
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
    // A new variable starts as modified, so its default is reported like a change. Taking the flag
    // clears it, and setting the value it already has does not raise it again.
    EXPECT_TRUE(name.takeModified());
    EXPECT_FALSE(name.takeModified());
    name.setFromText("Player");
    EXPECT_FALSE(name.takeModified());
    name.setFromText(std::string(400, 'n').c_str());
    EXPECT_TRUE(name.takeModified());
    EXPECT_EQ(255u, std::string(name.getString()).size());  // cut to the variable's 255 characters
}

// What the number parser turns into NaN or infinity (or a float cannot hold) is no value: the
// range clamp lets NaN through, and NaN or infinity as an int is INT_MIN, an index far outside
// any table.
TEST(ConsoleVariable, RefusesNumbersThatAreNotFinite) {
    using CV = ConsoleVariable;
    // The entries fail in different ways: 1e999 is too large even for a double, while 0x1p999,
    // 1e39 and -3.5e38 are finite doubles beyond the float limit of about 3.4e38. A check made on
    // the double alone would let those three through.
    const char* notFinite[] = {"nan",      "NaN",   "-nan",   "nan(7)",  "inf",  "-inf",
                               "INFINITY", "1e999", "-1e999", "0x1p999", "1e39", "-3.5e38"};
    struct Kind {
        int kind;
        const char* value;
        float minimum, maximum;
    } kinds[] = {
        {CV::KIND_FLOAT, "0.8", 0.0f, 1.0f},  // s_volume
        {CV::KIND_INTEGER, "1", 0, 3},        // g_difficulty
        {CV::KIND_INTEGER, "2", 0, 0},        // no range
        {CV::KIND_BOOLEAN, "0", 0, 0},
    };
    for (const Kind& k : kinds) {
        EngineConsoleVariable variable("v", k.kind, k.value, 0, k.minimum, k.maximum);
        float before = variable.getFloat();
        // Clears the flag that a new variable starts with, so that a true result further down
        // could come only from a refused value.
        variable.takeModified();
        for (const char* text : notFinite) {
            SCOPED_TRACE(std::string(text) + " for a variable of kind " + std::to_string(k.kind));
            EXPECT_FALSE(variable.setFromText(text));
            EXPECT_STREQ(k.value, variable.getString());
            // The exact comparison also catches a stored NaN, which is not equal to anything.
            EXPECT_EQ(before, variable.getFloat());
            EXPECT_FALSE(variable.takeModified());
        }
        // setFloat takes no text, so a check in the text parser alone would not cover it.
        variable.setFloat(std::nanf(""));
        variable.setFloat(INFINITY);
        EXPECT_STREQ(k.value, variable.getString()) << "through the GUI's interface too";
        EXPECT_FALSE(variable.takeModified());
    }
    // A text variable keeps any text; its number is what the text reads as, or 0.
    EngineConsoleVariable name("name", CV::KIND_STRING, "Player");
    for (const char* text : notFinite) {
        EXPECT_TRUE(name.setFromText(text));
        EXPECT_STREQ(text, name.getString());
        EXPECT_TRUE(std::isfinite(name.getFloat())) << text;
    }
    // Numbers beyond the int range saturate where an int is made of them.
    EngineConsoleVariable big("big", CV::KIND_INTEGER, "3e9");
    // 3e9 is above INT_MAX (2147483647), and converting such a float straight to int is undefined
    // in C++, so the limit has to be applied before the conversion.
    EXPECT_EQ(INT_MAX, big.getInteger());
    big.setFromText("-3e9");
    EXPECT_EQ(INT_MIN, big.getInteger());
}

// A line of the form "name value" sets a variable. The two refusals print different reasons, and
// the first also quotes the value that stays. The messages go to standard output, where the
// capture picks them up.
TEST(Console, SaysWhyAVariableKeptItsValue) {
    Console console;
    EngineConsoleVariable* difficulty =
        console.addVariable("g_difficulty", ConsoleVariable::KIND_INTEGER, "1", 0, 0, 3);
    console.addVariable("version", ConsoleVariable::KIND_STRING, "1.0", EngineConsoleVariable::READ_ONLY);
    ::testing::internal::CaptureStdout();
    console.runLine("g_difficulty nan");
    console.runLine("version 2.0");
    std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(1, difficulty->getInteger());
    EXPECT_NE(std::string::npos, printed.find("g_difficulty: \"nan\" is not a number; it stays \"1\"\n"))
        << printed;
    EXPECT_NE(std::string::npos, printed.find("version is read only\n")) << printed;
}

TEST(Console, RunsCommandsAndSetsVariablesByNameIgnoringCase) {
    Console console;
    std::vector<std::string> echoed;
    console.addCommand("echo", [&](const CommandArgs& args) { echoed.push_back(args.from(1)); }, "");
    EngineConsoleVariable* volume = console.addVariable("s_volume", ConsoleVariable::KIND_FLOAT, "1", 0, 0, 1);
    EXPECT_EQ(volume, console.findVariable("S_VOLUME"));
    // The wait splits this text over four calls: the first runs echo, the assignment and the wait,
    // the second and third run nothing, and the fourth runs "echo later".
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
    // An unknown name is no error that stops anything: runLine returns 0, which asks for no wait.
    EXPECT_EQ(0, console.runLine("nosuchcommand"));

    // A command may ask for the rest of the buffer to wait, as a screenshot does.
    console.addCommand("snap", [&](const CommandArgs&) { console.waitFrames(1); }, "");
    console.addText("snap\necho after\n");
    // waitFrames called from inside a command acts on the line after it, so "echo after" runs at
    // the next call.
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
    // Three echoes came before, so a count of four means that the game line ran and the script
    // line is still held.
    EXPECT_EQ(4u, echoed.size());
}

}  // namespace

namespace {

TEST(Console, ResetLeavesNothingOfWhatWasThere) {
    Console console;
    int echoes = 0;
    console.addCommand("echo", [&](const CommandArgs&) { ++echoes; }, "");
    console.addVariable("s_volume", ConsoleVariable::KIND_FLOAT, "1", EngineConsoleVariable::ARCHIVE, 0, 1);
    // Text waiting in both buffers: a game line not yet ended, and a script held by a wait.
    console.addText("echo unfinished");
    console.addScriptText("wait 5\necho scripted\n");
    console.runBuffer();
    ASSERT_TRUE(console.isWaiting());

    console.reset();
    EXPECT_FALSE(console.isWaiting());
    EXPECT_EQ(nullptr, console.findVariable("s_volume"));
    // The same names are free again, with new defaults.
    console.addCommand("echo", [&](const CommandArgs&) { echoes += 100; }, "");
    EngineConsoleVariable* volume = console.addVariable("s_volume", ConsoleVariable::KIND_FLOAT, "0.5", 0, 0, 1);
    EXPECT_FLOAT_EQ(0.5f, volume->getFloat());
    console.addText("\n");  // would end "echo unfinished" if it were still there
    // Eight calls outlast the script's wait of five frames, so a script that survived the reset
    // would have run by now.
    for (int frame = 0; frame < 8; ++frame) console.runBuffer();
    EXPECT_EQ(0, echoes);
    // Nothing archived is left to write but what came after.
    const std::string path = ::testing::TempDir() + "marlin_reset.cfg";
    // The new s_volume has no ARCHIVE flag, so a seta line in the file could only come from the
    // variable that was there before the reset.
    ASSERT_TRUE(console.writeArchive(path.c_str()));
    std::ifstream file(path);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(std::string::npos, text.find("seta")) << text;
    std::remove(path.c_str());
}

TEST(Console, ArchivedVariablesSurviveARestart) {
    std::string path = ::testing::TempDir() + "marlin_archive.cfg";
    {
        // The inner scope ends the first console before the second is made, so the file is the one
        // thing that carries values across.
        Console console;
        console.addVariable("name", ConsoleVariable::KIND_STRING, "Player", EngineConsoleVariable::ARCHIVE);
        console.addVariable("s_volume", ConsoleVariable::KIND_FLOAT, "0.8", EngineConsoleVariable::ARCHIVE, 0, 1);
        console.addVariable("version", ConsoleVariable::KIND_STRING, "1.0",
                            EngineConsoleVariable::ARCHIVE | EngineConsoleVariable::READ_ONLY);
        // Has no ARCHIVE flag. It is set to 1 below and has to be back at its default after the
        // restart.
        console.addVariable("in_debug", ConsoleVariable::KIND_BOOLEAN, "0");
        // The archive is a script of seta lines, so a console can read it back only if it has this
        // command. This short form sets variables that exist and makes no new ones.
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
    // The defaults differ from the archived values, so the checks pass only if the file was really
    // read. None of these has the ARCHIVE flag, which is why the second archive comes out empty of
    // them.
    EngineConsoleVariable* name = restarted.addVariable("name", ConsoleVariable::KIND_STRING, "Player");
    EngineConsoleVariable* volume = restarted.addVariable("s_volume", ConsoleVariable::KIND_FLOAT, "0.8", 0, 0, 1);
    EngineConsoleVariable* debug = restarted.addVariable("in_debug", ConsoleVariable::KIND_BOOLEAN, "0");
    restarted.addCommand("seta", [&](const CommandArgs& args) {
        if (EngineConsoleVariable* variable = restarted.findVariable(args.at(1)))
            variable->setFromText(args.from(2));
    }, "");
    ASSERT_TRUE(restarted.runFileNow(path.c_str()));
    EXPECT_STREQ("Ada \"the\" Lovelace", name->getString());
    EXPECT_FLOAT_EQ(0.25f, volume->getFloat());
    EXPECT_FALSE(debug->getBoolean());  // not archived
    // The next exit's archive takes the place of the file that is there (nothing is archived now).
    ASSERT_TRUE(restarted.writeArchive(path.c_str()));
    {
        std::ifstream rewritten(path);
        const std::string text((std::istreambuf_iterator<char>(rewritten)), std::istreambuf_iterator<char>());
        EXPECT_EQ(std::string::npos, text.find("Lovelace")) << text;
    }
    std::remove(path.c_str());
    EXPECT_FALSE(restarted.runFileNow(path.c_str()));
}

// What seta stores must come back from the config file as it was: a name the file cannot hold
// is refused, and a value comes back whatever its characters.
TEST(Console, ArchivedNamesAndValuesComeBackAsTheyWere) {
    std::string path = ::testing::TempDir() + "marlin_archive_texts.cfg";
    // Each value holds something that the line parser treats specially: blanks, quotes, comment
    // signs, semicolons, a final backslash or nothing at all. Written without doubled quotes, the
    // last one would close its string early and leave "exec x" as a command of its own.
    const char* values[] = {"two words", "say \"hi\"", "\"", "\"\"",         "a // not a comment",
                            "one; two",  "  padded  ", "",   "ends with \\", "\"; exec x; //\""};
    const char* refusedNames[] = {"my var",
                                  "a//b",
                                  "",
                                  "a;b",
                                  "tab\tname",
                                  "quo\"te",
                                  "n123456789012345678901234567890123456789012345678901234567890123"};
    // Uses the console's own commandSet, which also creates a variable that does not exist yet, so
    // the restarted console needs no addVariable.
    auto addSeta = [](Console& console) {
        console.addCommand(
            "seta", [&console](const CommandArgs& args) { console.commandSet(args, true); }, "");
    };
    {
        Console console;
        addSeta(console);
        ::testing::internal::CaptureStdout();
        for (size_t i = 0; i < sizeof(values) / sizeof(values[0]); ++i) {
            std::string name = "v" + std::to_string(i);
            console.runLine(("seta " + name + " x").c_str());
            ASSERT_NE(nullptr, console.findVariable(name.c_str()));
            // The value is set directly and not typed, so it does not pass through the line parser
            // on its way in. What is tested is the trip through the file.
            console.findVariable(name.c_str())->setFromText(values[i]);
        }
        for (const char* name : refusedNames) {
            std::string quoted;
            // Quotes in the name are doubled so that it reaches seta as one word: quo"te is typed
            // as "quo""te". The refusal then concerns the name itself, not a badly split line.
            for (const char* p = name; *p != 0; ++p)
                quoted += *p == '"' ? std::string("\"\"") : std::string(1, *p);
            console.runLine(("seta \"" + quoted + "\" 5").c_str());
            EXPECT_EQ(nullptr, console.findVariable(name)) << name;
        }
        std::string printed = ::testing::internal::GetCapturedStdout();
        EXPECT_NE(std::string::npos, printed.find("seta: \"my var\" cannot name a variable")) << printed;
        ASSERT_TRUE(console.writeArchive(path.c_str()));
    }
    Console restarted;
    addSeta(restarted);
    ASSERT_TRUE(restarted.runFileNow(path.c_str()));
    for (size_t i = 0; i < sizeof(values) / sizeof(values[0]); ++i) {
        EngineConsoleVariable* variable = restarted.findVariable(("v" + std::to_string(i)).c_str());
        ASSERT_NE(nullptr, variable) << values[i];
        EXPECT_STREQ(values[i], variable->getString());
    }
    // These are the pieces that a refused name would leave behind if it were split or cut: "my"
    // from "my var", "a" from "a//b" or "a;b", and the long name less its last character.
    for (const char* name :
         {"my", "a", "tab", "quo", "n12345678901234567890123456789012345678901234567890123456789012"})
        EXPECT_EQ(nullptr, restarted.findVariable(name)) << name;
    std::remove(path.c_str());
}

// The config file read at start: one command per line, every line whole or not at all.
class ConsoleConfigFile : public ::testing::Test {
protected:
    void SetUp() override {
        console.addCommand(
            "set", [this](const CommandArgs& args) { console.commandSet(args, false); }, "");
    }
    void TearDown() override { std::remove(path.c_str()); }
    void write(const std::string& text) {
        std::ofstream file(path, std::ios::binary);
        file << text;
    }
    // Runs the file; what the console said.
    std::string run(bool expected) {
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(expected, console.runFileNow(path.c_str()));
        return ::testing::internal::GetCapturedStdout();
    }
    std::string value(const char* name) {
        EngineConsoleVariable* variable = console.findVariable(name);
        return variable != nullptr ? variable->getString() : "(none)";
    }

    // One file per test: CTest runs them side by side.
    std::string path = ::testing::TempDir() + "marlin_config_" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".cfg";
    Console console;
};

// A line longer than a console line is refused as a whole: no part of it runs as a command.
TEST_F(ConsoleConfigFile, ALineTooLongIsRefusedWhole) {
    const std::string longLine = "set long " + std::string(1014, 'x') + "set tail yes";  // tail past 1023
    const std::string longest = "set fits 1 //" + std::string(1010, 'y');               // 1023 characters
    write("set before 1\n" + longLine + "\r\n" + longest + "\nset after 1\n");
    const std::string said = run(true);
    EXPECT_EQ("1", value("before"));
    EXPECT_EQ("(none)", value("long"));
    EXPECT_EQ("(none)", value("tail"));
    EXPECT_EQ("1", value("fits"));
    EXPECT_EQ("1", value("after"));
    EXPECT_NE(std::string::npos, said.find(path + " line 2: 1035 characters, at most 1023: the line is not run\n"))
        << said;
}

// Like an exec'd file, the config file is refused when it is too large, before it is read.
TEST_F(ConsoleConfigFile, AFileTooLargeIsRefusedBeforeItIsRead) {
    write("set first 1\n");
    std::error_code error;
    std::filesystem::resize_file(path, 100L << 20, error);  // sparse: large on the disk's word
    ASSERT_FALSE(error) << error.message();
    const std::string said = run(false);
    EXPECT_EQ("(none)", value("first"));
    EXPECT_NE(std::string::npos, said.find(path + " is too large (104857600 bytes; at most 65536)\n")) << said;
    // A file that fits runs.
    write("set first 1\n" + std::string(CommandBuffer::CAPACITY - 12, '\n'));
    run(true);
    EXPECT_EQ("1", value("first"));
}

// A NUL byte ends a line as a line end does, and the console says where it was.
TEST_F(ConsoleConfigFile, ANulByteIsReadAsALineEnd) {
    write(std::string("set a 1\nset b 2\0set c 3\n", 24));
    const std::string said = run(true);
    EXPECT_EQ("2", value("b"));
    EXPECT_EQ("3", value("c"));
    EXPECT_NE(std::string::npos, said.find(path + " line 2: a NUL byte, read as a line end (1 in the file)\n")) << said;
}

}  // namespace
