// End-to-end runs of the real Marlin program against the stand-in modules.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "OS/Win32/Registry.h"
#include "launcher/tests/LauncherSandbox.h"
#include "launcher/tests/TestSystem.h"

namespace {

// The position in this table is the position in the vectors of writeSettings() and readSettings():
// {1280, 1024, 32, 75, 4, 0} means 1280x1024, 32 bits, 75 Hz, 4 samples and vsync off.
const char* const mVALUE_NAMES[6] = {"DisplayWidth",       "DisplayHeight",           "DisplayDepth",
                                     "DisplayRefreshRate", "DisplayMultisampleCount", "DisplayVSYNC"};

// Reads and writes the sandbox's registry store through the same calls the launcher uses: on
// Linux the sandbox's own store, on Windows the user's registry (the sandbox keeps the key to
// itself).
class SandboxRegistry {
public:
    // The variable is set in the test's own process for as long as this object lives, so that the
    // registry calls below reach the sandbox's store on Linux.
    explicit SandboxRegistry(const LauncherSandbox& sandbox)
        : store_("XDG_CONFIG_HOME", sandbox.configDirectory().c_str()) {}

    // Takes at most six values, as they are matched to mVALUE_NAMES by position; a shorter list
    // writes only the first ones. A failed assertion leaves this method but not the test that
    // called it.
    void writeSettings(const std::vector<DWORD>& values) {
        HKEY key = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, launcherSettingsKey, 0, nullptr, 0,
                                                 KEY_ALL_ACCESS, nullptr, &key, nullptr));
        for (size_t i = 0; i < values.size(); ++i)
            RegSetValueExA(key, mVALUE_NAMES[i], 0, REG_DWORD, reinterpret_cast<const BYTE*>(&values[i]), 4);
        RegCloseKey(key);
    }

    // Replaces the value of that name, whatever its type was, and leaves the key's other values
    // alone.
    void writeText(const char* name, const char* text) {
        HKEY key = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, launcherSettingsKey, 0, nullptr, 0,
                                                 KEY_ALL_ACCESS, nullptr, &key, nullptr));
        // The size of a REG_SZ value counts its terminating zero.
        RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), strlen(text) + 1);
        RegCloseKey(key);
    }

    // The six values in table order; -1 for a missing one.
    std::vector<long> readSettings() {
        std::vector<long> values;
        HKEY key = nullptr;
        // Without the key the result is an empty vector, not six times -1, so a test can tell the
        // two apart.
        if (RegOpenKeyExA(HKEY_CURRENT_USER, launcherSettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return values;
        for (const char* name : mVALUE_NAMES) {
            // Set again for each name, because the query overwrites the size.
            DWORD value = 0, type = 0, size = sizeof(value);
            // A value of another type counts as missing, so text under one of these names reads as
            // -1.
            const bool read = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value),
                                               &size) == ERROR_SUCCESS && type == REG_DWORD;
            values.push_back(read ? static_cast<long>(value) : -1);
        }
        RegCloseKey(key);
        return values;
    }

private:
    ScopedEnvironmentVariable store_;
};

// Keeps the log's order and its repeated lines. A plain prefix also matches longer names:
// "engine.appActivate" would find "engine.appActivated" too. A line shorter than the prefix does
// not match.
std::vector<std::string> linesStartingWith(const std::vector<std::string>& log, const std::string& prefix) {
    std::vector<std::string> lines;
    for (const std::string& line : log)
        if (line.compare(0, prefix.size(), prefix) == 0) lines.push_back(line);
    return lines;
}

// The expected list is taken as variable arguments because the preprocessor splits a braced list
// at its commas; __VA_ARGS__ joins it again. The loop that runs once makes the macro a single
// statement with its own `missing`.
#define EXPECT_IN_ORDER(log, ...)                                            \
    do {                                                                     \
        std::string missing;                                                 \
        EXPECT_TRUE(containsInOrder(log, __VA_ARGS__, &missing))             \
            << "missing or out of order: " << missing;                       \
    } while (0)

