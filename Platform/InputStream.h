#pragma once
// The stream interface shared by FileInputStream and the memory input stream.
#include <cstddef>

#include "Platform/Export.h"
#include "Platform/File.h"
#include "Platform/VexResult.h"

class PLATFORM_API InputStream {
public:
    virtual ~InputStream();
    // Reads up to size * count bytes; `read` receives the number of bytes read. Reading fewer
    // than asked (at the end) still succeeds; reading nothing at the end fails with
    // VEX_END_OF_STREAM.
    virtual VexResult read(void* buffer, size_t size, size_t count, size_t* read) = 0;
    // Like read, without moving the position.
    virtual VexResult peek(void* buffer, size_t size, size_t count, size_t* read) = 0;
    virtual VexResult skip(long bytes) = 0;
    // `origin` is one of File::SEEK_FROM_START, SEEK_FROM_CUR, SEEK_FROM_END. A position
    // before the start is refused; one past the end is allowed (reads then find nothing).
    virtual VexResult seek(long offset, int origin) = 0;
    virtual VexResult tell(long* position) = 0;
};
