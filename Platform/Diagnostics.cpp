/*
 * Assertion failures and debug strings share one path: the text goes to the installed sink alone
 * or, without one, to the default outputs.
 */
#include "Platform/Diagnostics.h"

#include <atomic>
#include <cstdio>

#if defined(_WIN32)
#include "OS/Win32/System.h"
#endif

namespace {
std::atomic<DiagnosticSink> sink{nullptr};

void report(const char* text) {
    // Loaded once, so a sink cleared by another thread meanwhile cannot turn the tested pointer
    // null before the call.
    if (DiagnosticSink target = sink.load()) {
        target(text);
        return;
    }
#if defined(_WIN32)
    // The debugger's output window, and the program's log.
    OutputDebugStringA(text);
#endif
    fputs(text, stderr);
    fflush(stderr);
}
}  // namespace

void CorvidAssert(const char* expression, const char* file, int line) {
    char text[1024];
    // A message over 1023 characters is cut, losing its final newline.
    snprintf(text, sizeof(text), "%s(%d): assertion failed: %s\n", file ? file : "?", line,
             expression ? expression : "?");
    report(text);
}

void outputDebugString(const char* text) {
    if (text) report(text);
}

void setDiagnosticSink(DiagnosticSink target) { sink.store(target); }
