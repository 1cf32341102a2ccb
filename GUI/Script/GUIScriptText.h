#pragma once
// Character tests and searches that the two expansion steps share (private to GUI/Script).
#include <cstddef>
#include <cstring>

#include "Platform/Strings.h"

namespace GUIScriptText {

inline bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// Characters that may stand around a !define directive and around a macro name.
inline bool isDefineSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '"' || c == '\\';
}

// The first occurrence of `needle` in [from, end): the text's length is known, so a search
// never walks the rest of a large text again.
inline char* findText(char* from, const char* end, const char* needle, size_t length) {
    while (from + length <= end) {
        char* hit = static_cast<char*>(memchr(from, needle[0], static_cast<size_t>(end - from) - length + 1));
        if (!hit) return nullptr;
        if (length == 1 || (hit[1] == needle[1] && memcmpx(hit + 2, needle + 2, length - 2) == 0)) return hit;
        from = hit + 1;
    }
    return nullptr;
}

// The next !define directive from `from`: followed by a separator or the end of the text,
// and, after the first one, also preceded by a separator.
inline char* findDefine(char* text, size_t length, size_t from, bool first) {
    const char* end = text + length;
    for (char* hit = findText(text + from, end, "!define", 7); hit; hit = findText(hit + 1, end, "!define", 7)) {
        const char after = hit[7];
        if (after != '\0' && !isDefineSeparator(after)) continue;
        if (!first && hit > text && !isDefineSeparator(hit[-1])) continue;
        return hit;
    }
    return nullptr;
}

// The length of a text of `length` characters once `occurrences` words of `nameLength`
// characters each become `valueLength` characters; false where it would pass the largest size_t
// (occurrences times the value's length can pass 32 bits).
inline bool lengthAfterReplacing(size_t length, size_t occurrences, size_t nameLength, size_t valueLength,
                                 size_t* result) {
    if (valueLength < nameLength) {
        *result = length - occurrences * (nameLength - valueLength);
        return true;
    }
    const size_t growth = valueLength - nameLength;
    if (growth != 0 && occurrences > (static_cast<size_t>(-1) - length) / growth) return false;
    *result = length + occurrences * growth;
    return true;
}

}  // namespace GUIScriptText
