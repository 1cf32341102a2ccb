#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Engine/FileSystem.h"
#include "Platform/Memory.h"

namespace {

void writeFile(const std::string& path, const char* text) {
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, file) << path;
    std::fputs(text, file);
    std::fclose(file);
}

// Two data folders (the committed one and the build's overlay) and a secret beside them.
class FileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/marlin_fs_XXXXXX";
        base = mkdtemp(pattern);
        mkdir((base + "/Data").c_str(), 0755);
        mkdir((base + "/Data/gui").c_str(), 0755);
        mkdir((base + "/Data/gui/Scripts").c_str(), 0755);
        mkdir((base + "/Overlay").c_str(), 0755);
        mkdir((base + "/Overlay/textures").c_str(), 0755);
        writeFile(base + "/Data/gui/Scripts/Intro.txt", "committed intro");
        writeFile(base + "/Overlay/gui_intro.txt", "overlay only");
        writeFile(base + "/Overlay/textures/Panel.png", "png bytes");
        writeFile(base + "/secret.txt", "outside");
        symlink((base + "/secret.txt").c_str(), (base + "/Data/escape.txt").c_str());
        ASSERT_TRUE(files.addRoot((base + "/Data").c_str()));
        ASSERT_TRUE(files.addRoot((base + "/Overlay").c_str()));
    }
    void TearDown() override { std::system(("rm -rf '" + base + "'").c_str()); }

    std::string base;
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
    EXPECT_EQ(base + "/Overlay/gui_intro.txt", files.findFile("gui_intro.txt"));
}

TEST_F(FileSystemTest, NeverLeavesTheDataFolders) {
    const char* refused[] = {
        "../secret.txt",         "gui/../../secret.txt", "/etc/passwd", "\\secret.txt",
        "C:/windows/win.ini",    "escape.txt",  // a link pointing out of the folder
        "",                      "gui/Scripts",  // a folder is not a file
        "missing.txt",
    };
    for (const char* path : refused) {
        int size = -1;
        EXPECT_EQ(nullptr, files.loadFile(path, &size)) << path;
        EXPECT_EQ(-1, size) << path;
        EXPECT_EQ("", files.canonicalPath(path)) << path;
    }
    std::vector<std::string> parts;
    EXPECT_FALSE(FileSystem::splitPath("a/../b", &parts));
    EXPECT_TRUE(FileSystem::splitPath("a/..b/c", &parts));  // ".." only as a whole part
}

TEST(FileSystem, RefusesMissingRoots) {
    FileSystem files;
    EXPECT_FALSE(files.addRoot("/nonexistent/marlin/data"));
    EXPECT_TRUE(files.roots().empty());
    EXPECT_EQ(nullptr, files.loadFile("anything.txt", nullptr));
}

}  // namespace
