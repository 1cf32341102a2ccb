/*
 * Turns a movie path into the path of a file to open, with an empty string as the one answer for
 * every failure. Absolute paths are only checked for existence. Relative ones go to the caller's
 * finder or, when there is none, to the Data folder beside the module holding this code.
 */
#include "Pictor/Video/MoviePath.h"

#include <limits.h>
#include <sys/stat.h>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {

bool isFile(const std::string& path) {
    struct stat status;
    // A directory of that name does not count; a symbolic link to a regular file does, since stat
    // follows links.
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

#if defined(_WIN32)
// "C:\...", "C:/...", "\\server\..." and "\..." name a file wherever the program runs.
bool isAbsolute(const char* path) {
    if (path[0] == '\\' || path[0] == '/')
        return true;
    // The tests run left to right and stop at the terminator, so "C" or "C:" is never read past
    // its end.
    return ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) && path[1] == ':' &&
           (path[2] == '\\' || path[2] == '/');
}

std::string libraryFolder() {
    HMODULE module = nullptr;
    // The function's own address selects the module containing it, not the host program; the
    // reference count stays unchanged, so nothing has to be released.
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCSTR>(&libraryFolder), &module))
        return std::string();
    char file[MAX_PATH];
    DWORD length = GetModuleFileNameA(module, file, sizeof(file));
    // A length equal to the buffer size means the name was cut off.
    if (length == 0 || length >= sizeof(file))
        return std::string();
    std::string path(file, length);
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}
#else
bool isAbsolute(const char* path) { return path[0] == '/'; }

std::string libraryFolder() {
    Dl_info info;
    if (dladdr(reinterpret_cast<void*>(&libraryFolder), &info) == 0 || info.dli_fname == nullptr)
        return std::string();
    std::string file = info.dli_fname;
    size_t slash = file.rfind('/');
    // "/opt/game/libx.so" gives "/opt/game"; a name without a slash gives ".".
    return slash == std::string::npos ? std::string(".") : file.substr(0, slash);
}
#endif

}  // namespace

std::string findMovieFile(const char* path, RenderFindDataFileFunction findDataFile) {
    if (path == nullptr || path[0] == '\0')
        return std::string();
    if (isAbsolute(path)) return isFile(path) ? std::string(path) : std::string();
    // Data paths never climb out of their folder.
    std::string relative = path;
    if (relative.find("..") != std::string::npos) return std::string();
    if (findDataFile != nullptr) {
        char file[PATH_MAX];  // what the system can open at all
        // The finder's answer is final: zero yields empty, with no second try beside the library.
        return findDataFile(path, file, (int)sizeof(file)) != 0 ? std::string(file) : std::string();
    }
    std::string beside = libraryFolder() + "/Data/" + relative;
    return isFile(beside) ? beside : std::string();
}
