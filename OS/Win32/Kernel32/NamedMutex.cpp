// Named mutexes as flock-held lock files: the kernel drops the lock when the process ends, so a
// crashed copy never blocks the next start. As on the platform, where such names belong to the
// user's session, each user has locks of their own.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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

// The folder of the lock files, opened, so that the lock file is made in the folder that was
// checked; -1 when there is none to use. $XDG_RUNTIME_DIR is the user's own by definition (a
// missing one is an error, not a reason to share a folder with other users). Without it, a
// folder of the user's own in the temporary directory, as other per-user sockets and locks do:
// made with mode 0700, and used only when it is a real folder that belongs to the user and that
// no one else may write to (a shared temporary directory lets anyone make that name first).
int openLockDirectory() {
    const char* runtime = getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/') return open(runtime, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const char* temporary = getenv("TMPDIR");
    const std::string folder = std::string(temporary && temporary[0] == '/' ? temporary : "/tmp") +
                               "/Marlin-" + std::to_string(static_cast<unsigned long>(getuid()));
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return -1;
    const int directory = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat info;
    if (directory >= 0 &&
        (fstat(directory, &info) != 0 || info.st_uid != getuid() || (info.st_mode & 077) != 0)) {
        ::close(directory);
        return -1;
    }
    return directory;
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
    const int directory = openLockDirectory();
    const int fd = directory < 0 ? -1
                                 : openat(directory, lockFileName(name).c_str(),
                                          O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (directory >= 0) ::close(directory);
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
