#pragma once
// Memory banks: a budget set once at start-up, with usage hints and allocation tags that nest
// like a stack per thread. Hints and pushed tags only label later allocations: an allocation
// made without a tag while a tag is pushed is counted under the pushed tag.
#include <cstddef>

#include "Platform/Export.h"

// Deepest nesting of hints and of tags per thread; pushes beyond it are refused (counted, not stored).
constexpr int MEMBANK_STACK_DEPTH = 32;

PLATFORM_API bool MembankInitialize(size_t bytes);
PLATFORM_API void MembankSetEnsureStatus(int state);
PLATFORM_API void MembankShutdown();
PLATFORM_API bool MembankIsInitialized();
PLATFORM_API size_t MembankBudget();

PLATFORM_API void MembankGiveUsageHint(int hint);
PLATFORM_API bool MembankPushUsageHint();
PLATFORM_API bool MembankPopUsageHint();
PLATFORM_API int MembankCurrentUsageHint();

// `tag` must outlive its time on the stack (string literals in practice).
PLATFORM_API bool MembankPushAllocTag(const char* tag, int number = 0);
PLATFORM_API bool MembankPopAllocTag();
// The innermost pushed tag of this thread, or null.
PLATFORM_API const char* MembankCurrentAllocTag();

// Scope object: gives a placement hint for its lifetime and restores the previous one after.
class PLATFORM_API MembankUsageType {
public:
    explicit MembankUsageType(int hint);
    ~MembankUsageType();
    MembankUsageType(const MembankUsageType&) = delete;
    MembankUsageType& operator=(const MembankUsageType&) = delete;
};
