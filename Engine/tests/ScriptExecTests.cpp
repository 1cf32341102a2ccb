#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Console.h"
#include "Engine/FileSystem.h"
#include "Engine/ScriptExec.h"
#include "Engine/tests/TestFolder.h"
#include "Platform/Memory.h"

namespace {

// A console with the engine's exec over a data folder of its own; echo notes its text.
class ScriptExecTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(files.addRoot(folder.path().c_str()));
        // Both handlers capture the fixture and work on its members, so the console they are
        // registered with must not outlive it.
        console.addCommand(
            "exec", [this](const CommandArgs& args) { execScriptFile(console, files, args.at(1)); }, "");
        console.addCommand(
            "echo", [this](const CommandArgs& args) { echoed.push_back(args.from(1)); }, "");
    }
    void write(const std::string& name, const std::string& text) { folder.write(name, text); }
    // Runs frames until the script is done (at most `frames`); what they printed.
    std::string runFrames(int frames) {
        ::testing::internal::CaptureStdout();
        // Every one of the frames is run, even once nothing is left to do, so a test can ask for
        // more than it needs.
        for (int i = 0; i < frames; ++i) console.runBuffer();
        return ::testing::internal::GetCapturedStdout();
    }

    // Members are destroyed in reverse order, so the console and the file system are gone before
    // the folder is deleted.
    TestFolder folder{"marlin_exec"};
    FileSystem files;
    Console console;
    std::vector<std::string> echoed;
};

// Frame 1 stops at the wait with "outer 1" and "inner 1" noted, frame 2 only waits, and frame 3
// runs the rest. Since inner.cfg has no final line end, this also checks that its last line does
// not join with "echo outer 2".
TEST_F(ScriptExecTest, AnExecdFileRunsBeforeTheRestOfItsCallerAndMayWait) {
    write("inner.cfg", "echo inner 1\nwait 2\necho inner 2");  // no line end after the last line
    write("outer.cfg", "echo outer 1\nexec inner\necho outer 2\n");
    console.addScriptText("exec outer\necho script\n");
    runFrames(1);
    EXPECT_EQ((std::vector<std::string>{"outer 1", "inner 1"}), echoed);
    runFrames(1);
    EXPECT_EQ(2u, echoed.size()) << "the second frame of the wait";
    runFrames(1);
    EXPECT_EQ((std::vector<std::string>{"outer 1", "inner 1", "inner 2", "outer 2", "script"}), echoed);
}

