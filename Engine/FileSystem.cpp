#include "Engine/FileSystem.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Platform/Memory.h"

namespace {

std::string realPath(const std::string& path) {
    char buffer[PATH_MAX];
    if (realpath(path.c_str(), buffer) == nullptr)
        return std::string();
    return buffer;
}

bool isDirectory(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isRegularFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The entry of `folder` named `name` ignoring case; an exact match wins over others.
bool findEntry(const std::string& folder, const std::string& name, std::string* found) {
    struct stat info;
    if (stat((folder + "/" + name).c_str(), &info) == 0) {
        *found = name;
        return true;
    }
    DIR* directory = opendir(folder.c_str());
    if (directory == nullptr)
        return false;
    bool ok = false;
    while (dirent* entry = readdir(directory)) {
        if (strcasecmp(entry->d_name, name.c_str()) == 0) {
            *found = entry->d_name;
            ok = true;
            break;
        }
    }
    closedir(directory);
    return ok;
}

}  // namespace

bool FileSystem::addRoot(const char* folder) {
    if (folder == nullptr || *folder == 0)
        return false;
    std::string root = realPath(folder);
    if (root.empty() || !isDirectory(root))
        return false;
    for (const std::string& existing : mRoots)
        if (existing == root)
            return true;
    mRoots.push_back(root);
    return true;
}

bool FileSystem::splitPath(const char* path, std::vector<std::string>* parts) {
    parts->clear();
    if (path == nullptr || *path == 0)
        return false;
    // Absolute paths, drive letters and UNC names all point outside the data folder.
    if (path[0] == '/' || path[0] == '\\' || std::strchr(path, ':') != nullptr)
        return false;
    std::string part;
    for (const char* p = path;; ++p) {
        if (*p == '/' || *p == '\\' || *p == 0) {
            if (part == "..")
                return false;
            if (!part.empty() && part != ".")
                parts->push_back(part);
            part.clear();
            if (*p == 0)
                break;
        } else {
            part += *p;
        }
    }
    return !parts->empty();
}

bool FileSystem::findInRoot(const std::string& root, const std::vector<std::string>& parts,
                            std::string* absolute, std::string* relative) const {
    std::string folder = root;
    std::string matched;
    for (size_t i = 0; i < parts.size(); ++i) {
        std::string name;
        if (!findEntry(folder, parts[i], &name))
            return false;
        folder += "/" + name;
        matched += (i == 0 ? "" : "/") + name;
    }
    if (!isRegularFile(folder))
        return false;
    // A link inside the data folder may point anywhere: only what stays inside is served.
    std::string real = realPath(folder);
    if (real.compare(0, root.size() + 1, root + "/") != 0)
        return false;
    *absolute = real;
    *relative = matched;
    return true;
}

std::string FileSystem::findFile(const char* path) const {
    std::vector<std::string> parts;
    if (!splitPath(path, &parts))
        return std::string();
    std::string absolute, relative;
    for (const std::string& root : mRoots)
        if (findInRoot(root, parts, &absolute, &relative))
            return absolute;
    return std::string();
}

std::string FileSystem::canonicalPath(const char* path) const {
    std::vector<std::string> parts;
    if (!splitPath(path, &parts))
        return std::string();
    std::string absolute, relative;
    for (const std::string& root : mRoots)
        if (findInRoot(root, parts, &absolute, &relative))
            return relative;
    return std::string();
}

long FileSystem::fileSize(const char* path) const {
    std::string absolute = findFile(path);
    struct stat info;
    if (absolute.empty() || stat(absolute.c_str(), &info) != 0) return -1;
    return (long)info.st_size;
}

char* FileSystem::loadFile(const char* path, int* size, long maxSize) const {
    std::string absolute = findFile(path);
    if (absolute.empty())
        return nullptr;
    FILE* file = std::fopen(absolute.c_str(), "rb");
    if (file == nullptr)
        return nullptr;
    // The size of the file opened, not of the name looked up: it may have changed in between.
    // Files of 2 GB or more do not fit the int size of the interface: refused.
    struct stat info;
    if (fstat(fileno(file), &info) != 0 || info.st_size < 0 || info.st_size > maxSize ||
        info.st_size >= INT_MAX) {
        std::fclose(file);
        return nullptr;
    }
    size_t length = (size_t)info.st_size;
    char* buffer = static_cast<char*>(mallocx(length + 1, "Engine::File"));
    size_t read = std::fread(buffer, 1, length, file);
    std::fclose(file);
    if (read != length) {
        freex(buffer);
        return nullptr;
    }
    buffer[length] = 0;
    if (size != nullptr)
        *size = (int)length;
    return buffer;
}
