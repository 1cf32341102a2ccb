/*
 * Reduces a key to a 32-bit number by adding up its little-endian 4-byte words, then a leftover
 * 2-byte part and a last single byte.
 */
#include "Containers/HashTables.h"

#include <cstring>

uint32_t HashTable::generateNumericalRepresentation(int keySize, const void* key) {
    const auto* bytes = static_cast<const unsigned char*>(key);
    if (!bytes || keySize <= 0) return 0;
    // The seven bytes 1 0 0 0 2 0 3 give 1 + 2 + 3 = 6. The sum wraps at 32 bits and ignores the
    // order of whole words.
    uint32_t sum = 0;
    int at = 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // The words are little-endian: on such a machine a plain load reads them.
    for (; at + 4 <= keySize; at += 4) {
        uint32_t word;
        std::memcpy(&word, bytes + at, sizeof(word));
        sum += word;
    }
#else
    for (; at + 4 <= keySize; at += 4)
        sum += static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
               static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
#endif
    if (keySize - at >= 2) {
        sum += static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8;
        at += 2;
    }
    if (keySize - at == 1) sum += bytes[at];
    return sum;
}
