#pragma once
#include <cstdint>

#include "Platform/Export.h"

class PLATFORM_API MathTools {
public:
    // A whole number within [low, high] (the bounds may come in either order).
    static int randInt(int low, int high);
    // Makes the sequence repeatable.
    static void seedRandom(uint32_t seed);
};
