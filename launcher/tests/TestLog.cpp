#include "launcher/tests/TestLog.h"

#include <fcntl.h>
#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// The record is a byte stream (no line-end translation) that no process started by the program
// inherits.
#if defined(_WIN32)
constexpr int mOPEN_FLAGS = O_WRONLY | O_CREAT | O_APPEND | O_BINARY | O_NOINHERIT;
#else
constexpr int mOPEN_FLAGS = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC;
#endif

}  // namespace

void testLog(const char* format, ...) {
    static int fd = -2;
    if (fd == -2) {
        const char* path = getenv("MARLIN_TEST_LOG");
        fd = path ? open(path, mOPEN_FLAGS, 0600) : -1;
    }
    if (fd < 0) return;
    char line[4096];
    va_list args;
    va_start(args, format);
    int length = vsnprintf(line, sizeof(line) - 1, format, args);
    va_end(args);
    if (length < 0) return;
    // The start-up benchmark keeps only its timestamps, so the record costs it nothing.
    static const bool quiet = getenv("MARLIN_TEST_QUIET") != nullptr;
    if (quiet && strncmp(line, "engine.time ", 12) != 0) return;
    if (length > static_cast<int>(sizeof(line)) - 2) length = sizeof(line) - 2;
    line[length++] = '\n';
    if (write(fd, line, length) != length) return;
}
