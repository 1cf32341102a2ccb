// Named mutexes as single-instance locks.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "OS/Win32/LastError.h"
#include "OS/Win32/Mutex.h"

namespace {

// Checks named mutexes that are backed by lock files, using a fresh temporary directory for each
// test. SetUp points XDG_RUNTIME_DIR at that directory, so the tests can look for lock files by
// path, and TearDown puts the environment back and deletes the tree. Whether a name is held
// elsewhere is asked from a forked child, whose exit status carries the answer. Environment and
// last-error value are shared state, so the order of calls within a test matters.
class Win32Mutex : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp fills in the X's in place, so this has to be a writable array and not a pointer
        // to a literal.
        char pattern[] = "/tmp/marlin-mutex-XXXXXX";
        root_ = mkdtemp(pattern);
        setenv("XDG_RUNTIME_DIR", root_.c_str(), 1);
        const char* temporary = getenv("TMPDIR");
        // The flag tells an unset TMPDIR from an empty one, so TearDown can restore either state.
        hadTemporary_ = temporary != nullptr;
        if (temporary) temporary_ = temporary;
    }
    void TearDown() override {
        unsetenv("XDG_RUNTIME_DIR");
        if (hadTemporary_)
            setenv("TMPDIR", temporary_.c_str(), 1);
        else
            unsetenv("TMPDIR");
        const std::string command = "rm -rf '" + root_ + "'";
        ASSERT_EQ(0, system(command.c_str()));
    }

    // In a child process: 1 when the mutex already existed there, 0 when the child got it.
    static int existsInAnotherProcess(const char* name) {
        const pid_t child = fork();
        if (child == 0) {
            HANDLE mutex = CreateMutexA(nullptr, TRUE, name);
            // _exit ends the child without running the exit handlers it inherited from the test
            // process.
            _exit(mutex && GetLastError() == ERROR_ALREADY_EXISTS ? 1 : 0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        // A child ended by a signal gives -1, which matches neither expected answer.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string root_;
    std::string temporary_;
    bool hadTemporary_ = false;
};

TEST_F(Win32Mutex, OneHolderAtATimeAcrossProcesses) {
    const char* name = "{3F2A91C4-5B7E-4d08-9A6C-E1B4D7F20C35}";
    EXPECT_EQ(0, existsInAnotherProcess(name));  // the child's lock ended with it

    HANDLE first = CreateMutexA(nullptr, TRUE, name);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS), GetLastError());
    EXPECT_EQ(1, existsInAnotherProcess(name));

    HANDLE second = CreateMutexA(nullptr, TRUE, name);
    ASSERT_NE(nullptr, second);
    // The second create succeeds too, so only the last error tells a caller that the name was
    // already taken.
    EXPECT_EQ(static_cast<DWORD>(ERROR_ALREADY_EXISTS), GetLastError());
    EXPECT_TRUE(CloseHandle(second));

    EXPECT_TRUE(CloseHandle(first));
    EXPECT_EQ(0, existsInAnotherProcess(name));
    HANDLE again = CreateMutexA(nullptr, TRUE, name);
    EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS), GetLastError());
    CloseHandle(again);
}

TEST_F(Win32Mutex, NamesStayInsideTheLockDirectory) {
    HANDLE mutex = CreateMutexA(nullptr, TRUE, "../../escape/attempt");
    ASSERT_NE(nullptr, mutex);
    struct stat info;
    // Slashes in the name become underscores while dots stay, so "../../escape" turns into
    // ".._.._escape", a plain piece of one file name.
    EXPECT_EQ(0, stat((root_ + "/Marlin-mutex-.._.._escape_attempt.lock").c_str(), &info));
    CloseHandle(mutex);
}

// Without $XDG_RUNTIME_DIR the lock lies in a folder of the user's own in the temporary
// directory, never in the shared directory itself; a folder of that name that is not safely the
// user's is not used.
TEST_F(Win32Mutex, WithoutARuntimeFolderLocksStayInAFolderOfTheUsersOwn) {
    unsetenv("XDG_RUNTIME_DIR");
    setenv("TMPDIR", root_.c_str(), 1);
    const std::string own = root_ + "/Marlin-" + std::to_string(getuid());
    HANDLE mutex = CreateMutexA(nullptr, TRUE, "Instance");
    ASSERT_NE(nullptr, mutex);
    struct stat info;
    // lstat looks at the entry itself, so a symbolic link would fail the directory check below.
    ASSERT_EQ(0, lstat(own.c_str(), &info));
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(0700u, info.st_mode & 0777u);
    EXPECT_EQ(getuid(), info.st_uid);
    EXPECT_EQ(0, stat((own + "/Marlin-mutex-Instance.lock").c_str(), &info));
    EXPECT_NE(0, stat((root_ + "/Marlin-mutex-Instance.lock").c_str(), &info));
    EXPECT_EQ(1, existsInAnotherProcess("Instance"));
    CloseHandle(mutex);

    // Open to others, or a link elsewhere: refused, and nothing is made through it.
    ASSERT_EQ(0, chmod(own.c_str(), 0777));
    // Cleared so that the code checked below must come from the refused call.
    SetLastError(0);
    EXPECT_EQ(nullptr, CreateMutexA(nullptr, TRUE, "Instance"));
    EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());
    ASSERT_EQ(0, system(("rm -rf '" + own + "'").c_str()));
    const std::string elsewhere = root_ + "/elsewhere";
    ASSERT_EQ(0, mkdir(elsewhere.c_str(), 0700));
    ASSERT_EQ(0, symlink(elsewhere.c_str(), own.c_str()));
    EXPECT_EQ(nullptr, CreateMutexA(nullptr, TRUE, "Instance"));
    // The link's target is the user's own and has mode 0700, so the refusal has to come from the
    // link itself.
    EXPECT_NE(0, stat((elsewhere + "/Marlin-mutex-Instance.lock").c_str(), &info));
}

TEST_F(Win32Mutex, AMissingRuntimeFolderIsAnErrorNotASharedFolder) {
    // The variable is set but its folder does not exist, which must fail and not fall back to the
    // temporary directory.
    setenv("XDG_RUNTIME_DIR", (root_ + "/missing").c_str(), 1);
    SetLastError(0);
    EXPECT_EQ(nullptr, CreateMutexA(nullptr, TRUE, "Instance"));
    EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());
}

TEST_F(Win32Mutex, HandlesCloseOnce) {
    HANDLE mutex = CreateMutexA(nullptr, FALSE, nullptr);
    ASSERT_NE(nullptr, mutex);
    EXPECT_TRUE(CloseHandle(mutex));
    SetLastError(0);
    EXPECT_FALSE(CloseHandle(mutex));
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_HANDLE), GetLastError());
}

}  // namespace
