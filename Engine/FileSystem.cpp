#include "Engine/FileSystem.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "Engine/HostSystem.h"
#include "Platform/Memory.h"
#include "Platform/Strings.h"

namespace {

// The entry of `folder` named `name` ignoring case; an exact match wins over others. Only names
// the folder lists are taken, never what the system would make of the name itself: Windows
// reads "intro.txt." and "intro.txt " as "intro.txt", "CON" as the console and "PROGRA~1" as a
// long name.
bool findEntry(const std::string& folder, const std::string& name, std::string* found) {
    std::vector<std::string> names;
    if (!host::listFolder(folder, &names))
        return false;
    const std::string* match = nullptr;
    for (const std::string& entry : names) {
        if (entry == name) {
            match = &entry;
            break;
        }
        if (match == nullptr && stricmpx(entry.c_str(), name.c_str()) == 0)
            match = &entry;
    }
    if (match == nullptr)
        return false;
    *found = *match;
    return true;
}

// `path` with one separator after it.
std::string withSeparator(const std::string& path) {
    return !path.empty() && path.back() == host::PATH_SEPARATOR ? path : path + host::PATH_SEPARATOR;
}

}  // namespace

bool FileSystem::addRoot(const char* folder) {
    if (folder == nullptr || *folder == 0)
        return false;
    std::string root = host::realPath(folder);
    if (root.empty() || host::fileKind(root) != host::FileKind::FOLDER)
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
    std::string path = root;
    std::string matched;
    for (size_t i = 0; i < parts.size(); ++i) {
        std::string name;
        if (!findEntry(path, parts[i], &name))
            return false;
        path = withSeparator(path) + name;
        matched += (i == 0 ? "" : "/") + name;
    }
    if (host::fileKind(path) != host::FileKind::REGULAR)
        return false;
    // A link inside the data folder may point anywhere: only what stays inside is served.
    std::string real = host::realPath(path);
    std::string inside = withSeparator(root);
    if (real.compare(0, inside.size(), inside) != 0)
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
    int64_t seconds, nanoseconds, size;
    if (!host::fileTimeAndSize(findFile(path), &seconds, &nanoseconds, &size) || size > LONG_MAX)
        return -1;
    return (long)size;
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
    int64_t bytes = host::sizeOfOpenFile(file);
    if (bytes < 0 || bytes > maxSize || bytes >= INT_MAX) {
        std::fclose(file);
        return nullptr;
    }
    size_t length = (size_t)bytes;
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

std::string firstDataFolder(const std::string& named, const std::string& defaultFolder,
                            const std::string& besideProgram, const char* wholeGameFile) {
    if (!named.empty())
        return named;
    FileSystem beside;
    if (beside.addRoot(besideProgram.c_str()) && !beside.findFile(wholeGameFile).empty())
        return std::string();
    return defaultFolder;
}
