/*
 * Rewrites the text in place in one pass, its length unchanged.
 */
#include "Engine/NulBytes.h"

NulBytes readNulBytesAsLineEnds(char* text, size_t length) {
    NulBytes found;
    size_t line = 1;
    for (size_t i = 0; i < length; ++i) {
        if (text[i] == '\n') {
            ++line;
        } else if (text[i] == 0) {
            // Taken before this NUL's own break counts: "a\n\0" gives 2.
            if (found.count++ == 0) found.firstLine = line;
            text[i] = '\n';
            ++line;
        }
    }
    return found;
}
