// The engine's tools for menu authors: what a script load read and which scripts changed, the
// reload in place through the manager's operations, the once-a-second look, the dialog list
// and the debug overlay's quads.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Engine/Console.h"
#include "Engine/GuiLoadLog.h"
#include "Engine/GuiReload.h"
#include "Engine/GuiWatcher.h"
#include "Engine/OverlayBatch.h"
#include "GUI/Core/GUIFlags.h"
#include "Interfaces/GUIManagerAPI.h"

namespace {

// A dialog manager that keeps ids, the loaded list and the shown stack by the manager's rules:
// ids are never reused, openDialog reuses the loaded dialog of a script when it is UNIQUE or
// hidden, showing brings a dialog to the front. It records every call.
class FakeManager final : public GUIManagerAPI {
public:
    std::vector<GuiDialogInfo> dialogs;  // most recently opened first
    std::vector<int> shown;              // front first
    std::vector<std::string> uniqueScripts;
    std::vector<std::string> calls;
    int nextId = 1;

    GuiDialogStack stack() const { return GuiDialogStack{dialogs, shown}; }
    const GuiDialogInfo* byId(int id) const {
        for (const GuiDialogInfo& dialog : dialogs)
            if (dialog.id == id)
                return &dialog;
        return nullptr;
    }
    std::vector<std::string> shownPaths() const {
        std::vector<std::string> paths;
        for (int id : shown)
            paths.push_back(byId(id)->path);
        return paths;
    }
    bool isShown(int id) const { return std::find(shown.begin(), shown.end(), id) != shown.end(); }

    bool isCursorWanted() override { return false; }
    bool isFrameBlocked() override { return false; }
    void setPauseEnabled(bool) override {}
    int openDialog(const char* path) override {
        calls.push_back(std::string("open ") + path);
        int existing = findDialog(path);
        bool unique = std::find(uniqueScripts.begin(), uniqueScripts.end(), path) != uniqueScripts.end();
        if (existing != 0 && (unique || !isShown(existing)))
            return existing;
        GuiDialogInfo dialog;
        dialog.id = nextId++;
        dialog.path = path;
        dialogs.insert(dialogs.begin(), dialog);
        return dialog.id;
    }
    int findDialog(const char* path) override {
        for (const GuiDialogInfo& dialog : dialogs)
            if (dialog.path == path)
                return dialog.id;
        return 0;
    }
    bool destroyDialog(int id) override {
        calls.push_back("destroy " + std::to_string(id));
        shown.erase(std::remove(shown.begin(), shown.end(), id), shown.end());
        size_t before = dialogs.size();
        dialogs.erase(std::remove_if(dialogs.begin(), dialogs.end(), [&](const GuiDialogInfo& d) { return d.id == id; }),
                      dialogs.end());
        return dialogs.size() != before;
    }
    GUIDialogAPI* lockDialog(int) override { return nullptr; }
    int unlockDialog(GUIDialogAPI*) override { return 0; }
    void showDialog(int id, bool show) override {
        calls.push_back((show ? "show " : "hide ") + std::to_string(id));
        if (byId(id) == nullptr)
            return;
        shown.erase(std::remove(shown.begin(), shown.end(), id), shown.end());
        if (show)
            shown.insert(shown.begin(), id);
    }
    bool isDialogShown(int id) override { return isShown(id); }
    const char* getDialogVariable(int, const char*) override { return nullptr; }
    void setDialogVariableInt(int, const char*, int) override {}
    void setDialogVariable(int, const char*, const char*) override {}
    void addDialogAction(int, GUIAction*) override {}
    void registerAction(GUIAction*) override {}
    EGUIProcessResult setMousePosition(int, int) override { return GUI_PROCESS_PASS; }
    EGUIProcessResult processKey(int, bool) override { return GUI_PROCESS_PASS; }
    int renderFrame() override { return 0; }

