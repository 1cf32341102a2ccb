/*
 * Serves reads from a block of memory by keeping a position that reads and seeks move. Reading is
 * a peek followed by a step forward, and skipping is a seek from the current position, so the
 * bounds are checked in one place for each pair. The block must outlive the stream unless
 * ownership was handed over.
 */
#include "Streams/MemoryInputStream.h"

#include <cstring>

#include "Platform/Memory.h"

MemoryInputStream::MemoryInputStream() : data_(nullptr), size_(0), position_(0), ownsData_(false) {}

MemoryInputStream::~MemoryInputStream() { shutdown(); }

VexResult MemoryInputStream::initialize(bool ownsData, const void* data, size_t size) {
    // Releases an earlier block before taking a new one. A refused call therefore leaves the
    // stream empty, not with its old data.
    shutdown();
    if (!data && size > 0) return VexResult(VexResult::VEX_INVALID_ARGUMENT);
    data_ = static_cast<const unsigned char*>(data);
    size_ = size;
    position_ = 0;
    ownsData_ = ownsData;
    return VexResult();
}

void MemoryInputStream::shutdown() {
    if (ownsData_) freex(const_cast<unsigned char*>(data_));
    data_ = nullptr;
    size_ = 0;
    position_ = 0;
    // With the flag cleared, a second shutdown, such as the destructor's, frees nothing.
    ownsData_ = false;
}

VexResult MemoryInputStream::peek(void* buffer, size_t size, size_t count, size_t* read) {
    const size_t wanted = size * count;
    // A seek may land past the end; size 10 with position 12 must give 0, not a wrapped huge
    // number.
    const size_t available = position_ < size_ ? size_ - position_ : 0;
    const size_t got = wanted < available ? wanted : available;
    if (got > 0) memcpy(buffer, data_ + position_, got);
    if (read) *read = got;
    // A partial read is a success, and so is asking for zero bytes at the end.
    if (wanted > 0 && got == 0) return VexResult(VexResult::VEX_END_OF_STREAM);
    return VexResult();
}

VexResult MemoryInputStream::read(void* buffer, size_t size, size_t count, size_t* read) {
    size_t got = 0;
    // The local count lets the position advance even if the caller passes null for the count.
    VexResult result = peek(buffer, size, count, &got);
    position_ += got;
    if (read) *read = got;
    return result;
}

VexResult MemoryInputStream::skip(long bytes) { return seek(bytes, File::SEEK_FROM_CUR); }

VexResult MemoryInputStream::seek(long offset, int origin) {
    long base = 0;
    if (origin == File::SEEK_FROM_CUR) base = static_cast<long>(position_);
    else if (origin == File::SEEK_FROM_END) base = static_cast<long>(size_);
    const long target = base + offset;
    // A refused seek leaves the position unchanged.
    if (target < 0) return VexResult(VexResult::VEX_INVALID_ARGUMENT);
    position_ = static_cast<size_t>(target);
    return VexResult();
}

VexResult MemoryInputStream::tell(long* position) {
    if (!position) return VexResult(VexResult::VEX_INVALID_ARGUMENT);
    *position = static_cast<long>(position_);
    return VexResult();
}
