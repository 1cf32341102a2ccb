#pragma once
// The size a PNG file declares in its header, read before anything is decoded, so that a file
// can be refused for its size without the decoder allocating the picture.
#include <cstddef>

// True when `bytes` start as a PNG file does (the signature, then the IHDR chunk with a size
// the format allows); `width` and `height` are then what the header declares.
bool readPngSize(const void* bytes, size_t size, unsigned* width, unsigned* height);
