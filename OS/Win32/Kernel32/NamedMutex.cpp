// Named mutexes as flock-held lock files: the kernel drops the lock when the process ends, so a
// crashed copy never blocks the next start.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "OS/Win32/Kernel32/HandleTable.h"
#include "OS/Win32/LastError.h"
#include "OS/Win32/Mutex.h"

namespace {

class NamedMutex : public KernelObject {
public:
    explicit NamedMutex(int fd) : fd_(fd) {}
    KernelObjectKind kind() const override { return KernelObjectKind::Mutex; }
    BOOL close() override {
        if (fd_ >= 0) ::close(fd_);  // releases the lock, if this handle held it
        delete this;
        return TRUE;
    }

private:
    ~NamedMutex() override = default;
    int fd_;
};

std::string lockDirectory() {
    const char* runtime = getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/') return runtime;
    const char* temporary = getenv("TMPDIR");
    if (temporary && temporary[0] == '/') return temporary;
    return "/tmp";
}

// A file name from the mutex name: path separators and control characters become '_', so the
// name can never leave the lock directory; the name is cut to 200 characters.
std::string lockFileName(const char* name) {
    std::string file = "Marlin-mutex-";
    for (const char* c = name; *c && file.size() < 213; ++c)
        file += (*c == '/' || *c == '\\' || static_cast<unsigned char>(*c) < 32) ? '_' : *c;
    return file + ".lock";
}

}  // namespace

HANDLE WINAPI CreateMutexA(void*, BOOL, LPCSTR name) {
    if (!name || !*name) {
        SetLastError(ERROR_SUCCESS);
        return handleTableAdd(new NamedMutex(-1));
    }
    const std::string path = lockDirectory() + "/" + lockFileName(name);
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    // The lock belongs to this open file, so a second handle in the same process sees the
    // mutex as existing too, as on the platform.
    const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
    if (held && errno != EWOULDBLOCK) {
        ::close(fd);
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    HANDLE handle = handleTableAdd(new NamedMutex(held ? -1 : fd));
    if (held) ::close(fd);
    SetLastError(held ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}
