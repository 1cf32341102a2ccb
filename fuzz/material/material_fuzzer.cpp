// Arbitrary bytes as a material file through the renderer's material reader, with the text
// ending at the first NUL as it does when the engine hands the file over.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Contract.h"
#include "Pictor/MaterialDefinition.h"

namespace {

void check(bool condition, const char* what) { checkContract(condition, "material reader", what); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    MaterialDefinition parsed;
    char error[128];  // the renderer's own message buffer
    memset(error, 0x55, sizeof(error));
    const bool read = parseMaterialDefinition(text.c_str(), &parsed, error, sizeof(error));
    check(memchr(parsed.texture, 0, sizeof(parsed.texture)) != nullptr, "the texture name ends in the field");
    check(parsed.blend >= MATERIAL_BLEND_ALPHA && parsed.blend <= MATERIAL_BLEND_NONE, "a known blend");
    if (!read)
        check(memchr(error, 0, sizeof(error)) != nullptr && strncmp(error, "line ", 5) == 0,
              "a message says the line");
    // A small message buffer is cut, never overrun.
    char small[8];
    memset(small, 0x55, sizeof(small));
    MaterialDefinition again;
    check(parseMaterialDefinition(text.c_str(), &again, small, 4) == read, "the same answer twice");
    check(small[4] == 0x55, "the message stays within its buffer");
    return 0;
}
