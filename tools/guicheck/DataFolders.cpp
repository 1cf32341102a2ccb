#include "DataFolders.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

std::string realPath(const std::string& path) {
    char buffer[PATH_MAX];
    return realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

bool isDirectory(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isRegularFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The parts of a data path, or none for a path that points outside the data folder.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    if (path.empty() || path[0] == '/' || path[0] == '\\' || path.find(':') != std::string::npos) return parts;
    std::string part;
    for (size_t i = 0; i <= path.size(); ++i) {
        const char c = i < path.size() ? path[i] : '/';
        if (c != '/' && c != '\\') {
            part += c;
            continue;
        }
        if (part == "..") return {};
        if (!part.empty() && part != ".") parts.push_back(part);
        part.clear();
    }
    return parts;
}

// The entry of `folder` named `name` ignoring case; an exact match wins.
bool findEntry(const std::string& folder, const std::string& name, std::string* found) {
    struct stat info;
    if (stat((folder + "/" + name).c_str(), &info) == 0) {
        *found = name;
        return true;
    }
    DIR* directory = opendir(folder.c_str());
    if (!directory) return false;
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

bool DataFolders::add(const std::string& folder) {
    const std::string root = realPath(folder);
    if (root.empty() || !isDirectory(root)) return false;
    for (const std::string& existing : roots)
        if (existing == root) return true;
    roots.push_back(root);
    return true;
}

std::string DataFolders::find(const std::string& path) const {
    const std::vector<std::string> parts = splitPath(path);
    if (parts.empty()) return std::string();
    for (const std::string& root : roots) {
        std::string folder = root;
        bool found = true;
        for (const std::string& part : parts) {
            std::string name;
            if (!findEntry(folder, part, &name)) {
                found = false;
                break;
            }
            folder += "/" + name;
        }
        if (!found || !isRegularFile(folder)) continue;
        // A link may point anywhere: only what stays inside the folder counts.
        const std::string real = realPath(folder);
        if (real.compare(0, root.size() + 1, root + "/") == 0) return real;
    }
    return std::string();
}

bool DataFolders::read(const std::string& path, std::string* bytes) const {
    const std::string file = find(path);
    if (file.empty()) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream content;
    content << in.rdbuf();
    *bytes = content.str();
    return true;
}

std::string DataFolders::relativeName(const std::string& diskPath) const {
    const std::string real = realPath(diskPath);
    if (real.empty()) return std::string();
    for (const std::string& root : roots)
        if (real.compare(0, root.size() + 1, root + "/") == 0) return real.substr(root.size() + 1);
    return std::string();
}
