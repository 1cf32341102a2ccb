#pragma once
// The decoders' file access onto the base library's input streams, shared by both plug-ins (the
// Ogg plug-in hands these to libvorbisfile as its callbacks).
#include <cstddef>

#include "Platform/File.h"
#include "Platform/InputStream.h"

namespace StreamBridge {

// The bytes actually read (fewer than size × count at the end of the stream), or 0 when the read
// fails. Counting what was really read keeps a short final read from handing out stale bytes.
inline size_t readBytes(void* buffer, size_t size, size_t count, InputStream* input) {
    size_t read = 0;
    if (input->read(buffer, size, count, &read).fail(1)) return 0;
    return read;
}

// Origins 1 (from the current position) and 2 (from the end); anything else from the start.
// 0, or -1 when the seek fails.
inline int seekStream(InputStream* input, long offset, int origin) {
    const int from = origin == 1 ? File::SEEK_FROM_CUR : origin == 2 ? File::SEEK_FROM_END : File::SEEK_FROM_START;
    return input->seek(offset, from).fail(1) ? -1 : 0;
}

// The decoder keeps its stream: closing through the bridge does nothing.
inline int closeStream(InputStream*) { return 0; }

inline long tellStream(InputStream* input) {
    long position = 0;
    return input->tell(&position).fail(1) ? -1 : position;
}

}  // namespace StreamBridge
