#pragma once
// Conversions shared by the element block readers.
#include <cstdint>

#include "Platform/Strings.h"

namespace GUIScriptValues {

// A keyword test that also copes with the end of the text (null token).
inline bool is(const char* token, const char* keyword) {
    return token && StringsIdentical(token, keyword);
}

// Script colour channel: a value not above 1.0 is a fraction of 255, a larger one is taken as it
// is; either is truncated to a whole number. Values outside 0-255 are clamped, since a float
// outside the byte range has no defined conversion.
inline uint8_t colorByte(float value) {
    float scaled = value <= 1.0f ? value * 255.0f : value;
    if (!(scaled > 0.0f)) return 0;  // also NaN
    if (scaled >= 255.0f) return 255;
    return static_cast<uint8_t>(static_cast<int>(scaled));
}

}  // namespace GUIScriptValues
