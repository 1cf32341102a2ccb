/*
 * Reads a material's text one line at a time: the first word chooses the setting, the second gives
 * its value, and further words are ignored. Words are copied from the line into fixed buffers,
 * with a length check before each copy. Settings go straight into the caller's definition, so a
 * repeated keyword overrides the earlier one, and a refused line leaves in place what the lines
 * before it set.
 */
#include "Pictor/MaterialDefinition.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

// The carriage return counts as blank so that CR LF lines do not leave one on their last word.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Copies the next word of [*cursor, end) into `word`; false when the line has no more words or
// the word does not fit.
bool nextWord(const char** cursor, const char* end, char* word, size_t capacity, bool* tooLong) {
    const char* p = *cursor;
    while (p < end && isBlank(*p))
        ++p;
    const char* start = p;
    while (p < end && !isBlank(*p))
        ++p;
    *cursor = p;
    // One character is kept for the terminator: a capacity of 32 takes words of up to 31. An empty
    // word and one too long both return false; `tooLong` tells them apart.
    size_t length = (size_t)(p - start);
    *tooLong = length >= capacity;
    if (length == 0 || *tooLong)
        return false;
    std::memcpy(word, start, length);
    word[length] = 0;
    return true;
}

}  // namespace

bool parseMaterialDefinition(const char* text, MaterialDefinition* out, char* error, int errorSize) {
    int lineNumber = 0;
    const char* line = text;
    while (line != nullptr && *line != 0) {
        ++lineNumber;
        const char* end = std::strchr(line, '\n');
        // Null after a last line without a line feed, which ends the loop.
        const char* next = end != nullptr ? end + 1 : nullptr;
        if (end == nullptr)
            end = line + std::strlen(line);
        const char* cursor = line;
        char keyword[32], value[sizeof(out->texture)];
        bool tooLong = false;
        const char* problem = nullptr;
        // No word and not too long means a blank line: skipped, but counted in lineNumber.
        if (!nextWord(&cursor, end, keyword, sizeof(keyword), &tooLong)) {
            if (tooLong)
                problem = "unknown keyword";
        } else if (keyword[0] == '#') {
            // comment line
        } else if (!nextWord(&cursor, end, value, sizeof(value), &tooLong)) {
            problem = tooLong ? "value too long" : "missing value";
        } else if (strcasecmp(keyword, "blend") == 0) {
            if (strcasecmp(value, "alpha") == 0)
                out->blend = MATERIAL_BLEND_ALPHA;
            else if (strcasecmp(value, "add") == 0)
                out->blend = MATERIAL_BLEND_ADD;
            else if (strcasecmp(value, "modulate") == 0)
                out->blend = MATERIAL_BLEND_MODULATE;
            else if (strcasecmp(value, "none") == 0)
                out->blend = MATERIAL_BLEND_NONE;
            else
                problem = "blend is alpha, add, modulate or none";
        } else if (strcasecmp(keyword, "texture") == 0) {
            // `value` has the size of `texture`, so the copy fits.
            std::strcpy(out->texture, value);
        } else if (strcasecmp(keyword, "filter") == 0) {
            if (strcasecmp(value, "linear") == 0)
                out->linearFilter = true;
            else if (strcasecmp(value, "nearest") == 0)
                out->linearFilter = false;
            else
                problem = "filter is linear or nearest";
        } else {
            problem = "unknown keyword";
        }
        if (problem != nullptr) {
            if (error != nullptr && errorSize > 0)
                std::snprintf(error, (size_t)errorSize, "line %d: %s", lineNumber, problem);
            return false;
        }
        line = next;
    }
    return true;
}
