// The engine's tools for menu authors: what a script load read and which scripts changed, the
// reload of the dialogs of changed scripts, the once-a-second look, the dialog list
// and the debug overlay's quads.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Console.h"
#include "Engine/GuiLoadLog.h"
#include "Engine/GuiReload.h"
#include "Engine/GuiWatcher.h"
#include "Engine/OverlayBatch.h"
#include "Engine/tests/TestFolder.h"
#include "GUI/Core/GUIFlags.h"

namespace {

// A dialog manager as the tools see it: the stack they read and the reloads they ask for.
struct FakeManager {
    GuiDialogStack stack;
    std::vector<int> reloads;
    std::vector<int> missing;  // ids the manager no longer has

    GuiDialogReloader reloader() {
        return [this](int id) {
            if (std::find(missing.begin(), missing.end(), id) != missing.end())
                return false;
            reloads.push_back(id);
            return true;
        };
    }
};

FileStamp stamp(int64_t seconds, int64_t size = 10) {
    FileStamp s;
    s.exists = true;
    s.seconds = seconds;
    s.size = size;
    return s;
}

// Files on a pretend disk: data path -> stamp (missing when absent).
struct FakeDisk {
    std::map<std::string, FileStamp> files;
    GuiLoadLog::StampFunction function() {
        return [this](const std::string& path) {
            auto found = files.find(path);
            return found != files.end() ? found->second : FileStamp();
        };
    }
};

// The load the GUI library makes: the script through loadFile, the includes after it, the
// buffer back at the end.
void load(GuiLoadLog& log, FakeDisk& disk, const std::string& script, const std::vector<std::string>& includes) {
    log.beginScript(script.c_str(), disk.function()(script));
    for (const std::string& include : includes)
        log.noteRead(include.c_str(), disk.function()(include));
    log.endScript();
}

std::vector<std::string> scriptsOf(const std::vector<GuiLoadLog::Change>& changes) {
    std::vector<std::string> scripts;
    for (const GuiLoadLog::Change& change : changes)
        scripts.push_back(change.script);
    return scripts;
}

const std::string MENU = "gui/Scripts/menu.txt";
const std::string OPTIONS = "gui/Scripts/options.txt";
const std::string STYLE = "gui/Scripts/style.txt";

TEST(GuiLoadLog, AScriptChangesWithItselfOrAnyFileItsLoadRead) {
    struct Case {
        const char* what;
        std::map<std::string, FileStamp> after;  // the disk at the look (MENU, OPTIONS, STYLE, extra)
        std::vector<std::string> changed;
        std::vector<std::string> menuFiles;  // what the look names as changed for MENU
    } cases[] = {
        {"nothing touched", {{MENU, stamp(1)}, {OPTIONS, stamp(1)}, {STYLE, stamp(1)}}, {}, {}},
        {"the script saved again", {{MENU, stamp(2)}, {OPTIONS, stamp(1)}, {STYLE, stamp(1)}}, {MENU}, {MENU}},
        {"same time, other size", {{MENU, stamp(1, 11)}, {OPTIONS, stamp(1)}, {STYLE, stamp(1)}}, {MENU}, {MENU}},
        {"the shared include", {{MENU, stamp(1)}, {OPTIONS, stamp(1)}, {STYLE, stamp(5)}}, {MENU, OPTIONS}, {STYLE}},
        {"an include that was missing appears",
         {{MENU, stamp(1)}, {OPTIONS, stamp(1)}, {STYLE, stamp(1)}, {"gui/Scripts/extra.txt", stamp(3)}},
         {MENU},
         {"gui/Scripts/extra.txt"}},
        // Mid-save: the file is gone for a moment; loading now would lose it.
        {"the script missing", {{OPTIONS, stamp(1)}, {STYLE, stamp(1)}}, {}, {}},
        {"the include missing, the script changed", {{MENU, stamp(2)}, {OPTIONS, stamp(1)}}, {}, {}},
    };
    for (const Case& c : cases) {
        FakeDisk disk;
        disk.files = {{MENU, stamp(1)}, {OPTIONS, stamp(1)}, {STYLE, stamp(1)}};
        GuiLoadLog log;
        load(log, disk, MENU, {STYLE, "gui/Scripts/extra.txt", STYLE});
        load(log, disk, OPTIONS, {STYLE});
        disk.files = c.after;
        std::vector<GuiLoadLog::Change> changes = log.changedScripts({MENU, OPTIONS, MENU}, disk.function());
        EXPECT_EQ(c.changed, scriptsOf(changes)) << c.what;
        if (!changes.empty() && changes[0].script == MENU) {
            EXPECT_EQ(c.menuFiles, changes[0].files) << c.what;
        }
    }
}

TEST(GuiLoadLog, ANewLoadReplacesWhatTheLastOneReadAndReadsOutsideALoadBelongToNone) {
    FakeDisk disk;
    disk.files = {{MENU, stamp(1)}, {STYLE, stamp(1)}, {"fonts/sans.dat", stamp(1)}};
    GuiLoadLog log;
    load(log, disk, MENU, {STYLE});
    log.noteRead("fonts/sans.dat", stamp(1));  // after the buffer came back
    ASSERT_NE(nullptr, log.filesOf(MENU));
    EXPECT_EQ(2u, log.filesOf(MENU)->size());

    // The include changes; the reload reads the new version and no longer includes it.
    disk.files[STYLE] = stamp(2);
    EXPECT_EQ(std::vector<std::string>{MENU}, scriptsOf(log.changedScripts({MENU}, disk.function())));
    load(log, disk, MENU, {});
    EXPECT_TRUE(log.changedScripts({MENU}, disk.function()).empty());
    disk.files[STYLE] = stamp(3);
    EXPECT_TRUE(log.changedScripts({MENU}, disk.function()).empty());
    // Scripts never loaded are not looked at.
    EXPECT_TRUE(log.changedScripts({OPTIONS}, disk.function()).empty());
}

TEST(GuiLoadLog, StampsComeFromTheFileOnDiskFoundOnceWhileItStaysThere) {
    TestFolder folder("guitools_stamp");
    std::string path = folder("Data/menu.txt");
    EXPECT_FALSE(stampOfFile(path).exists);
    EXPECT_FALSE(stampOfFile("").exists);
    folder.write("Data/menu.txt", "GUI_FLAGS END\r\n");
    FileStamp first = stampOfFile(path);
    EXPECT_TRUE(first.exists);
    EXPECT_EQ(15, first.size);
    folder.write("Data/menu.txt", "GUI_FLAGS PAUSE END\r\n");
    EXPECT_NE(first, stampOfFile(path));  // another size, whatever the clock's resolution

    // The data folders' search stands in: it finds menu.txt in Data, or else in Overlay.
    int searches = 0;
    DataFileStamps stamps;
    stamps.setFinder([&](const char*) {
        ++searches;
        for (const char* name : {"Data/menu.txt", "Overlay/menu.txt"})
            if (stampOfFile(folder(name)).exists)
                return folder(name);
        return std::string();
    });
    FileStamp loaded = stamps.stampNow("gui/menu.txt");
    EXPECT_EQ(stampOfFile(path), loaded);
    EXPECT_EQ(loaded, stamps.stamp("gui/menu.txt"));
    EXPECT_EQ(loaded, stamps.stamp("gui/menu.txt"));
    EXPECT_EQ(1, searches);
    // Gone from where it was and found in the other folder: the next look searches again.
    std::remove(path.c_str());
    folder.write("Overlay/menu.txt", "GUI_FLAGS UNIQUE PAUSE END\r\n");
    FileStamp moved = stamps.stamp("gui/menu.txt");
    EXPECT_EQ(2, searches);
    EXPECT_TRUE(moved.exists);
    EXPECT_EQ(28, moved.size);
    std::remove(folder("Overlay/menu.txt").c_str());
    EXPECT_FALSE(stamps.stamp("gui/menu.txt").exists);
}

// An editor that saves a menu twice within a second, at the same size: the file systems the
// game runs on keep modification times to a fraction of a second, and the stamp must too.
TEST(GuiLoadLog, AFileRewrittenAtTheSameSizeWithinASecondHasANewStamp) {
    TestFolder folder("guitools_rewrite");
    folder.write("menu.txt", "GUI_FLAGS END\r\n");
    FileStamp first = stampOfFile(folder("menu.txt"));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    folder.write("menu.txt", "GUI_FLAGS ENX\r\n");
    FileStamp second = stampOfFile(folder("menu.txt"));
    EXPECT_EQ(first.size, second.size);
    EXPECT_NE(first, second) << "modification times kept to the second only";
}

TEST(GuiReload, EveryCopyOfAChangedScriptIsReloadedInPlaceOldestFirst) {
    // Most recently opened first: d (hidden), c (shown), x twice (the older one shown).
    FakeManager manager;
    manager.stack.dialogs = {{4, "d", 0}, {3, "c", 0}, {2, "x", 0}, {1, "x", 0}};
    manager.stack.shown = {3, 1};
    std::vector<GuiReloadedDialog> reloaded = reloadDialogs(manager.reloader(), manager.stack, {"x", "d"});
    EXPECT_EQ((std::vector<int>{1, 2, 4}), manager.reloads);
    ASSERT_EQ(3u, reloaded.size());
    EXPECT_EQ(1, reloaded[0].id);
    EXPECT_TRUE(reloaded[0].shown);
    EXPECT_EQ("x", reloaded[1].path);
    EXPECT_FALSE(reloaded[1].shown);
    EXPECT_EQ("d", reloaded[2].path);

    // A dialog gone since the stack was read is not counted; scripts not loaded touch nothing.
    FakeManager changed;
    changed.stack = manager.stack;
    changed.missing = {2};
    EXPECT_EQ(1u, reloadDialogs(changed.reloader(), changed.stack, {"x"}).size());
    FakeManager untouched;
    untouched.stack = manager.stack;
    EXPECT_TRUE(reloadDialogs(untouched.reloader(), untouched.stack, {"b"}).empty());
    EXPECT_TRUE(untouched.reloads.empty());
}

TEST(GuiWatcher, LooksOnceASecondAndSaysWhichScriptWasReloadedAndWhy) {
    FakeManager manager;
    FakeDisk disk;
    disk.files = {{MENU, stamp(1)}, {STYLE, stamp(1)}, {OPTIONS, stamp(1)}};
    Console console;
    GuiWatcher watcher;
    int looks = 0;
    watcher.setUp(&console, disk.function(), [&]() {
        ++looks;
        return manager.stack;
    }, manager.reloader());
    manager.stack.dialogs = {{2, OPTIONS, 0}, {1, MENU, 0}};
    manager.stack.shown = {2, 1};
    load(watcher.log(), disk, MENU, {STYLE});
    load(watcher.log(), disk, OPTIONS, {});

    watcher.poll(5000);
    watcher.poll(5999);
    EXPECT_EQ(0, looks);
    disk.files[STYLE] = stamp(2);
    testing::internal::CaptureStdout();
    watcher.poll(6000);
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(1, looks);
    EXPECT_NE(std::string::npos, printed.find("Reloaded " + MENU + " (" + STYLE + " changed): dialog 1 (shown)"))
        << printed;
    EXPECT_EQ((std::vector<int>{1}), manager.reloads);

    // The reload's own load notes the new stamps: nothing more to do at the next look.
    load(watcher.log(), disk, MENU, {STYLE});
    testing::internal::CaptureStdout();
    watcher.poll(6500);
    watcher.poll(7000);
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    EXPECT_EQ(2, looks);

    // reloadGuis all reloads every dialog whatever changed.
    testing::internal::CaptureStdout();
    EXPECT_EQ(2, watcher.reload(true));
    printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, printed.find("Reloaded " + OPTIONS + ": dialog 2 (shown)")) << printed;
    manager.stack = GuiDialogStack();
    EXPECT_EQ(0, watcher.reload(true)) << "no dialog, nothing to reload";
}

