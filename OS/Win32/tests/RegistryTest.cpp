// The registry subset over its text store.
#include <dirent.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <string>
#include <vector>

#include "OS/Win32/Registry.h"
#include "OS/Win32/System.h"

namespace {

// Exercises the registry calls against a text store that lives on disk below XDG_CONFIG_HOME. The
// fixture points that variable at a new temporary directory for each test and removes it
// afterwards, so no stored key carries over from one test to the next. Tests make keys and values
// through the fixture's helpers, then check them by query or by looking straight at the `.values`
// files. Two tests also fork children that share the directory, to see what a killed or exiting
// process leaves behind. A key is closed before its file is edited or read by hand, because
// closing is what writes it.
class Win32Registry : public testing::Test {
protected:
    void SetUp() override {
        // A writable array, because mkdtemp replaces the X's in place.
        char pattern[] = "/tmp/marlin-registry-XXXXXX";
        root_ = mkdtemp(pattern);
        // Must come before the test's first registry call, so that nothing touches the user's real
        // configuration.
        setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
    }
    void TearDown() override {
        unsetenv("XDG_CONFIG_HOME");
        const std::string command = "rm -rf '" + root_ + "'";
        ASSERT_EQ(0, system(command.c_str()));
    }

    // Opens the key or makes it, and the caller must close the returned handle. A failure is
    // recorded without ending the test, and the handle is then null unless the call set it.
    HKEY create(const char* path, DWORD* disposition = nullptr) {
        HKEY key = nullptr;
        EXPECT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS,
                                                 nullptr, &key, disposition));
        return key;
    }

    // Returns the status unchecked, so that tests can also expect a refusal. The data pointer is
    // to the by-value parameter and is good only during the call.
    static LONG setDword(HKEY key, const char* name, DWORD value) {
        return RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
    }

    // A directory that does not exist gives an empty list, which the tests for "nothing was
    // created" rely on. The names come in readdir order, unsorted.
    std::vector<std::string> filesIn(const std::string& directory) {
        std::vector<std::string> names;
        if (DIR* dir = opendir(directory.c_str())) {
            // The filter drops "." and ".." but keeps dot names whose second character is 'v', so
            // `.values` and a leftover such as `.values.tmp` both show up.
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

    // The same path in other letter case must find the first key. The directory on disk keeps the
    // spelling of the first creation.
    key = create("software\\CORVID SOFTWARE\\halcyon", &disposition);
    EXPECT_EQ(REG_OPENED_EXISTING_KEY, disposition);
    const struct {
        const char* name;
        DWORD value;
    } expected[] = {{"displaywidth", 800}, {"DisplayVsync", 0}};
    for (const auto& e : expected) {
        // Starting from 99 keeps a query that writes nothing from passing as the stored 0. The
        // size is both input and output, so it is set afresh for each query.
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
    // 800 is 0x320, padded to eight hex digits. The second set of DisplayWidth changed its line in
    // place, so it still comes before DisplayVSYNC, and the names keep the case they were set
    // with.
    EXPECT_EQ("DisplayWidth=dword:00000320\nDisplayVSYNC=dword:00000000\n", text);
}

TEST_F(Win32Registry, QueriesReportSizesMissingValuesAndShortBuffers) {
    HKEY key = create("Software\\Test");
    const BYTE bytes[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0xFF};
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(key, "Blob", 0, REG_BINARY, bytes, sizeof(bytes)));

    DWORD type = 0, size = 0;
    // With no buffer, the query succeeds and reports just the type and the size needed.
    EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, "Blob", nullptr, &type, nullptr, &size));
    EXPECT_EQ(10u, size);
    EXPECT_EQ(static_cast<DWORD>(REG_BINARY), type);

    BYTE small[4] = {};
    // Offering 4 bytes for a 10-byte value gives ERROR_MORE_DATA, and size comes back as the 10
    // needed, so it must be reset before the next query.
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
    // The store writes name=value lines, so a name holding '=' or a newline would read back as
    // something else.
    EXPECT_EQ(ERROR_INVALID_PARAMETER, setDword(key, "a=b", 1));
    EXPECT_EQ(ERROR_INVALID_PARAMETER, setDword(key, "line\nbreak", 1));
    RegCloseKey(key);
}

