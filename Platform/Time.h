#pragma once
// Monotonic milliseconds as an unsigned 32-bit count that wraps (about every 49.7 days).
#include <cstdint>

#include "Platform/Export.h"

PLATFORM_API uint32_t getTime();
// `later` - `earlier` in unsigned arithmetic: a result with the top bit set means the first
// reading is in fact the later one.
inline uint32_t diffTime(uint32_t earlier, uint32_t later) { return later - earlier; }

// Tests replace the clock so that timings are exact; null restores the real clock.
using TimeSource = uint32_t (*)();
PLATFORM_API void setTimeSource(TimeSource source);

// The real monotonic clock, which setTimeSource leaves alone: for measuring how long work takes
// (the GUI's load timings) while the game's clock may be frame-driven (-fixedframetime).
PLATFORM_API uint32_t getRealTime();
// Tests replace this clock on its own; null restores the real one.
PLATFORM_API void setRealTimeSource(TimeSource source);
