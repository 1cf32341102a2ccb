#include "launcher/tests/TestLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

void testLog(const char* format, ...) {
    static int fd = -2;
    if (fd == -2) {
        const char* path = getenv("MARLIN_TEST_LOG");
        fd = path ? open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600) : -1;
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
