#pragma once
// The data folders a script is checked against, read through the engine's own file system:
// searched in the order given, with paths matched ignoring case (the committed Data/ folder
// first, the build's generated data after it). A path that would leave a folder (absolute,
// "..", a link pointing out) is never found.
#include <string>

#include "Engine/FileSystem.h"

class DataFolders {
public:
    // False when `folder` is not a readable directory.
    bool add(const std::string& folder);
    bool empty() const { return files.roots().empty(); }

    // The file's path on disk, or empty when no folder holds it.
    std::string find(const std::string& path) const { return files.findFile(path.c_str()); }
    bool exists(const std::string& path) const { return !find(path).empty(); }
    // The whole file; false when it is missing or unreadable.
    bool read(const std::string& path, std::string* bytes) const;
    // `diskPath` as a path relative to the data folder that holds it, or empty.
    std::string relativeName(const std::string& diskPath) const;

private:
    FileSystem files;
};
