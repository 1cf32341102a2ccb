#pragma once
// A private folder on tmpfs (/dev/shm, else the temporary directory) for targets whose code
// under test reads real files: the files of each input are written there instead of to disk.
// The folder and everything in it go away when the process exits normally.
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace ScratchFolder {

inline int removeEntry(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }

inline void removeTree(const std::string& path) { nftw(path.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS); }

// The folder for this process, made on first use: "<base>/marlin-fuzz-<name>-<pid>".
inline const std::string& path(const char* name) {
    static const std::string folder = [name] {
        struct stat info;
        const char* temporary = getenv("TMPDIR");
        const std::string base = stat("/dev/shm", &info) == 0 && S_ISDIR(info.st_mode) ? "/dev/shm"
                                 : temporary && temporary[0] == '/'                    ? temporary
                                                                                       : "/tmp";
        std::string made = base + "/marlin-fuzz-" + name + "-" + std::to_string(getpid());
        removeTree(made);
        if (mkdir(made.c_str(), 0700) != 0) {
            perror(made.c_str());
            abort();
        }
        atexit([] { removeTree(path(nullptr)); });
        return made;
    }();
    return folder;
}

// Makes `folder` (one level) below the scratch folder if needed; its full path.
inline std::string makeFolder(const char* name, const std::string& relative) {
    const std::string full = path(name) + "/" + relative;
    mkdir(full.c_str(), 0700);
    return full;
}

// Writes the bytes as the whole file, replacing what was there; aborts when tmpfs refuses,
// since every later input would then test nothing.
inline void writeFile(const std::string& file, const void* data, size_t size) {
    FILE* out = fopen(file.c_str(), "wb");
    if (!out || (size && fwrite(data, 1, size, out) != size) || fclose(out) != 0) {
        perror(file.c_str());
        abort();
    }
}

}  // namespace ScratchFolder
