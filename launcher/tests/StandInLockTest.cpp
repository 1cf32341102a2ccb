// The single-instance lock over our Linux stand-in of the named mutex, which is a lock file in
// the user's runtime folder (XDG_RUNTIME_DIR) or, without one, in a folder of the user's own in
// the temporary directory. That a second copy is kept out, and that a lock that cannot be made
// does not keep the game from starting, is checked on both systems (StartupTest.cpp).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "launcher/tests/LauncherSandbox.h"

namespace {

TEST(LauncherStandInLock, WithoutARuntimeFolderTheLockIsTheUsersOwnInTheTemporaryDirectory) {
    LauncherSandbox sandbox;
    const std::string temporary = sandbox.directory() + "/tmp";
    ASSERT_EQ(0, mkdir(temporary.c_str(), 0700));
    const LauncherRun run = sandbox.run("-safe", {{"XDG_RUNTIME_DIR", ""}, {"TMPDIR", temporary}});
    EXPECT_EQ(0, run.exitCode);
    EXPECT_EQ(std::string::npos, run.errorOutput.find("single-instance lock")) << run.errorOutput;
    struct stat info;
    EXPECT_EQ(0, stat((temporary + "/Marlin-" + std::to_string(getuid()) +
                       "/Marlin-mutex-{3F2A91C4-5B7E-4d08-9A6C-E1B4D7F20C35}.lock")
                          .c_str(),
                      &info));
}

}  // namespace
