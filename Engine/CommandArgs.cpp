#include "Engine/CommandArgs.h"

#include <cstring>

CommandArgs::CommandArgs(const char* line) {
    char* out = mStorage;
    char* end = mStorage + sizeof(mStorage) - 1;
    const char* p = line != nullptr ? line : "";
    while (mCount < MAX_ARGS) {
        while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')
            ++p;
        if (*p == 0 || (p[0] == '/' && p[1] == '/'))
            break;
        if (out >= end)
            break;  // storage full: the remaining words are dropped
        mArgs[mCount++] = out;
        if (*p == '"') {
            ++p;
            // Two quotes inside stand for one, so that any text can be written as one word.
            while (*p != 0 && out < end) {
                if (*p == '"') {
                    if (p[1] != '"') break;
                    ++p;
                }
                *out++ = *p++;
            }
            if (*p == '"')
                ++p;
        } else {
            while (*p != 0 && *p != ' ' && *p != '\t' && *p != '\r' && *p != '\n' && out < end &&
                   !(p[0] == '/' && p[1] == '/'))
                *out++ = *p++;
        }
        *out++ = 0;
    }
    *end = 0;
}

const char* CommandArgs::from(int index) const {
    mJoined[0] = 0;
    size_t used = 0;
    for (int i = index; i < mCount; ++i) {
        size_t length = std::strlen(mArgs[i]);
        if (used + length + 2 > sizeof(mJoined))
            break;  // cannot happen with the storage limits above; kept as a guard
        if (used > 0)
            mJoined[used++] = ' ';
        std::memcpy(mJoined + used, mArgs[i], length);
        used += length;
        mJoined[used] = 0;
    }
    return mJoined;
}
