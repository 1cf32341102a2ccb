#pragma once
// Reports go to standard error; control always returns to the caller.
#include "Platform/Export.h"

PLATFORM_API void CorvidAssert(const char* expression, const char* file, int line);
PLATFORM_API void outputDebugString(const char* text);

// Tests capture reports by installing a sink; null restores standard error.
using DiagnosticSink = void (*)(const char* text);
PLATFORM_API void setDiagnosticSink(DiagnosticSink sink);

#define CORVID_ASSERT(expression) \
    ((expression) ? (void)0 : CorvidAssert(#expression, __FILE__, __LINE__))
