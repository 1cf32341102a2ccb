// Counter, version and module queries.
#include <gtest/gtest.h>
#include <unistd.h>

#include "OS/Win32/LastError.h"
#include "OS/Win32/System.h"

namespace {

// Checks the system queries by their results alone: the performance counter against a real sleep,
// the reported version family, module lookup, and COM start and stop. The tests share no state.
TEST(Win32System, PerformanceCounterRunsForwardAtItsStatedFrequency) {
    LARGE_INTEGER frequency, before, after;
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    // One count is a nanosecond, so the 20 ms sleep below must show as at least 1000000000 / 50 =
    // 20000000 counts.
    EXPECT_EQ(1000000000, frequency.QuadPart);
    ASSERT_TRUE(QueryPerformanceCounter(&before));
    usleep(20000);
    ASSERT_TRUE(QueryPerformanceCounter(&after));
    // At least the 20 ms slept, measured in the counter's own units.
    EXPECT_GE(after.QuadPart - before.QuadPart, frequency.QuadPart / 50);
}

TEST(Win32System, VersionIsOfTheNtFamily) {
    OSVERSIONINFOA info = {};
    info.dwOSVersionInfoSize = sizeof(info);
    ASSERT_TRUE(GetVersionExA(&info));
    EXPECT_EQ(static_cast<DWORD>(VER_PLATFORM_WIN32_NT), info.dwPlatformId);
    // Smaller than the structure, so the call must refuse to fill it.
    info.dwOSVersionInfoSize = 20;
    EXPECT_FALSE(GetVersionExA(&info));
    EXPECT_EQ(static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER), GetLastError());
}

TEST(Win32System, ProgramModuleAndCom) {
    EXPECT_NE(nullptr, GetModuleHandleA(nullptr));
    EXPECT_EQ(nullptr, GetModuleHandleA("NotLoadedAnywhere.so"));
    EXPECT_EQ(S_OK, CoInitialize(nullptr));
    CoUninitialize();
}

}  // namespace
