#include <gtest/gtest.h>

#include <vector>

#include "Platform/DynamicLinkLibrary.h"

// The test module sits next to the test program as "PlatformTestModule.dll" on Windows and as
// "PlatformTestModule.so" on Linux, where the Windows names map to it.
TEST(DynamicLinkLibrary, WindowsNamesFindTheModuleIgnoringCase) {
    std::vector<const char*> names = {"PlatformTestModule.dll", "platformtestmodule.DLL"};
#if !defined(_WIN32)
    names.push_back("PLATFORMTESTMODULE.so");
#endif
    for (const char* name : names) {
        DynamicLinkLibrary library;
        ASSERT_TRUE(library.initialize(name).success(1)) << name;
        void* address = nullptr;
        ASSERT_TRUE(library.getFunctionAddress(&address, "PlatformTestModuleAnswer").success(1));
        EXPECT_EQ(reinterpret_cast<int (*)()>(address)(), 42);
    }
}

TEST(DynamicLinkLibrary, MissingFileOrNameFails) {
    DynamicLinkLibrary missing;
    EXPECT_TRUE(missing.initialize("NoSuchModule.dll").fail(1));
    void* address = reinterpret_cast<void*>(1);
    EXPECT_TRUE(missing.getFunctionAddress(&address, "anything").fail(1));
    EXPECT_EQ(address, nullptr);

    DynamicLinkLibrary library;
    ASSERT_TRUE(library.initialize("PlatformTestModule.dll").success(1));
    EXPECT_TRUE(library.getFunctionAddress(&address, "NoSuchExport").fail(1));
}
