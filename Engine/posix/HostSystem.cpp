// The engine's system calls on Linux (POSIX, /proc and the dynamic loader).
#include "Engine/HostSystem.h"

#include <dirent.h>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace host {

const char PATH_SEPARATOR = '/';

// stat follows symbolic links: a link counts as what it points to, and a dangling one as MISSING.
FileKind fileKind(const std::string& path) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return FileKind::MISSING;
    if (S_ISREG(info.st_mode)) return FileKind::REGULAR;
    return S_ISDIR(info.st_mode) ? FileKind::FOLDER : FileKind::OTHER;
}

// An empty result means that the path does not exist or cannot be resolved.
std::string realPath(const std::string& path) {
    char buffer[PATH_MAX];
    if (path.empty() || realpath(path.c_str(), buffer) == nullptr) return std::string();
    return buffer;
}

// The list is emptied first, so a failure leaves no old names in it. The names come in the order
// of readdir, which is not sorted.
bool listFolder(const std::string& folder, std::vector<std::string>* names) {
    names->clear();
    DIR* directory = opendir(folder.c_str());
    if (directory == nullptr) return false;
    while (dirent* entry = readdir(directory))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names->push_back(entry->d_name);
    closedir(directory);
    return true;
}

// On failure the three outputs keep what they held.
bool fileTimeAndSize(const std::string& path, int64_t* seconds, int64_t* nanoseconds, int64_t* size) {
    struct stat info;
    if (path.empty() || stat(path.c_str(), &info) != 0) return false;
    *seconds = (int64_t)info.st_mtim.tv_sec;
    *nanoseconds = (int64_t)info.st_mtim.tv_nsec;
    *size = (int64_t)info.st_size;
    return true;
}

// Asks the open descriptor, not a path, so the answer stays right if the file is renamed
// meanwhile.
int64_t sizeOfOpenFile(FILE* file) {
    struct stat info;
    return fstat(fileno(file), &info) == 0 ? (int64_t)info.st_size : -1;
}

// rename puts the new file in place of an existing one in a single step, but fails across file
// systems.
bool replaceFile(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool makeFolder(const std::string& path) {
    // EEXIST is also set when a plain file has that name, hence the second look. Missing parent
    // folders are not made.
    return mkdir(path.c_str(), 0755) == 0 || (errno == EEXIST && fileKind(path) == FileKind::FOLDER);
}

std::string executableFolder() {
    char path[PATH_MAX];
    // readlink writes no terminating zero, so one byte is kept back for it.
    ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0) return ".";
    path[length] = 0;
    char* slash = std::strrchr(path, '/');
    if (slash != nullptr) *slash = 0;
    return path;
}

std::string userSettingsFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/') return config;
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') return std::string();
    return std::string(home) + "/.config";
}

// The process's start time is in clock ticks since boot (/proc/self/stat field 22).
double millisecondsSinceProcessStart() {
    FILE* file = std::fopen("/proc/self/stat", "r");
    if (file == nullptr) return -1.0;
    char text[1024];
    size_t length = std::fread(text, 1, sizeof(text) - 1, file);
    std::fclose(file);
    text[length] = 0;
    const char* after = std::strrchr(text, ')');  // the command name may hold blanks
    unsigned long long startTicks = 0;
    // after + 2 skips the parenthesis and the blank, landing on field 3. The 19 skipped
    // conversions take fields 3 to 21, so %llu reads field 22.
    if (after == nullptr ||
        std::sscanf(after + 2,
                    "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %*u %*u %*d %*d %*d %*d %*d %*d %llu",
                    &startTicks) != 1)
        return -1.0;
    timespec now;
    // This clock counts time spent suspended, as the start time does. With 100 ticks a second,
    // 5000 ticks are 50 s; at 50.25 s since boot the result is 250.
    clock_gettime(CLOCK_BOOTTIME, &now);
    double started = (double)startTicks / sysconf(_SC_CLK_TCK);
    return (now.tv_sec + now.tv_nsec / 1e9 - started) * 1000.0;
}

void* exportOfModuleAt(const void* address, const char* name) {
    Dl_info info;
    if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) return nullptr;
    // RTLD_NOLOAD gives a handle only if the module is already loaded, and adds a reference that
    // dlclose gives back.
    void* library = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
    if (library == nullptr) return nullptr;
    void* symbol = dlsym(library, name);
    dlclose(library);  // the module's other holders keep it loaded
    return symbol;
}

}  // namespace host