// Follows one whole run from the engine handshake to the last release. The list is a subsequence
// of the log, so an added call does not fail the test, but a missing or moved one does.
TEST(LauncherStartup, CallsEngineGuiAndRendererInTheDocumentedOrder) {
    LauncherSandbox sandbox;
    const LauncherRun run = sandbox.run("-safe +map demo");
    ASSERT_EQ(0, run.exitCode) << run.errorOutput;
    // The filter also folds the 256 key releases of a complete pass into "engine.releaseAllKeys",
    // which the list below relies on.
    const std::vector<std::string> log = filterLog(run.log, {"engine.", "gui.", "pictor.", "renderer.", "platformInfo.", "settings."});
    // The # numbers tell the created objects apart: #1 is the renderer, #2 the features the
    // display is opened with, #3 a second set made and released during shutdown. The size 29360128
    // is 28 times 1048576, the work area without a -hunk option.
    EXPECT_IN_ORDER(log, {
        "engine.Sys_EngineAPI 1 180",
        "gui.GUI_api 1 20",
        "engine.launcherPhase 1",
        "engine.appActivate",
        "pictor.CreateRender #1",
        "pictor.CreateRenderFeatures #2",
        "pictor.CreateRenderPlatformInfo",
        "platformInfo.setCreateWindowCallback",
        "platformInfo.setDestroyWindowCallback",
        "platformInfo.setModeChangedCallback",
        "renderer.initialize ok",
        "settings.setFullscreen 1",
        "settings.setVsync 1",
        "settings.setZBits 0",
        "settings.setWidth 1024",
        "settings.setHeight 768",
        "settings.setDepth 32",
        "settings.setRefreshRate 0",
        "settings.setMultisampleCount 0",
        "renderer.applyFeatures 1024x768x32@0 ms0 vsync1 fullscreen1",
        "renderer.openDisplay ok",
        "renderer.readFeatures #2",
        "renderer.op0 5",
        "engine.releaseAllKeys",
        "engine.keysReleased",
        "engine.inputReset",
        "engine.pumpMessages 0",
        "gui.GUI_init 1 64",
        "engine.engineInitialize [-safe +map demo] hunk=1 size=29360128 window=1 zero=0",
        "engine.services 1 96 flags=0 renderer=1 platformInfo=1 features=1 material=1 viewport=1 reserved=00 os=3 manager=1",
        "engine.setWindowOrigin 0 0",
        "engine.setStarting 1",
        "engine.engineStart",
        "engine.appActivate",
        "gui.openDialog gui/Scripts/intro.txt -> 1",
        "gui.setDialogVariableInt 1 dolaunchMainMenu 1",
        "gui.showDialog 1 1",
        "engine.executeCommand map demo\\n",
        "engine.setStarting 0",
        "engine.pumpMessages 0",
        "engine.runFrame 1 1 seconds-nonnegative=1",
        "engine.frameDone",
        "engine.launcherPhase 2",
        "engine.appDeactivate",
        "engine.setDeactivatedFullscreen 1",
        "engine.setDeactivated 1",
        "engine.appDeactivate",
        "engine.releaseAllKeys",
        "engine.keysReleased",
        "engine.inputReset",
        "engine.launcherPhase 3",
        "gui.GUI_shutdown",
        "engine.engineShutdown",
        "pictor.CreateRenderFeatures #3",
        "renderer.readFeatures #3",
        "settings.release #3",
        "renderer.closeDisplay",
        "platformInfo.release",
        "settings.release #2",
        "renderer.release #1",
    });
    // Standard error is searched for the exact text with its line end, so a change to the
    // launcher's wording has to be made here too.
    EXPECT_NE(std::string::npos, run.errorOutput.find("Resoloution is 1024x768x32@0 (24 Z) (8 stencil) (0 multisamples)\n"));
}

// The window goes after the engine has been shut down (with the display, as the renderer
// decides), and destroying it deactivates the program: the engine must not hear of that.
TEST(LauncherStartup, EngineHearsNothingAfterItsShutdown) {
    LauncherSandbox sandbox;
    const LauncherRun run = sandbox.run("-safe");
    ASSERT_EQ(0, run.exitCode) << run.errorOutput;
    const auto shutdown = std::find(run.log.begin(), run.log.end(), "engine.engineShutdown");
    ASSERT_NE(run.log.end(), shutdown);
    // Starts one line after the shutdown call, which would otherwise be found by the filter below.
    const std::vector<std::string> after(shutdown + 1, run.log.end());
    // Proves that the log goes on after the shutdown. Without it, a log that stopped there would
    // pass the next check with nothing tested.
    EXPECT_NE(after.end(), std::find(after.begin(), after.end(), "renderer.closeDisplay"));
    EXPECT_EQ(std::vector<std::string>{}, filterLog(after, {"engine.", "gui."}));
}

