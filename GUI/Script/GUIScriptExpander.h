#pragma once
// The two text directives of a GUI definition, expanded before it is read: first every
// `!include name` (replaced by the named file, fetched with loadFileTemporary), then every
// `!define NAME value` (the value replaces NAME as a whole word in the text below the
// definition). The include step copies the working buffer, a NUL-terminated base-library
// block, into another one holding the result (the block of the step before, when it is large
// enough); the define step reads the text once and writes the expanded text into a new block.
//
// Guards the original format leaves open, each reported on the console and leaving the
// directive out (as if it named an empty file): a file that includes itself (directly or
// through other files), includes nested deeper than mMAX_INCLUDE_DEPTH, more than
// mMAX_INCLUDES includes in one definition, and an include or a macro that would make the
// text grow past the size limit, mMAX_TEXT_SIZE unless lowered (the macro is then removed
// without being replaced).
// An `!include` without a name is left out silently; so is a `!define` without a name, and a
// `!define` without a value defines the name as empty text. Include names are cut at 255
// characters, define names and values at 8 191.
#include <cstddef>

class GUIScriptExpander {
public:
    static constexpr int mINCLUDE_NAME_SIZE = 256;
    static constexpr int mDEFINE_TEXT_SIZE = 8192;
    static constexpr int mMAX_INCLUDE_DEPTH = 16;
    static constexpr int mMAX_INCLUDES = 256;
    static constexpr size_t mMAX_TEXT_SIZE = 1024u * 1024u;

    // The size limit of the expanded text for the whole process. Fuzzing lowers it: a runaway
    // definition then meets the limit after a fraction of the work, through the same paths.
    // 0, or more than mMAX_TEXT_SIZE, sets mMAX_TEXT_SIZE back.
    static void setTextSizeLimit(size_t bytes);
    static size_t textSizeLimit();

    // A NUL byte would end the text there and silently drop the rest of the file: each one in
    // the `count` bytes is read as a line end (LF) instead, and the file's first such line is
    // reported on the console with the number of NUL bytes. Returns that number.
    static int readNulBytesAsLineEnds(char* bytes, size_t count, const char* fileName);

    // `fileName` is the definition's own file, for the messages and the self-include test.
    static void includeExpansion(char** text, const char* fileName);
    static void defineExpansion(char** text);
};