    // Opens `path` as a new dialog, shown on top when `show`.
    int add(const std::string& path, bool show) {
        int id = openDialog(path.c_str());
        if (show)
            showDialog(id, true);
        calls.clear();
        return id;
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
    char folder[] = "/tmp/guitools_stamp_XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(folder));
    std::string path = std::string(folder) + "/menu.txt";
    EXPECT_FALSE(stampOfFile(path).exists);
    EXPECT_FALSE(stampOfFile("").exists);
    std::ofstream(path) << "GUI_FLAGS END\r\n";
    FileStamp first = stampOfFile(path);
    EXPECT_TRUE(first.exists);
    EXPECT_EQ(15, first.size);
    std::ofstream(path) << "GUI_FLAGS PAUSE END\r\n";
    EXPECT_NE(first, stampOfFile(path));  // another size, whatever the clock's resolution

    // The data folder's search stands in: it finds menu.txt or MENU.TXT, whichever exists.
    int searches = 0;
    DataFileStamps stamps;
    stamps.setFinder([&](const char*) {
        ++searches;
        for (const char* name : {"/menu.txt", "/MENU.TXT"})
            if (stampOfFile(folder + std::string(name)).exists)
                return folder + std::string(name);
        return std::string();
    });
    FileStamp loaded = stamps.stampNow("gui/menu.txt");
    EXPECT_EQ(stampOfFile(path), loaded);
    EXPECT_EQ(loaded, stamps.stamp("gui/menu.txt"));
    EXPECT_EQ(loaded, stamps.stamp("gui/menu.txt"));
    EXPECT_EQ(1, searches);
    // Saved under another case: the old file is gone, so the next look searches again.
    std::remove(path.c_str());
    std::ofstream(std::string(folder) + "/MENU.TXT") << "GUI_FLAGS UNIQUE PAUSE END\r\n";
    FileStamp renamed = stamps.stamp("gui/menu.txt");
    EXPECT_EQ(2, searches);
    EXPECT_TRUE(renamed.exists);
    EXPECT_EQ(28, renamed.size);
    std::remove((std::string(folder) + "/MENU.TXT").c_str());
    EXPECT_FALSE(stamps.stamp("gui/menu.txt").exists);
    rmdir(folder);
}

TEST(GuiReload, ADialogComesBackWhereItStoodWithItsShownState) {
    // Back to front: A (oldest, shown), B (shown), C (shown, front); D loaded and hidden.
    struct Case {
        const char* what;
        std::vector<std::string> scripts;
        std::vector<std::string> shownAfter;  // front first
    } cases[] = {
        {"the front dialog", {"c"}, {"c", "b", "a"}},
        {"one in the middle", {"b"}, {"c", "b", "a"}},
        {"the backmost", {"a"}, {"c", "b", "a"}},
        {"two at once", {"a", "c"}, {"c", "b", "a"}},
        {"a hidden one", {"d"}, {"c", "b", "a"}},
    };
    for (const Case& c : cases) {
        FakeManager manager;
        int a = manager.add("a", true), b = manager.add("b", true), cId = manager.add("c", true);
        int d = manager.add("d", false);
        std::map<std::string, int> oldIds = {{"a", a}, {"b", b}, {"c", cId}, {"d", d}};
        std::vector<GuiReloadedDialog> reloaded = reloadDialogs(manager, manager.stack(), c.scripts);

        EXPECT_EQ(c.shownAfter, manager.shownPaths()) << c.what;
        EXPECT_EQ(4u, manager.dialogs.size()) << c.what;
        ASSERT_EQ(c.scripts.size(), reloaded.size()) << c.what;
        for (const GuiReloadedDialog& dialog : reloaded) {
            EXPECT_EQ(oldIds[dialog.path], dialog.oldId) << c.what;
            EXPECT_EQ(nullptr, manager.byId(dialog.oldId)) << c.what << ": the old dialog is gone";
            ASSERT_NE(nullptr, manager.byId(dialog.newId)) << c.what;
            EXPECT_EQ(dialog.path, manager.byId(dialog.newId)->path) << c.what;
            EXPECT_EQ(dialog.path != "d", dialog.shown) << c.what;
            EXPECT_EQ(dialog.shown, manager.isShown(dialog.newId)) << c.what;
        }
        // Dialogs of other scripts keep their ids.
        for (const auto& entry : oldIds)
            if (std::find(c.scripts.begin(), c.scripts.end(), entry.first) == c.scripts.end()) {
                EXPECT_NE(nullptr, manager.byId(entry.second)) << c.what << ": " << entry.first;
            }
    }
}

TEST(GuiReload, CopiesOfOneScriptStayApartWhereTheManagerKeepsThemApart) {
    // Two shown copies of "x" around "y", and one hidden copy.
    FakeManager manager;
    manager.add("x", false);
    manager.add("x", true);  // the hidden one is reused and shown
    manager.add("y", true);
    manager.add("x", true);  // the shown one is not reused: a second copy
    manager.add("x", false);  // a third, hidden
    ASSERT_EQ((std::vector<std::string>{"x", "y", "x"}), manager.shownPaths());
    ASSERT_EQ(4u, manager.dialogs.size());

    std::vector<GuiReloadedDialog> reloaded = reloadDialogs(manager, manager.stack(), {"x"});
    EXPECT_EQ(3u, reloaded.size());
    EXPECT_EQ((std::vector<std::string>{"x", "y", "x"}), manager.shownPaths());
    EXPECT_NE(manager.shown[0], manager.shown[2]);
    EXPECT_EQ(4u, manager.dialogs.size());

    // A script made UNIQUE since its copies were opened comes back as one dialog, at the
    // front-most place a copy had.
    FakeManager unique;
    unique.add("u", true);
    unique.add("v", true);
    unique.add("u", true);
    ASSERT_EQ((std::vector<std::string>{"u", "v", "u"}), unique.shownPaths());
    unique.uniqueScripts = {"u"};
    reloadDialogs(unique, unique.stack(), {"u"});
    EXPECT_EQ((std::vector<std::string>{"u", "v"}), unique.shownPaths());
    EXPECT_EQ(2u, unique.dialogs.size());
}

TEST(GuiReload, NothingIsTouchedForScriptsThatAreNotLoaded) {
    FakeManager manager;
    manager.add("a", true);
    EXPECT_TRUE(reloadDialogs(manager, manager.stack(), {"b"}).empty());
    EXPECT_TRUE(manager.calls.empty());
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
        return manager.stack();
    });
    manager.add(MENU, true);
    load(watcher.log(), disk, MENU, {STYLE});
    manager.add(OPTIONS, true);
    load(watcher.log(), disk, OPTIONS, {});

