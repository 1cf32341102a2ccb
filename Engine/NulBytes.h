#pragma once
// A NUL byte in a file of console commands would end the file's text where it stands and drop
// the rest without a word. Each one is read as a line end instead, and the caller says where
// the first one was.
#include <cstddef>

struct NulBytes {
    size_t count = 0;    // NUL bytes in the text
    size_t firstLine = 0;  // the line (from 1) of the first one; 0 when there is none
};

// Replaces every NUL byte of `text[0..length)` with a line end.
NulBytes readNulBytesAsLineEnds(char* text, size_t length);
