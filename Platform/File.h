#pragma once
// A text file that is created (or truncated) and written with formatted text.
#include <cstdio>

#include "Platform/Export.h"
#include "Platform/VexResult.h"

class PLATFORM_API File {
public:
    enum Access { READ_ACCESS = 1, WRITE_ACCESS = 2 };
    enum Share { NO_SHARE = 0, READ_SHARE = 1, WRITE_SHARE = 2 };
    enum Creation { OPEN_EXISTING_FILE = 0, ALWAYS_CREATE_NEW_FILE = 1, OPEN_OR_APPEND = 2 };
    enum SeekOrigin { SEEK_FROM_START = 0, SEEK_FROM_CUR = 1, SEEK_FROM_END = 2 };

    // Longest path kept; a longer one is refused by specifyFilename.
    static constexpr int MAX_PATH_LENGTH = 1024;

    File();
    ~File();  // closes the file
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    VexResult specifyFilename(const char* path);
    VexResult open(int access, int share, int creation);
    // Appends formatted text; fails when the file is not open for writing.
    VexResult printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    VexResult close();
    bool isOpen() const { return handle_ != nullptr; }

private:
    char path_[MAX_PATH_LENGTH];
    FILE* handle_;
};