    watcher.poll(&manager, 5000);
    watcher.poll(&manager, 5999);
    EXPECT_EQ(0, looks);
    disk.files[STYLE] = stamp(2);
    testing::internal::CaptureStdout();
    watcher.poll(&manager, 6000);
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(1, looks);
    EXPECT_NE(std::string::npos, printed.find("Reloaded " + MENU + " (" + STYLE + " changed): dialog 1 is now 3 (shown)"))
        << printed;
    EXPECT_EQ((std::vector<std::string>{OPTIONS, MENU}), manager.shownPaths());

    // The reload's own load notes the new stamps: nothing more to do at the next look.
    load(watcher.log(), disk, MENU, {STYLE});
    testing::internal::CaptureStdout();
    watcher.poll(&manager, 6500);
    watcher.poll(&manager, 7000);
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    EXPECT_EQ(2, looks);

    // reloadGuis all reloads every dialog whatever changed.
    testing::internal::CaptureStdout();
    EXPECT_EQ(2, watcher.reload(&manager, true));
    printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, printed.find("Reloaded " + OPTIONS + ": dialog 2 is now")) << printed;
    EXPECT_EQ((std::vector<std::string>{OPTIONS, MENU}), manager.shownPaths());
    EXPECT_EQ(0, watcher.reload(nullptr, true));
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
