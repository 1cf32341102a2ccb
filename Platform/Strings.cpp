/*
 * Most functions here pass straight through to the C runtime, while case-insensitive comparison,
 * integer formatting, bounded copying and NUL replacement are written out. The bounded functions
 * build on one another: safe_strncat finds the end of the text and hands the remaining room to
 * safe_strncpy, and safe_snprintf forwards its arguments to safe_vsnprintf. Apart from the strtokx
 * position, nothing declared here is kept between calls.
 */
#include "Platform/Strings.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Platform/Memory.h"

size_t strlenx(const char* s) { return strlen(s); }
char* strcpyx(char* dest, const char* src) { return strcpy(dest, src); }
char* strncpyx(char* dest, const char* src, size_t count) { return strncpy(dest, src, count); }
char* strcatx(char* dest, const char* src) { return strcat(dest, src); }
int strcmpx(const char* a, const char* b) { return strcmp(a, b); }
int strncmpx(const char* a, const char* b, size_t count) { return strncmp(a, b, count); }

// Bytes go through unsigned char because tolower is defined only for that range and EOF. The
// result is the difference of the lowered bytes, so "abc" against "ABD" gives -1.
int stricmpx(const char* a, const char* b) {
    for (;; ++a, ++b) {
        const int ca = tolower(static_cast<unsigned char>(*a));
        const int cb = tolower(static_cast<unsigned char>(*b));
        // A shorter string stops the loop at its own terminator, since zero differs from the other
        // string's byte; neither string is read past its end.
        if (ca != cb || ca == 0) return ca - cb;
    }
}

int strnicmpx(const char* a, const char* b, size_t count) {
    // The count is tested before any byte is read, so a count of 0 compares equal without touching
    // the pointers.
    for (; count > 0; --count, ++a, ++b) {
        const int ca = tolower(static_cast<unsigned char>(*a));
        const int cb = tolower(static_cast<unsigned char>(*b));
        if (ca != cb || ca == 0) return ca - cb;
    }
    return 0;
}

char* strchrx(const char* s, int c) { return const_cast<char*>(strchr(s, c)); }
char* strstrx(const char* haystack, const char* needle) { return const_cast<char*>(strstr(haystack, needle)); }

char* strtokx(char* s, const char* delimiters) {
    // A call with null `s` continues from here. Starting on a second string replaces the position
    // of the first, so two strings cannot be tokenized in turns on one thread.
    thread_local char* next = nullptr;
    return strtok_r(s, delimiters, &next);
}

char* strdupx(const char* s) {
    const size_t length = strlen(s);
    char* copy = static_cast<char*>(mallocx(length + 1, "strdupx"));
    // The extra byte carries the terminator across with the text.
    memcpy(copy, s, length + 1);
    return copy;
}

int atoix(const char* s) { return atoi(s); }
double atofx(const char* s) { return atof(s); }

// The magnitude is unsigned so that the most negative int can be negated without signed overflow.
// In base 16, -1 gives "ffffffff".
char* itoax(int value, char* dest, int radix) {
    if (radix < 2 || radix > 36) {
        dest[0] = '\0';
        return dest;
    }
    // Only base 10 writes a minus sign; other bases show the two's complement bits, as _itoa does.
    unsigned int magnitude = (radix == 10 && value < 0) ? 0u - static_cast<unsigned int>(value)
                                                        : static_cast<unsigned int>(value);
    // The longest case is base 2, with 32 digits for a 32-bit int.
    char digits[33];
    int count = 0;
    // Digits come out lowest first and are reversed into `dest` below: 26 in base 16 yields 'a',
    // then '1', and is written as "1a". The test sits at the end so that 0 still produces one
    // digit.
    do {
        const unsigned int digit = magnitude % radix;
        digits[count++] = static_cast<char>(digit < 10 ? '0' + digit : 'a' + digit - 10);
        magnitude /= radix;
    } while (magnitude != 0);
    char* out = dest;
    if (radix == 10 && value < 0) *out++ = '-';
    while (count > 0) *out++ = digits[--count];
    *out = '\0';
    return dest;
}

int isalphax(int c) { return isalpha(c); }
int isdigitx(int c) { return isdigit(c); }
int isgraphx(int c) { return isgraph(c); }
int isspacex(int c) { return isspace(c); }
void* memcpyx(void* dest, const void* src, size_t count) { return memcpy(dest, src, count); }
void* memmovex(void* dest, const void* src, size_t count) { return memmove(dest, src, count); }
void* memsetx(void* dest, int value, size_t count) { return memset(dest, value, count); }
int memcmpx(const void* a, const void* b, size_t count) { return memcmp(a, b, count); }

int sprintfx(char* dest, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int written = vsprintf(dest, format, args);
    va_end(args);
    return written;
}

size_t safe_strncpy(char* dest, const char* src, size_t size) {
    if (size == 0) return 0;
    size_t length = 0;
    // The room check comes first, so `src` is never read beyond its first size - 1 bytes. With
    // size 4, "hello" is copied as "hel" and 3 is returned.
    while (length + 1 < size && src[length] != '\0') {
        dest[length] = src[length];
        ++length;
    }
    dest[length] = '\0';
    return length;
}

size_t safe_strncat(char* dest, const char* src, size_t size) {
    if (size == 0) return 0;
    size_t length = strnlen(dest, size);
    if (length == size) {
        // No terminator within size: terminate at the last byte rather than read past it.
        dest[size - 1] = '\0';
        return size - 1;
    }
    // `size` is the whole buffer, not the room left. With size 8 and "abc" in `dest`, 5 bytes
    // remain, so appending "defgh" adds "defg" and returns 7.
    return length + safe_strncpy(dest + length, src, size - length);
}

int safe_vsnprintf(char* dest, size_t size, const char* format, va_list args) {
    if (size == 0) return 0;
    // vsnprintf reports the length the full text needs, even when it cuts the text short; a
    // negative value means an error.
    const int wanted = vsnprintf(dest, size, format, args);
    if (wanted < 0) {
        dest[0] = '\0';
        return 0;
    }
    // The length actually written: truncation keeps size - 1 characters.
    return static_cast<size_t>(wanted) < size ? wanted : static_cast<int>(size - 1);
}

int safe_snprintf(char* dest, size_t size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int written = safe_vsnprintf(dest, size, format, args);
    va_end(args);
    return written;
}

bool StringsIdentical(const char* a, const char* b) { return strcmp(a, b) == 0; }
bool StringsIdenticalInsensitive(const char* a, const char* b) { return stricmpx(a, b) == 0; }

// Works in place. For the five bytes 'a', '\n', 'b', NUL, 'c' it returns 1 and sets `firstLine` to
// 2. A null `text` counts as having no NUL bytes.
size_t readNulBytesAsLineEnds(char* text, size_t length, size_t* firstLine) {
    size_t count = 0;
    size_t line = 1;
    if (firstLine) *firstLine = 0;
    for (size_t i = 0; text && i < length; ++i) {
        if (text[i] == '\n') {
            ++line;
        } else if (text[i] == '\0') {
            // The increment stands left of the && so that each NUL is counted even when
            // `firstLine` is null.
            if (count++ == 0 && firstLine) *firstLine = line;
            text[i] = '\n';
            ++line;
        }
    }
    return count;
}
