#include "Pictor/PngHeader.h"

#include <cstdint>
#include <cstring>

namespace {

const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The signature, the IHDR chunk's length and type, then its width and height.
const size_t HEADER_BYTES = 24;
// PNG sizes are four-byte numbers below 2^31.
const uint32_t LARGEST_SIDE = 0x7FFFFFFFu;

uint32_t bigEndian(const unsigned char* at) {
    return (uint32_t)at[0] << 24 | (uint32_t)at[1] << 16 | (uint32_t)at[2] << 8 | (uint32_t)at[3];
}

}  // namespace

bool readPngSize(const void* bytes, size_t size, unsigned* width, unsigned* height) {
    const unsigned char* data = static_cast<const unsigned char*>(bytes);
    if (data == nullptr || size < HEADER_BYTES || std::memcmp(data, SIGNATURE, sizeof(SIGNATURE)) != 0)
        return false;
    if (bigEndian(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
    uint32_t w = bigEndian(data + 16), h = bigEndian(data + 20);
    if (w == 0 || h == 0 || w > LARGEST_SIDE || h > LARGEST_SIDE) return false;
    *width = w;
    *height = h;
    return true;
}
