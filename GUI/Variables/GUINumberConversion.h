#pragma once
// Number conversions of the variables that must not step outside what the target type holds:
// a float that does not fit an int is held at the nearest end (NaN gives 0).
#include "GUI/Script/GUIScriptNumber.h"
#include "Platform/Strings.h"

inline int truncateToInt(double value) {
    if (!(value == value)) return 0;
    if (value >= 2147483647.0) return 2147483647;
    if (value <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(value);
}

// A sum or product of whole numbers worked out in 64 bits, held within what an int holds.
inline int saturatingInt(long long value) {
    if (value > 2147483647LL) return 2147483647;
    if (value < -2147483647LL - 1) return -2147483647 - 1;
    return static_cast<int>(value);
}

inline float textToFloat(const char* text) { return scriptNumber(text); }

inline int textToInt(const char* text) { return text ? atoix(text) : 0; }
