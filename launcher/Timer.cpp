#include "launcher/Timer.h"

#include <cstdint>

#include "launcher/FatalError.h"

namespace {

// After this many advancing readings without a change of the time, a second is added so that
// callers waiting for time to pass cannot hang.
constexpr int32_t mSTALL_LIMIT = 100000;
// A step back at least this large is the 32-bit tick count wrapping around.
constexpr uint32_t mWRAP_DISTANCE = 0x10000000u;
constexpr int64_t mMAX_TICK_RATE = 2000000;

struct TimerState {
    int32_t shift;
    double secondsPerTick;
    double now;
    double lastReturned;
    uint32_t lastTicks;
    int32_t firstReading;
    int32_t stallCount;
};

TimerState timer = {0, 0.0, 0.0, 0.0, 0, 1, 0};
PerformanceCounterQuery queryFrequency = QueryPerformanceFrequency;
PerformanceCounterQuery queryCounter = QueryPerformanceCounter;

}  // namespace

void setPerformanceCounter(PerformanceCounterQuery frequency, PerformanceCounterQuery counter) {
    queryFrequency = frequency ? frequency : QueryPerformanceFrequency;
    queryCounter = counter ? counter : QueryPerformanceCounter;
}

void startTimer() {
    timer = TimerState{0, 0.0, 0.0, 0.0, 0, 1, 0};
    LARGE_INTEGER frequency;
    if (!queryFrequency(&frequency) || frequency.QuadPart <= 0)
        fatalError(0, "No hardware timer available");
    uint64_t shifted = static_cast<uint64_t>(frequency.QuadPart);
    while ((shifted >> 32) != 0 || shifted > static_cast<uint64_t>(mMAX_TICK_RATE)) {
        shifted >>= 1;
        ++timer.shift;
    }
    timer.secondsPerTick = 1.0 / static_cast<double>(shifted);
}

double readTimer() {
    LARGE_INTEGER counter;
    counter.QuadPart = 0;
    queryCounter(&counter);
    const uint32_t ticks = static_cast<uint32_t>(static_cast<uint64_t>(counter.QuadPart) >> timer.shift);
    if (timer.firstReading) {
        timer.firstReading = 0;
        timer.lastTicks = ticks;
        return timer.now;
    }
    if (ticks > timer.lastTicks || timer.lastTicks - ticks >= mWRAP_DISTANCE) {
        const uint32_t elapsed = ticks - timer.lastTicks;  // modulo 2^32 across a wrap
        timer.lastTicks = ticks;
        timer.now += elapsed * timer.secondsPerTick;
        if (timer.now == timer.lastReturned) {
            if (++timer.stallCount > mSTALL_LIMIT) {
                timer.now += 1.0;
                timer.stallCount = 0;
            }
        } else {
            timer.stallCount = 0;
        }
        timer.lastReturned = timer.now;
        return timer.now;
    }
    // No change, or a small step backwards: keep the time.
    timer.lastTicks = ticks;
    return timer.now;
}

int timerShift() { return timer.shift; }
double timerSecondsPerTick() { return timer.secondsPerTick; }
