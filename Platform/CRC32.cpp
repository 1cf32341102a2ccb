/*
 * Computes CRC-32 one byte at a time, using a 256-entry table built at compile time.
 */
#include "Platform/CRC32.h"

namespace {

struct CrcTable {
    uint32_t entries[256];
    constexpr CrcTable() : entries() {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t value = i;
            // Eight shift steps work out in advance what one byte does to the checksum.
            for (int bit = 0; bit < 8; ++bit) value = (value & 1) ? (value >> 1) ^ 0xEDB88320u : value >> 1;
            entries[i] = value;
        }
    }
};

constexpr CrcTable table;

}  // namespace

uint32_t GenerateCRC32(uint32_t length, const void* bytes) {
    const unsigned char* data = static_cast<const unsigned char*>(bytes);
    uint32_t crc = 0xFFFFFFFFu;
    // The low byte of the running value, mixed with the next data byte, picks the entry. With
    // length 0 the loop is skipped and the two inversions cancel, giving 0.
    for (uint32_t i = 0; i < length; ++i) crc = table.entries[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}
