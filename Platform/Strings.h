#pragma once
// String helpers with the meaning of the standard function of the same name without the `x`.
#include <cstdarg>
#include <cstddef>

#include "Platform/Export.h"

PLATFORM_API size_t strlenx(const char* s);
PLATFORM_API char* strcpyx(char* dest, const char* src);
PLATFORM_API char* strncpyx(char* dest, const char* src, size_t count);
PLATFORM_API char* strcatx(char* dest, const char* src);
PLATFORM_API int strcmpx(const char* a, const char* b);
PLATFORM_API int stricmpx(const char* a, const char* b);
PLATFORM_API int strncmpx(const char* a, const char* b, size_t count);
PLATFORM_API int strnicmpx(const char* a, const char* b, size_t count);
PLATFORM_API char* strchrx(const char* s, int c);
PLATFORM_API char* strstrx(const char* haystack, const char* needle);
// Works in place and skips empty tokens; keeps its position per thread.
PLATFORM_API char* strtokx(char* s, const char* delimiters);
// The copy comes from mallocx (tag "strdupx") and is freed with freex.
PLATFORM_API char* strdupx(const char* s);
PLATFORM_API int atoix(const char* s);
PLATFORM_API double atofx(const char* s);
// Writes `value` in `radix` (2 to 36) into `dest`, which must hold 34 characters.
PLATFORM_API char* itoax(int value, char* dest, int radix);
PLATFORM_API int isalphax(int c);
PLATFORM_API int isdigitx(int c);
PLATFORM_API int isgraphx(int c);
PLATFORM_API int isspacex(int c);
PLATFORM_API void* memcpyx(void* dest, const void* src, size_t count);
PLATFORM_API void* memmovex(void* dest, const void* src, size_t count);
PLATFORM_API void* memsetx(void* dest, int value, size_t count);
PLATFORM_API int memcmpx(const void* a, const void* b, size_t count);
PLATFORM_API int sprintfx(char* dest, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Bounded forms: never write more than `size` bytes and always terminate (when size > 0).
// Longer text is truncated. Return the length of what was written.
PLATFORM_API size_t safe_strncpy(char* dest, const char* src, size_t size);
PLATFORM_API size_t safe_strncat(char* dest, const char* src, size_t size);
PLATFORM_API int safe_snprintf(char* dest, size_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
PLATFORM_API int safe_vsnprintf(char* dest, size_t size, const char* format, va_list args);

PLATFORM_API bool StringsIdentical(const char* a, const char* b);
PLATFORM_API bool StringsIdenticalInsensitive(const char* a, const char* b);

// Text files of the game (menu scripts, console command files) are read up to their first NUL
// byte by text functions, which would drop the rest without a word: each NUL byte of
// `text[0..length)` becomes a line end instead. Returns how many there were, and the line (from
// 1) of the first one in `firstLine` (0 when there is none).
PLATFORM_API size_t readNulBytesAsLineEnds(char* text, size_t length, size_t* firstLine);
