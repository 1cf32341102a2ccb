#pragma once
// Numbers written in GUI scripts. atofx alone turns "1e39" or "inf" into infinity and "nan"
// into NaN, and those reach float-to-integer conversions whose result is undefined. A script
// number is finite and within +-mSCRIPT_NUMBER_LIMIT: a NaN reads as 0, anything beyond the
// limit (infinities included) is held at it. The limit is ours to choose: far beyond any
// position, size, time or count a menu uses, small enough that sums and products of a few
// such numbers stay finite as floats.
#include "Platform/Strings.h"

constexpr double mSCRIPT_NUMBER_LIMIT = 1.0e9;

inline float checkedScriptNumber(double value) {
    if (!(value == value)) return 0.0f;
    if (value > mSCRIPT_NUMBER_LIMIT) return static_cast<float>(mSCRIPT_NUMBER_LIMIT);
    if (value < -mSCRIPT_NUMBER_LIMIT) return static_cast<float>(-mSCRIPT_NUMBER_LIMIT);
    return static_cast<float>(value);
}

// Null reads as 0.
inline float scriptNumber(const char* text) { return text ? checkedScriptNumber(atofx(text)) : 0.0f; }