TEST_F(Win32Registry, OpeningAMissingKeyFailsWithoutCreatingIt) {
    HKEY key = nullptr;
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Nowhere", 0, KEY_READ, &key));
    // The handle started as null and must still be null after the failure.
    EXPECT_EQ(nullptr, key);
    EXPECT_TRUE(filesIn(root_ + "/config/Marlin/Registry/HKEY_CURRENT_USER/Software").empty());
}

TEST_F(Win32Registry, KeyPathsNeverLeaveTheStore) {
    HKEY key = nullptr;
    // These try climbing with "..", at the start and after a valid part, a forward slash that the
    // file system would take as a separator, and a key named like the value file itself.
    for (const char* path : {"..\\..\\..\\escaped", "Software\\..\\..\\x", "a/b", "Software\\.values"}) {
        EXPECT_EQ(ERROR_INVALID_PARAMETER,
                  RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr))
            << path;
    }
    // Not even the config directory exists, so a bad path is refused before anything is made.
    EXPECT_TRUE(filesIn(root_).empty());
    struct stat info;
    EXPECT_NE(0, stat((root_ + "/escaped").c_str(), &info));
}

TEST_F(Win32Registry, DamagedLinesAreSkippedAndTheRestRead) {
    HKEY key = create("Software\\Damaged");
    ASSERT_EQ(ERROR_SUCCESS, setDword(key, "Good", 7));
    RegCloseKey(key);
    const std::string file = root_ + "/config/Marlin/Registry/HKEY_CURRENT_USER/Software/Damaged/.values";
    // The temporary stream closes at the end of the statement, so the lines are on disk before the
    // key is reopened. They cover a missing separator, non-hex digits, an odd digit count, no
    // digits, nine digits and a sign.
    std::ofstream(file, std::ios::app) << "garbage without separator\nBad=4:zz\nHalf=4:0a0\nWord=dword:\n"
                                          "Long=dword:123456789\nSigned=dword:-2A\nEdited=dword:0000002A\n";

    key = create("Software\\Damaged");
    DWORD value = 0, size = sizeof(value);
    EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, "Good", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size));
    EXPECT_EQ(7u, value);
    // Set once for all the queries below, so a lookup that finds nothing must not lower it before
    // "Edited" is read.
    size = sizeof(value);
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegQueryValueExA(key, "Bad", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegQueryValueExA(key, "Half", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegQueryValueExA(key, "Word", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegQueryValueExA(key, "Long", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegQueryValueExA(key, "Signed", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size));
    // A value edited by hand in the store reads as written.
    DWORD type = 0;
    EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, "Edited", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size));
    EXPECT_EQ(static_cast<DWORD>(REG_DWORD), type);
    // 0x2A is 2 * 16 + 10 = 42.
    EXPECT_EQ(42u, value);
    RegCloseKey(key);
}

// The launcher's six display values, stored at exit through one open key.
const char* const mMODE_NAMES[6] = {"DisplayWidth",       "DisplayHeight",           "DisplayDepth",
                                    "DisplayRefreshRate", "DisplayMultisampleCount", "DisplayVSYNC"};

// In a child process: opens the key, sets the six values of `mode` and closes the key, but is
// killed (SIGKILL) after the first `steps` of those eight calls.
void writeModeKilledAfter(const DWORD (&mode)[6], int steps) {
    const pid_t child = fork();
    if (child == 0) {
        // Numbers the calls from 0 and is checked before each one. With steps = 3 the child dies
        // after the open and two sets; with steps = 7 all six values are set but the key is not
        // closed.
        int done = 0;
        HKEY key = nullptr;
        if (done++ == steps) raise(SIGKILL);
        RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Modes", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr);
        for (int i = 0; i < 6; ++i) {
            if (done++ == steps) raise(SIGKILL);
            RegSetValueExA(key, mMODE_NAMES[i], 0, REG_DWORD, reinterpret_cast<const BYTE*>(&mode[i]), 4);
        }
        if (done++ == steps) raise(SIGKILL);
        RegCloseKey(key);
        // With steps = 8 every call has run. Ending by SIGKILL skips exit handlers, so only the
        // close can have stored the values, and the child never returns into the test runner.
        raise(SIGKILL);
    }
    int status = 0;
    // The parent must not open the key until the child is gone.
    waitpid(child, &status, 0);
}

