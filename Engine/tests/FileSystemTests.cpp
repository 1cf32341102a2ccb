#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/FileSystem.h"
#include "Engine/HostSystem.h"
#include "Engine/tests/TestFolder.h"
#include "Platform/Memory.h"

namespace {

// Two data folders (the committed one and the build's overlay) and a secret beside them.
class FileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        base.write("Data/gui/Scripts/Intro.txt", "committed intro");
        base.write("Overlay/gui_intro.txt", "overlay only");
        base.write("Overlay/textures/Panel.png", "png bytes");
        base.write("secret.txt", "outside");
        ASSERT_TRUE(files.addRoot(base("Data").c_str()));
        ASSERT_TRUE(files.addRoot(base("Overlay").c_str()));
    }

    TestFolder base{"marlin_fs"};
    FileSystem files;
};

TEST_F(FileSystemTest, FindsFilesIgnoringCaseAcrossBothFolders) {
    int size = 0;
    char* text = files.loadFile("GUI\\scripts/intro.TXT", &size);
    ASSERT_NE(nullptr, text);
    EXPECT_STREQ("committed intro", text);
    EXPECT_EQ(15, size);
    freex(text);
    EXPECT_EQ("gui/Scripts/Intro.txt", files.canonicalPath("gui/./SCRIPTS//intro.txt"));
    EXPECT_EQ("textures/Panel.png", files.canonicalPath("Textures/panel.PNG"));
    // The file's own path on disk, in the case it has there, whatever case was asked for.
    EXPECT_EQ(base("Overlay/gui_intro.txt"), files.findFile("GUI_Intro.txt"));
    EXPECT_EQ(base("Overlay/textures/Panel.png"), files.findFile("textures\\PANEL.png"));
    EXPECT_EQ(9, files.fileSize("textures/panel.png"));
}

TEST_F(FileSystemTest, NeverLeavesTheDataFolders) {
    const std::string refused[] = {
        "../secret.txt", "gui/../../secret.txt", "..\\secret.txt", "gui\\..\\..\\secret.txt",
        // Absolute paths, the secret's own and one inside the folder alike.
        "/etc/passwd", "\\secret.txt", base("secret.txt"), base("Data/gui/Scripts/Intro.txt"),
        // Drive letters, a drive's current folder, shares and the system's own namespaces.
        "C:/windows/win.ini", "C:secret.txt", "c:", "//server/share/secret.txt",
        "\\\\server\\share\\secret.txt", "\\\\?\\C:\\secret.txt", "\\\\.\\CON",
        // Names Windows would read as another file: trailing dots and blanks, a stream, devices.
        "gui/Scripts/Intro.txt.", "gui/Scripts/Intro.txt ", "gui/Scripts/Intro.txt::$DATA",
        "gui/Scripts/Intro.txt:x", "CON", "gui/NUL", "gui/Scripts/COM1.txt", "AUX.txt", "...",
        "gui/.../Scripts/Intro.txt",
        // Not files at all, or missing.
        "", "gui/Scripts", "gui/Scripts/", "missing.txt"};
    for (const std::string& path : refused) {
        int size = -1;
        EXPECT_EQ(nullptr, files.loadFile(path.c_str(), &size)) << path;
        EXPECT_EQ(-1, size) << path;
        EXPECT_EQ("", files.canonicalPath(path.c_str())) << path;
        EXPECT_EQ("", files.findFile(path.c_str())) << path;
        EXPECT_EQ(-1, files.fileSize(path.c_str())) << path;
    }
    std::vector<std::string> parts;
    EXPECT_FALSE(FileSystem::splitPath("a/../b", &parts));
    EXPECT_TRUE(FileSystem::splitPath("a/..b/c", &parts));  // ".." only as a whole part
}

TEST(FileSystem, RefusesMissingRoots) {
    FileSystem files;
    EXPECT_FALSE(files.addRoot("/nonexistent/marlin/data"));
    EXPECT_FALSE(files.addRoot(""));
    EXPECT_TRUE(files.roots().empty());
    EXPECT_EQ(nullptr, files.loadFile("anything.txt", nullptr));
}

// Links in a data folder, made by the build on the build machine (see CMakeLists.txt): a
// Windows program needs a right most users lack to make one, and under Wine cannot at all.
//   Links/secret.txt, Links/Outside/secret.txt     outside the data folder
//   Links/Data/inside.txt, Links/Data/Real/deep.txt
//   Links/Data/alias.txt -> inside.txt             links that stay inside
//   Links/Data/folder -> Real
//   Links/Data/escape.txt -> ../secret.txt         links that lead out
//   Links/Data/outside -> ../Outside
TEST(FileSystem, ServesOnlyWhatALinkLeadsToInsideTheDataFolder) {
    const std::string links = ENGINE_TEST_LINKS;
    if (links.empty() || host::fileKind(links + "/Data/escape.txt") == host::FileKind::MISSING)
        GTEST_SKIP() << "the build could not make links here (on Windows that takes the right to make them)";
    FileSystem files;
    ASSERT_TRUE(files.addRoot((links + "/Data").c_str()));
    // The file a link leads to, by its own path.
    const std::string inside = host::realPath(links + "/Data/inside.txt");
    const std::string deep = host::realPath(links + "/Data/Real/deep.txt");
    ASSERT_NE("", inside);
    ASSERT_NE("", deep);
    EXPECT_EQ(inside, files.findFile("Alias.txt"));
    EXPECT_EQ(deep, files.findFile("FOLDER/Deep.txt"));
    for (const char* path : {"escape.txt", "outside/secret.txt", "Outside/SECRET.txt"}) {
        EXPECT_EQ("", files.findFile(path)) << path;
        EXPECT_EQ(nullptr, files.loadFile(path, nullptr)) << path;
    }
}

// Which folder is searched first: the one named, else the checkout's, unless the folder beside
// the program holds the whole game.
TEST(FileSystem, ChoosesTheFirstDataFolder) {
    TestFolder base("marlin_data_choice");
    const char* const MENU = "gui/Scripts/Mainmenu/Halcyon.txt";
    base.write("Checkout/Data/gui/Scripts/Mainmenu/Halcyon.txt", "menu");
    base.write("Build/bin/Data/fonts/sans.png", "generated");
    base.write("Demo/Data/GUI/Scripts/MainMenu/halcyon.txt", "menu copied on a case-blind system");
    base.write("Demo/Data/fonts/sans.png", "generated");
    const std::string checkout = base("Checkout/Data"), named = base("Elsewhere");
    struct Case {
        const char* what;
        std::string named, besideProgram, expected;
    } cases[] = {
        {"a build tree: generated files only beside the program", "", base("Build/bin/Data"), checkout},
        {"nothing beside the program", "", base("Build/bin/Nothing"), checkout},
        {"a demo folder: the whole game beside the program", "", base("Demo/Data"), ""},
        {"a folder named on the command line", named, base("Build/bin/Data"), named},
        {"a folder named on the command line, in a demo folder", named, base("Demo/Data"), named},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, firstDataFolder(c.named, checkout, c.besideProgram, MENU)) << c.what;
}

}  // namespace
