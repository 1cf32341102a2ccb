#pragma once
// An input stream over a block of memory.
#include "Platform/InputStream.h"

// Exported by the library itself, imported by every other user of this header.
#if !defined(_WIN32)
#define STREAMS_API __attribute__((visibility("default")))
#elif defined(Streams_EXPORTS)
#define STREAMS_API __declspec(dllexport)
#else
#define STREAMS_API __declspec(dllimport)
#endif

class STREAMS_API MemoryInputStream : public InputStream {
public:
    MemoryInputStream();
    ~MemoryInputStream() override;  // frees owned data
    MemoryInputStream(const MemoryInputStream&) = delete;
    MemoryInputStream& operator=(const MemoryInputStream&) = delete;

    // With `ownsData` the block came from mallocx and is freed with freex when the stream ends.
    VexResult initialize(bool ownsData, const void* data, size_t size);
    void shutdown();

    VexResult read(void* buffer, size_t size, size_t count, size_t* read) override;
    VexResult peek(void* buffer, size_t size, size_t count, size_t* read) override;
    VexResult skip(long bytes) override;
    VexResult seek(long offset, int origin) override;
    VexResult tell(long* position) override;

private:
    const unsigned char* data_;
    size_t size_;
    size_t position_;
    bool ownsData_;
};
