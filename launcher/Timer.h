#pragma once
// Frame time from the performance counter: the counter is scaled down until it runs at no
// more than 2 MHz, so its low 32 bits wrap only every half hour or more; the clock starts at 0
// with the first reading, never runs backwards and never stands still for long.
#include "OS/Win32/System.h"

typedef BOOL(WINAPI* PerformanceCounterQuery)(LARGE_INTEGER* value);

// Which counter the timer reads; the platform's by default (tests give their own).
void setPerformanceCounter(PerformanceCounterQuery frequency, PerformanceCounterQuery counter);
// Clears the timer and measures the counter; without a counter this is fatal.
void startTimer();
// Seconds since the first reading.
double readTimer();

// What startTimer worked out, for tests.
int timerShift();
double timerSecondsPerTick();