// Each of these would run for ever (or until the buffer fills) inside a single frame.
TEST_F(ScriptExecTest, AFileAlreadyRunningIsNotExecdAgain) {
    write("twice.cfg", "echo twice\nexec twice\nexec twice\n");
    write("once.cfg", "exec ONCE.cfg\necho once\n");  // names match ignoring case
    // When this exec runs, no text of the file is left after it, yet the file must still count as
    // running.
    write("last.cfg", "echo last\nexec last");        // its last line
    write("ping.cfg", "echo ping\nexec pong\n");
    write("pong.cfg", "echo pong\nexec ping\n");
    struct Case {
        const char* script;
        std::vector<std::string> echoed;
        const char* refused;
    } cases[] = {
        {"twice", {"twice"}, "exec: twice.cfg is already running\n"},
        {"once", {"once"}, "exec: ONCE.cfg is already running\n"},
        {"last", {"last"}, "exec: last.cfg is already running\n"},
        {"ping", {"ping", "pong"}, "exec: ping.cfg is already running\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        echoed.clear();
        console.addScriptText((std::string("exec ") + c.script + "\necho done\n").c_str());
        std::string printed = runFrames(1);
        // The extra one is the script's own "done", which shows that a refusal does not stop the
        // caller: for ping the list is ping, pong, done.
        EXPECT_EQ(c.echoed.size() + 1, echoed.size()) << printed;
        EXPECT_NE(std::string::npos, printed.find(c.refused)) << printed;
        // Once it has ended, the same file runs again.
        echoed.clear();
        // No "done" is queued this time, so the count matches the case exactly.
        console.addScriptText((std::string("exec ") + c.script + "\n").c_str());
        runFrames(1);
        EXPECT_EQ(c.echoed.size(), echoed.size());
    }
}

// The files form a chain in which each calls the next. With a limit of 8, d0 to d7 would echo and
// d7's call of d8 would be refused. The chain has to be at least as long as the limit, or "bottom"
// would be reached without a refusal.
TEST_F(ScriptExecTest, ExecNestsOnlyAFewFilesDeep) {
    const int files = 20;
    for (int i = 0; i < files; ++i)
        write("d" + std::to_string(i) + ".cfg",
              "echo d" + std::to_string(i) + "\nexec d" + std::to_string(i + 1) + "\n");
    write("d" + std::to_string(files) + ".cfg", "echo bottom\n");
    console.addScriptText("exec d0\n");
    std::string printed = runFrames(1);
    ASSERT_EQ((size_t)Console::MAX_EXEC_DEPTH, echoed.size()) << printed;
    EXPECT_EQ("d" + std::to_string(Console::MAX_EXEC_DEPTH - 1), echoed.back());
    std::string refused = "exec: d" + std::to_string(Console::MAX_EXEC_DEPTH) +
                          ".cfg refused: files exec'd " + std::to_string(Console::MAX_EXEC_DEPTH) + " deep\n";
    EXPECT_NE(std::string::npos, printed.find(refused)) << printed;
}

TEST_F(ScriptExecTest, AFrameRunsABoundedNumberOfLinesAndTheRestInLaterFrames) {
    // 100 files of 100 lines each from one line of script: ten thousand lines.
    std::string leaf, fan;
    for (int i = 0; i < 100; ++i) leaf += "echo " + std::to_string(i) + "\n";
    for (int i = 0; i < 100; ++i) fan += "exec leaf" + std::to_string(i) + "\n";
    for (int i = 0; i < 100; ++i) write("leaf" + std::to_string(i) + ".cfg", leaf);
    write("fan.cfg", fan);
    console.addScriptText("exec fan\necho end\n");
    runFrames(1);
    EXPECT_GT(echoed.size(), 0u);
    EXPECT_LE(echoed.size(), (size_t)Console::MAX_LINES_PER_FRAME);
    // The game's own commands get their share of each frame too.
    std::string many;
    // Three frames' worth of lines at the limit, so the game's text cannot finish in the frame
    // measured next.
    for (int i = 0; i < 3 * Console::MAX_LINES_PER_FRAME; ++i) many += "echo game\n";
    console.addText(many.c_str());
    size_t before = echoed.size();
    runFrames(1);
    // Twice the limit, because script text and game text may each use up to a full share in one
    // frame.
    EXPECT_LE(echoed.size() - before, 2u * Console::MAX_LINES_PER_FRAME);
    // The division gives the frames needed for the leaf echoes alone; the ten more leave slack for
    // the remainder and the other lines.
    runFrames(10000 / Console::MAX_LINES_PER_FRAME + 10);
    // The leaves give 100 x 100 echoes, the game's text three times the limit, and the script's
    // "end" the last one.
    ASSERT_EQ(10000u + 3 * Console::MAX_LINES_PER_FRAME + 1, echoed.size()) << "nothing is lost";
    EXPECT_EQ("end", echoed.back());
}

TEST_F(ScriptExecTest, AFileTooLargeForTheBufferIsRefusedBeforeItIsRead) {
    // Sparse: large on the disk's word, empty on the disk.
    std::error_code error;
    write("big.cfg", "");
    std::filesystem::resize_file(folder("big.cfg"), 64L << 20, error);
    ASSERT_FALSE(error) << error.message();
    // The allocation count under this tag is compared around the exec: if it is unchanged, the
    // size was checked before a buffer was made.
    MemoryCounters before = memoryTagCounters("Engine::File");
    console.addScriptText("exec big\necho after\n");
    std::string printed = runFrames(1);
    MemoryCounters after = memoryTagCounters("Engine::File");
    EXPECT_EQ(before.allocations, after.allocations) << "no buffer for the file";
    EXPECT_NE(std::string::npos, printed.find("exec: big.cfg is too large (67108864 bytes; at most 65536)\n"))
        << printed;
    EXPECT_EQ((std::vector<std::string>{"after"}), echoed);
    // A file that fits runs.
    write("fits.cfg", "echo " + std::string(CommandBuffer::CAPACITY - 6, 'x') + "\n");
    // This file is exactly CAPACITY bytes, the largest case that must still run: 5 for "echo ",
    // CAPACITY - 6 for the text and 1 for the line end.
    console.addScriptText("exec fits\n");
    runFrames(1);
    // One entry is "after" from the refused run, the other the long line.
    EXPECT_EQ(2u, echoed.size());
}

// A NUL byte would end the file's text where it stands: it is read as a line end instead, and the
// console says where it was. (Not "nul.cfg": on Windows that names the null device.)
TEST_F(ScriptExecTest, ANulByteIsReadAsALineEndAndNamed) {
    write("nulbyte.cfg", std::string("echo one\necho two\0echo three\n\0\0echo four\n", 41));
    console.addScriptText("exec nulbyte\necho after\n");
    std::string printed = runFrames(1);
    EXPECT_EQ((std::vector<std::string>{"one", "two", "three", "four", "after"}), echoed);
    EXPECT_NE(std::string::npos, printed.find("exec: nulbyte.cfg line 2: a NUL byte, read as a line end (3 in the file)\n"))
        << printed;
}

}  // namespace
