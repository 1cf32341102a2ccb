#pragma once
// A harness's check of what the code under test promises: a broken promise aborts, so libFuzzer
// keeps the input as a crash and the replay test fails on it.
#include <cstdio>
#include <cstdlib>

inline void checkContract(bool condition, const char* who, const char* what, const char* detail = nullptr) {
    if (condition) return;
    if (detail)
        fprintf(stderr, "%s broke its contract: %s (%s)\n", who, what, detail);
    else
        fprintf(stderr, "%s broke its contract: %s\n", who, what);
    abort();
}
