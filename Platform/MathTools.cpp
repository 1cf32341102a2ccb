/*
 * Draws integers from one shared generator that a mutex guards; reversed bounds are swapped first
 * because the distribution requires low not above high.
 */
#include "Platform/MathTools.h"

#include <mutex>
#include <random>

namespace {
std::mutex randomMutex;
std::mt19937 generator(0x5eed1234u);
}  // namespace

int MathTools::randInt(int low, int high) {
    if (low > high) std::swap(low, high);
    std::lock_guard<std::mutex> lock(randomMutex);
    return std::uniform_int_distribution<int>(low, high)(generator);
}

void MathTools::seedRandom(uint32_t seed) {
    std::lock_guard<std::mutex> lock(randomMutex);
    generator.seed(seed);
}