// A process killed at any point of storing a display mode leaves the old mode or the new one,
// never the new width with the old height.
TEST_F(Win32Registry, AKillWhileValuesAreSetLeavesTheOldOrTheNewModeWhole) {
    const DWORD chosen[6] = {1024, 768, 32, 60, 0, 1};
    const DWORD fallback[6] = {640, 480, 16, 0, 0, 1};
    // Puts a complete mode in the store for the first interrupted write to threaten.
    writeModeKilledAfter(chosen, 8);
    for (int steps = 0; steps <= 8; ++steps) {
        writeModeKilledAfter(fallback, steps);
        HKEY key = create("Software\\Modes");
        DWORD stored[6] = {};
        for (int i = 0; i < 6; ++i) {
            DWORD size = 4;
            ASSERT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, mMODE_NAMES[i], nullptr, nullptr,
                                                      reinterpret_cast<BYTE*>(&stored[i]), &size));
        }
        RegCloseKey(key);
        // Only steps = 8 gets past RegCloseKey, so every earlier kill must leave the chosen mode
        // whole.
        const DWORD(&expected)[6] = steps == 8 ? fallback : chosen;
        EXPECT_TRUE(std::equal(stored, stored + 6, expected))
            << "killed after " << steps << " calls: " << stored[0] << "x" << stored[1] << "x" << stored[2];
        // Restores the chosen mode, since the last write may have replaced it.
        writeModeKilledAfter(chosen, 8);
    }
}

// Values set through a key are seen at once through every handle in the process, and reach the
// store at a flush, a close, or the end of the process however it ends but by a kill.
TEST_F(Win32Registry, SetValuesAreSeenAtOnceAndStoredByFlushCloseOrExit) {
    const std::string file = root_ + "/config/Marlin/Registry/HKEY_CURRENT_USER/Software/Lazy/.values";
    HKEY writer = create("Software\\Lazy");
    // A second handle to the same key, opened under another spelling.
    HKEY reader = create("software\\lazy");
    ASSERT_EQ(ERROR_SUCCESS, setDword(writer, "First", 1));
    DWORD value = 0, size = 4;
    EXPECT_EQ(ERROR_SUCCESS,
              RegQueryValueExA(reader, "FIRST", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size));
    EXPECT_EQ(1u, value);
    struct stat info;
    EXPECT_NE(0, stat(file.c_str(), &info));        // not yet in the store
    EXPECT_EQ(ERROR_SUCCESS, RegFlushKey(reader));  // any handle of the key writes it
    EXPECT_EQ(0, stat(file.c_str(), &info));
    ASSERT_EQ(ERROR_SUCCESS, setDword(writer, "Second", 2));
    RegCloseKey(reader);
    RegCloseKey(writer);

    // A child that ends without closing its key, through exit or ExitProcess.
    for (int viaExitProcess = 0; viaExitProcess < 2; ++viaExitProcess) {
        const pid_t child = fork();
        if (child == 0) {
            HKEY key = nullptr;
            RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Lazy", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                            nullptr);
            // Stores 10 in the first round and 11 in the second, so a value left by the first
            // cannot satisfy the second.
            setDword(key, "Child", 10 + viaExitProcess);
            if (viaExitProcess) ExitProcess(0);
            // exit runs the exit handlers, which _exit would skip, and keeps the child out of the
            // parent's checks below.
            exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        HKEY key = create("Software\\Lazy");
        const struct {
            const char* name;
            DWORD value;
        } expected[] = {{"First", 1}, {"Second", 2}, {"Child", DWORD(10 + viaExitProcess)}};
        // First and Second must survive the child's rewriting of the file.
        for (const auto& e : expected) {
            size = 4;
            ASSERT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, e.name, nullptr, nullptr,
                                                      reinterpret_cast<BYTE*>(&value), &size));
            EXPECT_EQ(e.value, value) << e.name;
        }
        RegCloseKey(key);
    }
}

TEST_F(Win32Registry, ClosedOrForeignHandlesAreRefused) {
    HKEY key = create("Software\\Closed");
    ASSERT_EQ(ERROR_SUCCESS, RegCloseKey(key));
    // The variable still holds the old handle value, which must be recognised as closed.
    EXPECT_EQ(ERROR_INVALID_HANDLE, RegCloseKey(key));
    EXPECT_EQ(ERROR_INVALID_HANDLE, setDword(key, "Value", 1));
    // The address of a local variable is a non-null pointer that the registry never handed out.
    int notAKey = 0;
    EXPECT_EQ(ERROR_INVALID_HANDLE, setDword(reinterpret_cast<HKEY>(&notAKey), "Value", 1));
    EXPECT_EQ(ERROR_INVALID_HANDLE, RegFlushKey(key));
}

}  // namespace