TEST(GuiDialogList, OneLinePerDialogOldestFirstWithPlaceFlagsAndPath) {
    GuiDialogStack stack;
    stack.dialogs = {{3, "gui/Scripts/Dialogs/dlg_quit.txt", GUI_FLAG_BLOCK_FRAME | GUI_FLAG_DYNAMIC},
                     {2, "gui/Scripts/Mainmenu/Halcyon.txt", GUI_FLAG_USE_CURSOR | GUI_FLAG_UNIQUE},
                     {1, "gui/Scripts/intro.txt", 0}};
    stack.shown = {3, 2};
    std::vector<std::string> lines = listDialogs(stack);
    ASSERT_EQ(5u, lines.size());
    EXPECT_EQ(0u, lines[1].find("   1  hidden  -  "));
    EXPECT_NE(std::string::npos, lines[1].find("gui/Scripts/intro.txt"));
    EXPECT_EQ(0u, lines[2].find("   2  shown 2 USE_CURSOR UNIQUE  "));
    EXPECT_EQ(0u, lines[3].find("   3  shown 1 BLOCK_FRAME DYNAMIC  "));
    EXPECT_EQ("3 dialogs, 2 shown (shown 1 is the front)", lines[4]);
    EXPECT_EQ("USE_CURSOR USE_INPUT BLOCK_INPUT BLOCK_FRAME PAUSE UNIQUE DYNAMIC", describeGuiFlags(0xFF));
}