// The engine and the "+" commands get the first 2047 characters; the console, once the engine
// has started, hears what the rest was.
TEST(LauncherStartup, TheConsoleHearsWhatTheCommandLineCutDropped) {
    std::vector<std::string> arguments = {"-safe"};
    // The length of the joined command line so far: 5 for "-safe", then 7 for " +echo " and the
    // digits of the number. The first turn gives 5 + 7 + 1 = 13, and the loop ends at 3000 or
    // more, well beyond the cut at 2047.
    size_t length = 5;
    for (int i = 0; length < 3000; ++i) {
        arguments.push_back("+echo");
        arguments.push_back(std::to_string(i));
        length += 7 + std::to_string(i).size();
    }
    LauncherSandbox sandbox;
    // Uses the overload that takes the argument list as it is, so each entry reaches the program
    // as one argument.
    const LauncherRun run = sandbox.run(arguments);
    ASSERT_EQ(0, run.exitCode) << run.errorOutput;
    const auto started = std::find(run.log.begin(), run.log.end(), "engine.engineStart");
    ASSERT_NE(run.log.end(), started);
    // Searches from the engine's start, so a message printed too early does not count. rfind with
    // position 0 can match only at the start of the line, and the text after "the last " is left
    // open.
    const auto said = std::find_if(started, run.log.end(), [](const std::string& line) {
        return line.rfind("engine.consolePrintf Command line cut at 2047 characters: the last ", 0) == 0;
    });
    EXPECT_NE(run.log.end(), said);
}

TEST(LauncherStartup, GuiServicesCarryTheEngineAndRendererEntriesInWordOrder) {
    LauncherSandbox sandbox;
    const LauncherRun run = sandbox.run("-safe");
    ASSERT_EQ(0, run.exitCode) << run.errorOutput;
    // The stand-in GUI calls each service word once, from word 2 to word 15.
    auto at = std::find(run.log.begin(), run.log.end(), "gui.GUI_init 1 64");
    ASSERT_NE(run.log.end(), at);
    // The fourteen lines after GUI_init, one for each word from 2 to 15. They are compared as a
    // whole, so an extra call between two of them fails the test as well.
    const std::vector<std::string> calls(at + 1, std::min(at + 15, run.log.end()));
    const std::vector<std::string> expected = {
        "renderer.op1 #1",  // word 2: the renderer created for the display
        "gui.features width=1024 height=768",
        "engine.loadMaterial material",
        "pictor.CreateRenderVideoTexture #1",
        "engine.loadTexture texture",
        "engine.releaseTexture",
        "engine.consolePrintf printed-7",
        "engine.executeCommand from gui\\n",
        "engine.word12",
        "engine.findConsoleVariable variable",
        "engine.loadFileTemporary temporary",
        "engine.loadFile file",
        "engine.freeFile",
        "engine.resolveFilePath resolve 256",
    };
    EXPECT_EQ(expected, calls);
}

