/*
 * Declares the input stream that reads from a file on disk, owning its handle from initialize
 * until shutdown or destruction.
 */
#pragma once
#include <cstdio>

#include "Platform/InputStream.h"

class PLATFORM_API FileInputStream : public InputStream {
public:
    FileInputStream();
    ~FileInputStream() override;  // closes the file
    // Two copies would close the same handle twice.
    FileInputStream(const FileInputStream&) = delete;
    FileInputStream& operator=(const FileInputStream&) = delete;

    VexResult initialize(const char* path);
    // May be called repeatedly; the stream can be initialized again afterwards.
    void shutdown();

    VexResult read(void* buffer, size_t size, size_t count, size_t* read) override;
    VexResult peek(void* buffer, size_t size, size_t count, size_t* read) override;
    VexResult skip(long bytes) override;
    VexResult seek(long offset, int origin) override;
    VexResult tell(long* position) override;

private:
    // Null whenever no file is open, which is what each operation tests.
    FILE* handle_;
};
