#pragma once
// The call record of the stand-in modules: one line per call, appended to the file named by
// MARLIN_TEST_LOG. Each line is written at once, so the record survives a process that ends
// through ExitProcess.
#include <cstdlib>
#include <string>

// What a stand-in module exports under its plain name.
#if defined(_WIN32)
#define TEST_MODULE_EXPORT __declspec(dllexport)
#else
#define TEST_MODULE_EXPORT __attribute__((visibility("default")))
#endif

void testLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The environment's value, or `fallback`.
inline std::string testSetting(const char* name, const char* fallback = "") {
    const char* value = getenv(name);
    return value ? value : fallback;
}