// The accepted mode differs from the stored one in every setting, so the launcher has to go
// through all its steps: no multisampling, default refresh rate, vsync on, 640x480, then 16 bits.
TEST(LauncherStartup, DisplayFallsBackOneStepAtATimeAndSavesWhatTheRendererReports) {
    LauncherSandbox sandbox;
    SandboxRegistry registry(sandbox);
    registry.writeSettings({1280, 1024, 32, 75, 4, 0});
    // Run without -safe, which would make the launcher ignore the stored values.
    const LauncherRun run = sandbox.run("", {{"MARLIN_TEST_DISPLAY_ACCEPT", "640x480x16"}});
    ASSERT_EQ(0, run.exitCode) << run.errorOutput;
    const std::vector<std::string> expected = {
        "renderer.applyFeatures 1280x1024x32@75 ms4 vsync0 fullscreen1",
        "renderer.applyFeatures 1280x1024x32@75 ms0 vsync0 fullscreen1",
        "renderer.applyFeatures 1280x1024x32@0 ms0 vsync0 fullscreen1",
        "renderer.applyFeatures 1280x1024x32@0 ms0 vsync1 fullscreen1",
        "renderer.applyFeatures 640x480x32@0 ms0 vsync1 fullscreen1",
        "renderer.applyFeatures 640x480x16@0 ms0 vsync1 fullscreen1",
    };
    // Compared for equality, so a skipped, repeated or additional attempt fails.
    EXPECT_EQ(expected, linesStartingWith(run.log, "renderer.applyFeatures"));
    // Five texts for six attempts: the message does not show vsync, so the third and fourth
    // attempts both print 1280x1024x32@0 and the line is listed once.
    const char* failures[] = {
        "Failed to openRender with 1280x1024x32@75 (24 Z) (0 stencil) (4 multisamples) (Fullscreen)\n",
        "Failed to openRender with 1280x1024x32@75 (24 Z) (0 stencil) (0 multisamples) (Fullscreen)\n",
        "Failed to openRender with 1280x1024x32@0 (24 Z) (0 stencil) (0 multisamples) (Fullscreen)\n",
        "Failed to openRender with 640x480x32@0 (24 Z) (0 stencil) (0 multisamples) (Fullscreen)\n",
        "Resoloution is 640x480x16@0 (24 Z) (8 stencil) (0 multisamples)\n",
    };
    size_t position = 0;
    for (const char* text : failures) {
        // Each search starts where the last text was found, which checks the order. Once a text is
        // missing, the position is npos and the later ones are reported as missing too.
        position = run.errorOutput.find(text, position);
        EXPECT_NE(std::string::npos, position) << text;
    }
    // The stored values are now those of the mode that opened, no longer the 1280x1024 written
    // above: refresh rate 0, no multisampling and vsync 1.
    EXPECT_EQ((std::vector<long>{640, 480, 16, 0, 0, 1}), registry.readSettings());
}

// One failure is allowed for, so the second renderer, #3, succeeds. The first renderer and its
// settings have to be released before #3 is created, and the mode then asked for has ms0 in spite
// of "-aa 4".
TEST(LauncherStartup, RendererThatFailsToInitializeWithMultisamplingIsTriedOnceMoreWithout) {
    LauncherSandbox sandbox;
    const LauncherRun run = sandbox.run("-safe -aa 4", {{"MARLIN_TEST_INIT_FAILURES", "1"}});
    ASSERT_EQ(0, run.exitCode) << run.errorOutput;
    EXPECT_IN_ORDER(run.log, {"pictor.CreateRender #1", "renderer.initialize fail", "platformInfo.release",
                              "settings.release #2", "renderer.release #1", "pictor.CreateRender #3",
                              "renderer.initialize ok",
                              "renderer.applyFeatures 1024x768x32@0 ms0 vsync1 fullscreen1", "renderer.openDisplay ok"});
}

TEST(LauncherStartup, DisplayThatOpensInNoModeEndsWithTheDirect3DMessage) {
    LauncherSandbox sandbox;
    const LauncherRun run = sandbox.run("-safe", {{"MARLIN_TEST_DISPLAY_ACCEPT", "none"}});
    // 255 on Linux and -1 on Windows.
    EXPECT_EQ(exitCodeFor(-1), run.exitCode);
    // One string for both lines, so the error has to follow the last failed mode directly.
    EXPECT_NE(std::string::npos, run.errorOutput.find(
        "Failed to openRender with 640x480x16@0 (24 Z) (0 stencil) (0 multisamples) (Fullscreen)\n"
        "ERROR: Failed to init Direct3D\n"));
    // With -safe the first mode already has no multisampling, refresh rate 0 and vsync on. Those
    // three steps have nothing to change, and only the size and depth steps are left.
    EXPECT_EQ(3u, linesStartingWith(run.log, "renderer.openDisplay fail").size());  // 1024x768x32, 640x480x32, 640x480x16
}

// One combination of stored values and command line, with the first mode it should lead to.
// `expectedMode` is the log line without its "renderer.applyFeatures " start.
struct SettingsCase {
    const char* name;
    const char* arguments;
    std::vector<DWORD> registry;  // empty: no key in the store
    const char* textWidth;        // a REG_SZ DisplayWidth instead, when not null
    const char* expectedMode;
};

// Test names say what a case is; the whole record would print as bytes.
void PrintTo(const SettingsCase& c, std::ostream* out) { *out << c.name; }

