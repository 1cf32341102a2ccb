/*
 * Writes formatted text through a C stream. A path is stored first with specifyFilename, then open
 * turns the access and creation flags into an fopen mode; the path survives close, so the same
 * file can be opened again.
 */
#include "Platform/File.h"

#include <cstdarg>

#include "Platform/Strings.h"

File::File() : handle_(nullptr) { path_[0] = '\0'; }

File::~File() { close(); }

VexResult File::specifyFilename(const char* path) {
    // The terminator needs a place too: 1023 characters fit, 1024 are refused and the earlier path
    // stays.
    if (!path || strlenx(path) >= sizeof(path_)) return VexResult(VexResult::VEX_INVALID_ARGUMENT);
    safe_strncpy(path_, path, sizeof(path_));
    return VexResult();
}

VexResult File::open(int access, int /*share*/, int creation) {
    close();
    if (path_[0] == '\0') return VexResult(VexResult::VEX_INVALID_ARGUMENT);
    const char* mode = "rb";
    // Without write access the creation flag is ignored and the file must exist. With it, "w"
    // truncates, "a" appends, and "r+b" again needs an existing file.
    if (access & WRITE_ACCESS) {
        if (creation == ALWAYS_CREATE_NEW_FILE) mode = (access & READ_ACCESS) ? "w+b" : "wb";
        else if (creation == OPEN_OR_APPEND) mode = (access & READ_ACCESS) ? "a+b" : "ab";
        else mode = "r+b";
    }
    handle_ = fopen(path_, mode);
    return handle_ ? VexResult() : VexResult(VexResult::VEX_FILE_NOT_FOUND);
}

VexResult File::printf(const char* format, ...) {
    if (!handle_) return VexResult(VexResult::VEX_FAILED);
    va_list args;
    va_start(args, format);
    const int written = vfprintf(handle_, format, args);
    va_end(args);
    return written < 0 ? VexResult(VexResult::VEX_FAILED) : VexResult();
}

VexResult File::close() {
    if (!handle_) return VexResult();
    // Buffered text may only reach the disk here, so a write error can first show up in this
    // result.
    const int status = fclose(handle_);
    handle_ = nullptr;
    return status == 0 ? VexResult() : VexResult(VexResult::VEX_FAILED);
}
