// The registry subset over its text store.
#include <dirent.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "OS/Win32/Registry.h"

namespace {

class Win32Registry : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/marlin-registry-XXXXXX";
        root_ = mkdtemp(pattern);
        setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
    }
    void TearDown() override {
        unsetenv("XDG_CONFIG_HOME");
        const std::string command = "rm -rf '" + root_ + "'";
        ASSERT_EQ(0, system(command.c_str()));
    }

    HKEY create(const char* path, DWORD* disposition = nullptr) {
        HKEY key = nullptr;
        EXPECT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS,
                                                 nullptr, &key, disposition));
        return key;
    }

    static LONG setDword(HKEY key, const char* name, DWORD value) {
        return RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
    }

    std::vector<std::string> filesIn(const std::string& directory) {
        std::vector<std::string> names;
        if (DIR* dir = opendir(directory.c_str())) {
            while (dirent* entry = readdir(dir))
                if (entry->d_name[0] != '.' || entry->d_name[1] == 'v') names.push_back(entry->d_name);
            closedir(dir);
        }
        return names;
    }

    std::string root_;
};

TEST_F(Win32Registry, ValuesSurviveClosingAndMatchIgnoringCase) {
    DWORD disposition = 0;
    HKEY key = create("Software\\Corvid Software\\Halcyon", &disposition);
    EXPECT_EQ(REG_CREATED_NEW_KEY, disposition);
    ASSERT_EQ(ERROR_SUCCESS, setDword(key, "DisplayWidth", 1280));
    ASSERT_EQ(ERROR_SUCCESS, setDword(key, "DisplayVSYNC", 0));
    ASSERT_EQ(ERROR_SUCCESS, setDword(key, "DisplayWidth", 800));  // replaces, not adds
    ASSERT_EQ(ERROR_SUCCESS, RegCloseKey(key));

    key = create("software\\CORVID SOFTWARE\\halcyon", &disposition);
    EXPECT_EQ(REG_OPENED_EXISTING_KEY, disposition);
    const struct {
        const char* name;
        DWORD value;
    } expected[] = {{"displaywidth", 800}, {"DisplayVsync", 0}};
    for (const auto& e : expected) {
        DWORD value = 99, type = REG_NONE, size = sizeof(value);
        ASSERT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, e.name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size));
        EXPECT_EQ(static_cast<DWORD>(REG_DWORD), type);
        EXPECT_EQ(4u, size);
        EXPECT_EQ(e.value, value) << e.name;
    }
    RegCloseKey(key);
    // One store file per key path: the key's values and nothing half-written beside it.
    const std::string directory = root_ + "/config/Marlin/Registry/HKEY_CURRENT_USER/Software/Corvid Software/Halcyon";
    EXPECT_EQ((std::vector<std::string>{".values"}), filesIn(directory));
    std::ifstream store(directory + "/.values");
    const std::string text((std::istreambuf_iterator<char>(store)), std::istreambuf_iterator<char>());
    EXPECT_EQ("DisplayWidth=dword:00000320\nDisplayVSYNC=dword:00000000\n", text);
}

TEST_F(Win32Registry, QueriesReportSizesMissingValuesAndShortBuffers) {
    HKEY key = create("Software\\Test");
    const BYTE bytes[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0xFF};
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(key, "Blob", 0, REG_BINARY, bytes, sizeof(bytes)));

    DWORD type = 0, size = 0;
    EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, "Blob", nullptr, &type, nullptr, &size));
    EXPECT_EQ(10u, size);
    EXPECT_EQ(static_cast<DWORD>(REG_BINARY), type);

    BYTE small[4] = {};
    size = sizeof(small);
    EXPECT_EQ(ERROR_MORE_DATA, RegQueryValueExA(key, "Blob", nullptr, nullptr, small, &size));
    EXPECT_EQ(10u, size);

    BYTE whole[16] = {};
    size = sizeof(whole);
    ASSERT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, "Blob", nullptr, nullptr, whole, &size));
    EXPECT_EQ(0, memcmp(bytes, whole, sizeof(bytes)));

    size = sizeof(whole);
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegQueryValueExA(key, "Missing", nullptr, nullptr, whole, &size));
    // A DWORD must be four bytes; names that cannot be stored are refused.
    EXPECT_EQ(ERROR_INVALID_PARAMETER, RegSetValueExA(key, "Short", 0, REG_DWORD, bytes, 2));
    EXPECT_EQ(ERROR_INVALID_PARAMETER, setDword(key, "a=b", 1));
    EXPECT_EQ(ERROR_INVALID_PARAMETER, setDword(key, "line\nbreak", 1));
    RegCloseKey(key);
}

TEST_F(Win32Registry, OpeningAMissingKeyFailsWithoutCreatingIt) {
    HKEY key = nullptr;
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Nowhere", 0, KEY_READ, &key));
    EXPECT_EQ(nullptr, key);
    EXPECT_TRUE(filesIn(root_ + "/config/Marlin/Registry/HKEY_CURRENT_USER/Software").empty());
}

TEST_F(Win32Registry, KeyPathsNeverLeaveTheStore) {
    HKEY key = nullptr;
    for (const char* path : {"..\\..\\..\\escaped", "Software\\..\\..\\x", "a/b", "Software\\.values"}) {
        EXPECT_EQ(ERROR_INVALID_PARAMETER,
                  RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr))
            << path;
    }
    EXPECT_TRUE(filesIn(root_).empty());
    struct stat info;
    EXPECT_NE(0, stat((root_ + "/escaped").c_str(), &info));
}

TEST_F(Win32Registry, DamagedLinesAreSkippedAndTheRestRead) {
    HKEY key = create("Software\\Damaged");
    ASSERT_EQ(ERROR_SUCCESS, setDword(key, "Good", 7));
    RegCloseKey(key);
    const std::string file = root_ + "/config/Marlin/Registry/HKEY_CURRENT_USER/Software/Damaged/.values";
    std::ofstream(file, std::ios::app) << "garbage without separator\nBad=4:zz\nHalf=4:0a0\nWord=dword:\n"
                                          "Long=dword:123456789\nEdited=dword:0000002A\n";

    key = create("Software\\Damaged");
    DWORD value = 0, size = sizeof(value);
    EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, "Good", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size));
    EXPECT_EQ(7u, value);
    size = sizeof(value);
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegQueryValueExA(key, "Bad", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegQueryValueExA(key, "Half", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegQueryValueExA(key, "Word", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegQueryValueExA(key, "Long", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size));
    // A value edited by hand in the store reads as written.
    DWORD type = 0;
    EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, "Edited", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size));
    EXPECT_EQ(static_cast<DWORD>(REG_DWORD), type);
    EXPECT_EQ(42u, value);
    RegCloseKey(key);
}

TEST_F(Win32Registry, ClosedOrForeignHandlesAreRefused) {
    HKEY key = create("Software\\Closed");
    ASSERT_EQ(ERROR_SUCCESS, RegCloseKey(key));
    EXPECT_EQ(ERROR_INVALID_HANDLE, RegCloseKey(key));
    EXPECT_EQ(ERROR_INVALID_HANDLE, setDword(key, "Value", 1));
    int notAKey = 0;
    EXPECT_EQ(ERROR_INVALID_HANDLE, setDword(reinterpret_cast<HKEY>(&notAKey), "Value", 1));
}

}  // namespace
