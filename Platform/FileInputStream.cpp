/*
 * Reads a binary file through a C stream, with the handle as the only state. Every operation on a
 * closed stream fails without touching the file. Peek is built from read plus a return to the
 * saved position, and skip is a relative seek.
 */
#include "Platform/FileInputStream.h"

InputStream::~InputStream() = default;

FileInputStream::FileInputStream() : handle_(nullptr) {}

FileInputStream::~FileInputStream() { shutdown(); }

VexResult FileInputStream::initialize(const char* path) {
    // The previous file is closed even when the new path is null or cannot be opened.
    shutdown();
    if (!path) return VexResult(VexResult::VEX_INVALID_ARGUMENT);
    handle_ = fopen(path, "rb");
    return handle_ ? VexResult() : VexResult(VexResult::VEX_FILE_NOT_FOUND);
}

void FileInputStream::shutdown() {
    if (handle_) fclose(handle_);
    handle_ = nullptr;
}

VexResult FileInputStream::read(void* buffer, size_t size, size_t count, size_t* read) {
    if (read) *read = 0;
    if (!handle_) return VexResult(VexResult::VEX_FAILED);
    // Reads in bytes, so `*read` receives a byte count, not an item count: size 4, count 10 with
    // 25 bytes left gives 25.
    const size_t wanted = size * count;
    if (wanted == 0) return VexResult();
    const size_t got = fread(buffer, 1, wanted, handle_);
    if (read) *read = got;
    // A short read still succeeds; end of stream is reported only when nothing was read. Callers
    // needing the full amount must check the count.
    return got == 0 ? VexResult(VexResult::VEX_END_OF_STREAM) : VexResult();
}

VexResult FileInputStream::peek(void* buffer, size_t size, size_t count, size_t* read) {
    if (read) *read = 0;
    if (!handle_) return VexResult(VexResult::VEX_FAILED);
    const long position = ftell(handle_);
    VexResult result = this->read(buffer, size, count, read);
    // Restored whatever the read returned; fseek also clears the end-of-file mark that the read
    // may have set.
    fseek(handle_, position, SEEK_SET);
    return result;
}

VexResult FileInputStream::skip(long bytes) { return seek(bytes, File::SEEK_FROM_CUR); }

VexResult FileInputStream::seek(long offset, int origin) {
    if (!handle_) return VexResult(VexResult::VEX_FAILED);
    // Any origin other than start or current is taken as the end.
    const int whence = origin == File::SEEK_FROM_START ? SEEK_SET : origin == File::SEEK_FROM_CUR ? SEEK_CUR : SEEK_END;
    return fseek(handle_, offset, whence) == 0 ? VexResult() : VexResult(VexResult::VEX_INVALID_ARGUMENT);
}

VexResult FileInputStream::tell(long* position) {
    if (!handle_ || !position) return VexResult(VexResult::VEX_FAILED);
    *position = ftell(handle_);
    return *position < 0 ? VexResult(VexResult::VEX_FAILED) : VexResult();
}
