/*
 * Passes folders and reads on to a FileSystem, and names a disk file relative to the root that
 * holds it.
 */
#include "DataFolders.h"

#include <climits>
#include <cstdlib>

#include "Platform/Memory.h"

bool DataFolders::add(const std::string& folder) { return files.addRoot(folder.c_str()); }

bool DataFolders::read(const std::string& path, std::string* bytes) const {
    int size = 0;
    char* content = files.loadFile(path.c_str(), &size);
    if (!content) return false;
    bytes->assign(content, (size_t)size);
    // The buffer from loadFile is the caller's to free.
    freex(content);
    return true;
}

std::string DataFolders::relativeName(const std::string& diskPath) const {
    char real[PATH_MAX];
    if (realpath(diskPath.c_str(), real) == nullptr) return std::string();
    const std::string file = real;
    // The slash is part of the match, so root /a/Data does not claim /a/Data2/x.
    for (const std::string& root : files.roots())
        if (file.compare(0, root.size() + 1, root + "/") == 0) return file.substr(root.size() + 1);
    return std::string();
}
