#pragma once
// The game's file system: every path is relative to the data folder, written with either
// slash, and matched ignoring case as on the platform the data was written for. The data
// folder is a list of roots searched in order (the committed data first, then the overlay the
// build generates), and no path can leave them: absolute paths, ".." and links pointing out of
// a root are refused.
#include <string>
#include <vector>

class FileSystem {
public:
    // Roots that do not exist are kept out of the search; true when at least one exists.
    bool addRoot(const char* folder);
    void clearRoots() { mRoots.clear(); }
    const std::vector<std::string>& roots() const { return mRoots; }

    // The file's absolute path on disk, or empty when no root has it.
    std::string findFile(const char* path) const;
    // The path with each part in the case found on disk, relative to the data folder; empty when
    // no root has the file.
    std::string canonicalPath(const char* path) const;

    // The whole file in a block from the base library's allocator ("Engine::File") with a NUL
    // after the last byte (not counted in `size`); null when missing or larger than `maxSize`
    // bytes (known before anything is read). The caller frees it with freex.
    char* loadFile(const char* path, int* size, long maxSize = 0x7ffffffeL) const;
    // The file's size in bytes, or -1 when no root has it.
    long fileSize(const char* path) const;

    // Splits `path` into its parts; false for a path that would leave the data folder.
    static bool splitPath(const char* path, std::vector<std::string>* parts);

private:
    bool findInRoot(const std::string& root, const std::vector<std::string>& parts,
                    std::string* absolute, std::string* relative) const;

    std::vector<std::string> mRoots;  // absolute, without links
};

// The data folder searched first in a run: the one the command line names, or else the default
// one (the checkout's). The folder beside the program comes after it, with what the build
// generated; but one that holds `wholeGameFile` is a complete copy of the game's data made to
// run elsewhere (the Windows demo folder) and needs no other: "" then, unless one is named.
std::string firstDataFolder(const std::string& named, const std::string& defaultFolder,
                            const std::string& besideProgram, const char* wholeGameFile);
