#include "Pictor/Video/MoviePath.h"

#include <dlfcn.h>
#include <limits.h>
#include <sys/stat.h>

namespace {

bool isFile(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::string libraryFolder() {
    Dl_info info;
    if (dladdr(reinterpret_cast<void*>(&libraryFolder), &info) == 0 || info.dli_fname == nullptr)
        return std::string();
    std::string file = info.dli_fname;
    size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string(".") : file.substr(0, slash);
}

}  // namespace

std::string findMovieFile(const char* path, RenderFindDataFileFunction findDataFile) {
    if (path == nullptr || path[0] == '\0')
        return std::string();
    if (path[0] == '/') return isFile(path) ? std::string(path) : std::string();
    // Data paths never climb out of their folder.
    std::string relative = path;
    if (relative.find("..") != std::string::npos) return std::string();
    if (findDataFile != nullptr) {
        char file[PATH_MAX];  // what the system can open at all
        return findDataFile(path, file, (int)sizeof(file)) != 0 ? std::string(file) : std::string();
    }
    std::string beside = libraryFolder() + "/Data/" + relative;
    return isFile(beside) ? beside : std::string();
}
