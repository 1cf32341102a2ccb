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

class Win32Mutex : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/marlin-mutex-XXXXXX";
        root_ = mkdtemp(pattern);
        setenv("XDG_RUNTIME_DIR", root_.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("XDG_RUNTIME_DIR");
        const std::string command = "rm -rf '" + root_ + "'";
        ASSERT_EQ(0, system(command.c_str()));
    }

    // In a child process: 1 when the mutex already existed there, 0 when the child got it.
    static int existsInAnotherProcess(const char* name) {
        const pid_t child = fork();
        if (child == 0) {
            HANDLE mutex = CreateMutexA(nullptr, TRUE, name);
            _exit(mutex && GetLastError() == ERROR_ALREADY_EXISTS ? 1 : 0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string root_;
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
    EXPECT_EQ(0, stat((root_ + "/Marlin-mutex-.._.._escape_attempt.lock").c_str(), &info));
    CloseHandle(mutex);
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