TEST(OverlayBatch, TextIsRunsOfPixelsAndOutlinesStayInsideTheirRectangle) {
    OverlayBatch batch;
    RenderColor white = {255, 255, 255, 255};
    // "T": a bar of three pixels, then one pixel in each of four rows.
    EXPECT_FLOAT_EQ(3.0f, batch.addText(10, 20, "t", white));
    ASSERT_EQ(5, batch.quadCount());
    EXPECT_FLOAT_EQ(10.0f, batch.corner(0, 0).x);
    EXPECT_FLOAT_EQ(20.0f, batch.corner(0, 0).y);
    EXPECT_FLOAT_EQ(13.0f, batch.corner(0, 3).x);
    EXPECT_FLOAT_EQ(21.0f, batch.corner(0, 3).y);
    EXPECT_FLOAT_EQ(11.0f, batch.corner(4, 0).x);
    EXPECT_FLOAT_EQ(24.0f, batch.corner(4, 0).y);
    EXPECT_EQ(OverlayBatch::glyphBits('?'), OverlayBatch::glyphBits('~'));
    EXPECT_NE(OverlayBatch::glyphBits('O'), OverlayBatch::glyphBits('0'));
    EXPECT_FLOAT_EQ(7.0f, OverlayBatch::textWidth("ab"));

    batch.clear();
    batch.addOutline(100, 100, 103, 200, 2, white);  // narrower than two borders
    for (int q = 0; q < batch.quadCount(); ++q)
        for (int corner = 0; corner < 4; ++corner) {
            EXPECT_GE(batch.corner(q, corner).x, 100.0f);
            EXPECT_LE(batch.corner(q, corner).x, 103.0f);
        }

    // Past the capacity quads are left out, never written beyond the arrays.
    batch.clear();
    for (int i = 0; i < OverlayBatch::CAPACITY + 10; ++i)
        batch.addRect(0, 0, 1, 1, white);
    EXPECT_EQ(OverlayBatch::CAPACITY, batch.quadCount());
    EXPECT_TRUE(batch.isFull());
}

}  // namespace