class LauncherSettings : public testing::TestWithParam<SettingsCase> {};

// Runs once for each case in the table below, each time in a new sandbox, so no case sees what
// another one stored.
TEST_P(LauncherSettings, ModeAskedOfTheRenderer) {
    const SettingsCase& c = GetParam();
    LauncherSandbox sandbox;
    {
        // The inner block ends the registry object, and with it the change to this process's
        // environment, before the launcher is started.
        SandboxRegistry registry(sandbox);
        if (!c.registry.empty()) registry.writeSettings(c.registry);
        // Written after the numbers, so the text replaces the width that writeSettings() stored.
        if (c.textWidth) registry.writeText("DisplayWidth", c.textWidth);
    }
    const LauncherRun run = sandbox.run(c.arguments);
    ASSERT_EQ(0, run.exitCode) << run.errorOutput;
    const std::vector<std::string> modes = linesStartingWith(run.log, "renderer.applyFeatures");
    ASSERT_FALSE(modes.empty());
    // Only the first mode is compared: it is the one the settings ask for, before any fallback.
    EXPECT_EQ(std::string("renderer.applyFeatures ") + c.expectedMode, modes.front());
}

// Each option replaces only its own setting: "-width 800" over a stored 1280x1024 gives 800x1024.
// A width of 0 becomes 1024 while the stored height stays, hence 1024x1024, and the text "1600"
// ends the same way because it reads as 0. Without stored values vsync is off, but with -safe it
// is on. The names have to be unique and made of letters and digits, as they become part of the
// test names.
INSTANTIATE_TEST_SUITE_P(
    Sources, LauncherSettings,
    testing::Values(
        SettingsCase{"SafeIgnoresTheRegistry", "-safe", {1280, 1024, 16, 75, 4, 0}, nullptr,
                     "1024x768x32@0 ms0 vsync1 fullscreen1"},
        SettingsCase{"FreshKeyGivesVsyncOff", "", {}, nullptr, "1024x768x32@0 ms0 vsync0 fullscreen1"},
        SettingsCase{"RegistryValuesAreUsed", "", {1280, 1024, 16, 75, 2, 1}, nullptr,
                     "1280x1024x16@75 ms2 vsync1 fullscreen1"},
        SettingsCase{"CommandLineBeatsTheRegistry", "-width 800", {1280, 1024, 32, 60, 0, 1}, nullptr,
                     "800x1024x32@60 ms0 vsync1 fullscreen1"},
        SettingsCase{"ZeroWidthMeans1024", "-width 0", {1280, 1024, 32, 60, 0, 1}, nullptr,
                     "1024x1024x32@60 ms0 vsync1 fullscreen1"},
        SettingsCase{"OptionsOverrideEvenWithZero", "-safe -vsync 0 -aa 2 -depth 16 -height 600", {}, nullptr,
                     "1024x600x16@0 ms2 vsync0 fullscreen1"},
        SettingsCase{"ValueOfAnotherTypeReadsAsZero", "", {1280, 1024, 32, 60, 0, 1}, "1600",
                     "1024x1024x32@60 ms0 vsync1 fullscreen1"}),
    [](const testing::TestParamInfo<SettingsCase>& info) { return std::string(info.param.name); });

struct MemoryCase {
    const char* arguments;
    const char* expectedSize;
};

// The option counts in units of 1048576 bytes: 64 gives 67108864. 4096 would be 2 to the power of
// 32, one more than 32 bits can hold, so it gives the usual 29360128, as 0 does. The last case
// checks that "-heap -5" in front does not hide the -hunk option.
TEST(LauncherStartup, WorkAreaSizeFollowsHunkOptionWithinLimits) {
    const MemoryCase cases[] = {
        {"-safe -hunk 64", "size=67108864"},
        {"-safe -hunk 0", "size=29360128"},
        {"-safe -hunk 4096", "size=29360128"},  // beyond a 32-bit byte count: refused
        {"-safe -heap -5 -hunk 1", "size=1048576"},
    };
    LauncherSandbox sandbox;
    for (const MemoryCase& c : cases) {
        const LauncherRun run = sandbox.run(c.arguments);
        ASSERT_EQ(0, run.exitCode) << c.arguments << run.errorOutput;
        const std::vector<std::string> lines = linesStartingWith(run.log, "engine.engineInitialize");
        // Exactly one line also shows that the log belongs to this run alone, although all cases
        // share the sandbox.
        ASSERT_EQ(1u, lines.size());
        EXPECT_NE(std::string::npos, lines[0].find(c.expectedSize)) << c.arguments << ": " << lines[0];
    }
}

