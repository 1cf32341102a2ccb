/*
 * Serves two millisecond clocks, each with its own replaceable source held in an atomic pointer;
 * both fall back to the same steady clock while their pointer is null.
 */
#include "Platform/Time.h"

#include <atomic>
#include <chrono>

namespace {
std::atomic<TimeSource> timeSource{nullptr};
std::atomic<TimeSource> realTimeSource{nullptr};

uint32_t steadyMilliseconds() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // Truncation to 32 bits is the documented wrap.
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

}  // namespace

uint32_t getTime() {
    // The pointer is loaded once, so a concurrent reset to null cannot fall between the test and
    // the call.
    if (TimeSource source = timeSource.load(std::memory_order_relaxed)) return source();
    return steadyMilliseconds();
}

void setTimeSource(TimeSource source) { timeSource.store(source); }

uint32_t getRealTime() {
    if (TimeSource source = realTimeSource.load(std::memory_order_relaxed)) return source();
    return steadyMilliseconds();
}

void setRealTimeSource(TimeSource source) { realTimeSource.store(source); }
