#pragma once
// The standard reflected CRC-32 (polynomial 0xEDB88320, initial value and final xor 0xFFFFFFFF):
// "123456789" gives 0xCBF43926.
#include <cstdint>

#include "Platform/Export.h"

PLATFORM_API uint32_t GenerateCRC32(uint32_t length, const void* bytes);