// The first copy has to be in its frame loop before the second starts, and is kept there until the
// stop file appears. That way the second copy is sure to meet a lock that is held.
TEST(LauncherStartup, SecondCopyEndsAtOnceWithExitCodeOneAndNoWindow) {
    LauncherSandbox sandbox;
    const std::string stopFile = sandbox.directory() + "/stop";
    LauncherProcess first = sandbox.start("-safe", {{"MARLIN_TEST_STOP_FILE", stopFile}}, "first.log");
    bool running = false;
    // Polls the first copy's log up to 2000 times with 5 ms between, so a copy that does not get
    // going is given up after about 10 s or a little more.
    for (int i = 0; i < 2000 && !running; ++i) {
        for (const std::string& line : sandbox.readLog("first.log"))
            running = running || line.compare(0, 15, "engine.runFrame") == 0;
        if (!running) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(running);

    const LauncherRun second = sandbox.run("-safe");
    EXPECT_EQ(1, second.exitCode);
    // front() is evaluated only when the expectation fails, and then the log has at least one
    // line.
    EXPECT_TRUE(second.log.empty()) << second.log.front();  // no library was even loaded
    EXPECT_EQ("", second.errorOutput);

    // The temporary stream creates the file, writes one byte and closes it at the end of the
    // statement, which lets the first copy finish.
    std::ofstream(stopFile).put('x');
    EXPECT_EQ(0, LauncherSandbox::wait(first));
    // The lock went with the first copy.
    EXPECT_EQ(0, sandbox.run("-safe").exitCode);
}

// A lock that cannot be made at all is not another copy: the game starts, and says why it runs
// unguarded.
TEST(LauncherStartup, LockThatCannotBeMadeIsReportedAndTheGameStillStarts) {
    LauncherSandbox sandbox;
    // Declared after the sandbox and so destroyed before it. It has to live through the run, since
    // the lock is blocked only while it exists.
    InstanceLockBlocker blocker(sandbox);
    const LauncherRun run = sandbox.run("-safe", blocker.environment());
    EXPECT_EQ(0, run.exitCode);
    EXPECT_NE(std::string::npos, run.errorOutput.find("single-instance lock could not be created"))
        << run.errorOutput;
    // At least one frame shows that the game really ran, which the exit code alone would not.
    EXPECT_FALSE(linesStartingWith(run.log, "engine.runFrame").empty());
}

struct FatalCase {
    const char* name;
    std::vector<std::string> modules;
    Environment environment;
    int exitProcessCode;  // what the launcher gives ExitProcess
    const char* message;
};

// Test names say what a case is; the whole record would print as bytes.
void PrintTo(const FatalCase& c, std::ostream* out) { *out << c.name; }

class LauncherFatal : public testing::TestWithParam<FatalCase> {};

TEST_P(LauncherFatal, ShowsTheTextAndEndsWithItsExitCode) {
    const FatalCase& c = GetParam();
    // Only the modules of the case are put in place, so a name left out of the list makes loading
    // that library fail.
    LauncherSandbox sandbox(c.modules);
    const LauncherRun run = sandbox.run("-safe", c.environment);
    // The expected code goes through exitCodeFor() because the -1 of the missing renderer is seen
    // as 255 on Linux.
    EXPECT_EQ(exitCodeFor(c.exitProcessCode), run.exitCode);
    // The added line end makes sure the message stops there and has no further text behind it.
    EXPECT_NE(std::string::npos, run.errorOutput.find(std::string(c.message) + "\n")) << run.errorOutput;
}

// A run nobody watches answers the box without showing it, and ends at once with the text in its
// output.
TEST(LauncherFatalUnwatched, AnswersTheBoxAndEndsWithTheTextInTheOutput) {
    // The missing engine is a simple way to get a fatal message, with the same text as in the
    // NoEngine case.
    LauncherSandbox sandbox({"gui", "pictor"});
    const LauncherRun run = sandbox.run("-safe", {{"MARLIN_ANSWER_MESSAGE_BOXES", "1"}});
    EXPECT_EQ(exitCodeFor(1), run.exitCode);
    EXPECT_NE(std::string::npos, run.errorOutput.find("SomeError: Was not able to load in the engine \"engine.dll\"\n"))
        << run.errorOutput;
    EXPECT_EQ("", run.messageBoxes) << "no box was shown";
}

// A missing export and a refused handshake end with the same text, since both mean that the
// library was loaded but could not be bound. The missing renderer is the one case with exit code
// -1 and a text that starts with "ERROR:".
INSTANTIATE_TEST_SUITE_P(
    Failures, LauncherFatal,
    testing::Values(
        FatalCase{"NoEngine", {"gui", "pictor"}, {}, 1, "SomeError: Was not able to load in the engine \"engine.dll\""},
        FatalCase{"EngineWithoutExport", {"engine-without-api", "gui", "pictor"}, {}, 1,
                  "SomeError: Could not bind engine functions from \"engine.dll\""},
        FatalCase{"EngineRefusesHandshake", {"engine", "gui", "pictor"}, {{"MARLIN_TEST_ENGINE_REFUSE", "1"}}, 1,
                  "SomeError: Could not bind engine functions from \"engine.dll\""},
        FatalCase{"NoGui", {"engine", "pictor"}, {}, 1, "SomeError: Was not able to load in the GUI \"gui.dll\""},
        FatalCase{"GuiRefusesHandshake", {"engine", "gui", "pictor"}, {{"MARLIN_TEST_GUI_REFUSE", "1"}}, 1,
                  "SomeError: Could not bind GUI functions from \"gui.dll\""},
        FatalCase{"NoRenderer", {"engine", "gui"}, {}, -1, "ERROR: Failed to load Pictor.dll"},
        FatalCase{"EngineReportsFatalError", {"engine", "gui", "pictor"}, {{"MARLIN_TEST_ACTIONS", "fatal:Out of cheese"}},
                  1, "SomeError: Out of cheese"}),
    [](const testing::TestParamInfo<FatalCase>& info) { return std::string(info.param.name); });

// The fatal error is raised during the first frame. The engine has to be deactivated before its
// error hook is called, and the keys are released after it.
TEST(LauncherFatal, EngineIsStoppedAndKeysReleasedBeforeTheMessage) {
    LauncherSandbox sandbox;
    const LauncherRun run = sandbox.run("-safe", {{"MARLIN_TEST_ACTIONS", "fatal:Out of cheese"}});
    // Written without exitCodeFor(), as 1 is the same in the low 8 bits and in all 32.
    EXPECT_EQ(1, run.exitCode);
    const std::vector<std::string> log = filterLog(run.log, {"engine.", "gui.", "renderer."});
    EXPECT_IN_ORDER(log, {"engine.runFrame 1 1 seconds-nonnegative=1", "engine.appDeactivate",
                          "engine.setDeactivatedFullscreen 1", "engine.setDeactivated 1", "engine.fatalErrorHook",
                          "engine.appDeactivate", "engine.releaseAllKeys", "engine.keysReleased", "engine.inputReset"});
    EXPECT_TRUE(linesStartingWith(run.log, "engine.launcherPhase 2").empty());  // no shutdown after a fatal error
}

TEST(LauncherFrameLoop, EndsOnResultThreeOrStateFour) {
    for (const char* byState : {"0", "1"}) {
        LauncherSandbox sandbox;
        const LauncherRun run = sandbox.run("-safe", {{"MARLIN_TEST_FRAMES", "4"}, {"MARLIN_TEST_END_BY_STATE", byState}});
        ASSERT_EQ(0, run.exitCode) << run.errorOutput;
        const std::vector<std::string> frames = linesStartingWith(run.log, "engine.runFrame");
        // Exactly four: a loop that noticed the end one turn late would run a fifth frame.
        EXPECT_EQ(4u, frames.size()) << "ended by state: " << byState;
        // The last frame is still completed with frameDone before the shutdown phase begins.
        EXPECT_IN_ORDER(run.log, {"engine.runFrame 4 1 seconds-nonnegative=1", "engine.frameDone", "engine.launcherPhase 2"});
    }
}

// A command runs from one "+" to the next, so "set name Ann" stays together as one. Each is sent
// with a line end, which the log shows as a backslash and an n. All three come after the intro
// dialog is shown and before setStarting 0.
TEST(LauncherFrameLoop, PlusCommandsReachTheConsoleInOrderBeforeTheLoop) {
    LauncherSandbox sandbox;
    const LauncherRun run = sandbox.run("-safe +map demo +set name Ann +god", {{"MARLIN_TEST_FRAMES", "1"}});
    ASSERT_EQ(0, run.exitCode) << run.errorOutput;
    EXPECT_IN_ORDER(run.log, {"gui.showDialog 1 1", "engine.executeCommand map demo\\n",
                              "engine.executeCommand set name Ann\\n", "engine.executeCommand god\\n",
                              "engine.setStarting 0", "engine.runFrame 1 1 seconds-nonnegative=1"});
}

// The action makes the program inactive during frame 1. From then on pumpMessages gets 1, where an
// active run logs 0, and renderer.op4 appears from the second frame.
TEST(LauncherFrameLoop, InactiveFramesSleepAndAskTheRendererInsteadOfTheMouse) {
    LauncherSandbox sandbox;
    const LauncherRun run = sandbox.run("-safe", {{"MARLIN_TEST_ACTIONS", "activate:0"}});
    ASSERT_EQ(0, run.exitCode) << run.errorOutput;
    EXPECT_IN_ORDER(run.log, {"engine.runFrame 1 1 seconds-nonnegative=1", "engine.setDeactivated 1",
                              "engine.frameDone", "engine.pumpMessages 1", "engine.runFrame 2 1 seconds-nonnegative=1",
                              "renderer.op4", "engine.pumpMessages 1"});
}

// In 0x01480001 the low word is a repeat count of 1, bits 16 to 23 are the scan code 0x48 and bit
// 24 marks an extended key, which tells the Up arrow from the 8 of the number pad. In 0x10021 the
// high word 1 is the first extra button, and 0x21 is the left button (0x01) with that extra button
// (0x20).
TEST(LauncherWindow, MessagesPostedToTheWindowReachTheEngineThroughThePump) {
    LauncherSandbox sandbox;
    // WM_KEYDOWN of scan code 0x48 (Up), WM_CLOSE, WM_XBUTTONDOWN with the left button held.
    const LauncherRun run = sandbox.run(
        "-safe", {{"MARLIN_TEST_PUMP", "1"},
                  {"MARLIN_TEST_ACTIONS", "post:0x100,0x26,0x01480001;post:0x10,0,0;post:0x20B,0x10021,0"}});
    ASSERT_EQ(0, run.exitCode) << run.errorOutput;
    // All three messages have to be handled before frame 2, in the order they were posted.
    EXPECT_IN_ORDER(run.log, {"engine.runFrame 1 1 seconds-nonnegative=1", "engine.keyEvent 128 1",
                              "engine.executeCommand quit prompt\\n", "engine.mouseButtons 8",
                              "engine.runFrame 2 1 seconds-nonnegative=1"});
}

// The actions run in the order written. Dialog numbers go up with each opening: the intro took 1
// at startup, so the menu is 2, the wait dialog 3 and the movie player 4. The values 33 and 44
// show that the engine gets back what the renderer's operations return.
TEST(LauncherServices, MenuAndMovieRequestsAndRendererOperations) {
    LauncherSandbox sandbox;
    const LauncherRun run = sandbox.run("-safe", {{"MARLIN_TEST_ACTIONS", "menu:0000;movie:intro.bik;op3;op4"}});
    ASSERT_EQ(0, run.exitCode) << run.errorOutput;
    EXPECT_IN_ORDER(run.log, {"gui.openDialog gui/Scripts/Mainmenu/Halcyon.txt -> 2", "gui.showDialog 2 1",
                              "gui.setDialogVariableInt 2 mm_can_exit 0",
                              "gui.openDialog gui/Scripts/Dialogs/dlg_wait.txt -> 3", "gui.showDialog 3 1",
                              "gui.openDialog gui/Scripts/MoviePlayer.txt -> 4", "gui.showDialog 4 1",
                              "gui.setDialogVariable 4 themovie intro.bik", "renderer.op3", "engine.op3 -> 33",
                              "renderer.op4", "engine.op4 -> 44"});
}

}  // namespace
