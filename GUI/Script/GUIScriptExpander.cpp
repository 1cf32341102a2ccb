#include "GUI/Script/GUIScriptExpander.h"

#include <atomic>
#include <cstring>

#include "GUI/Library/Services.h"
#include "GUI/Script/GUIParser.h"
#include "Platform/Memory.h"
#include "Platform/Strings.h"

namespace {

std::atomic<size_t> textLimit{GUIScriptExpander::mMAX_TEXT_SIZE};

// A stretch of the working text that came from one file, for the include guards.
struct IncludeSpan {
    size_t start;
    size_t end;
    char name[GUIScriptExpander::mINCLUDE_NAME_SIZE];
};

// The first occurrence of `needle` in [from, end): the text's length is known, so a search
// never walks the rest of a large text again.
char* findText(char* from, const char* end, const char* needle, size_t length) {
    while (from + length <= end) {
        char* hit = static_cast<char*>(memchr(from, needle[0], static_cast<size_t>(end - from) - length + 1));
        if (!hit) return nullptr;
        if (length == 1 || (hit[1] == needle[1] && memcmpx(hit + 2, needle + 2, length - 2) == 0)) return hit;
        from = hit + 1;
    }
    return nullptr;
}

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// Characters that may stand around a !define directive and around a macro name.
bool isDefineSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '"' || c == '\\';
}

// Where a position of the text before a replacement of [at, lineEnd) by `inserted` bytes lies
// afterwards.
size_t mapPosition(size_t position, size_t at, size_t lineEnd, size_t inserted) {
    if (position <= at) return position;
    if (position >= lineEnd) return position - (lineEnd - at) + inserted;
    return at + inserted;
}

// Each step builds the text anew; the block the previous step left behind is kept and
// reused when it is large enough, so that a long run of steps does not make the allocator
// hand out and give back a large block every time.
struct SpareBlock {
    char* block = nullptr;

    ~SpareBlock() { freex(block); }
    char* take(size_t bytes) {
        if (block && sizex(block) >= bytes) {
            char* result = block;
            block = nullptr;
            return result;
        }
        freex(block);
        block = nullptr;
        return static_cast<char*>(mallocx(bytes, "GUI::New"));
    }
    void keep(char* old) {
        freex(block);
        block = old;
    }
};

// The text with [at, removeEnd) replaced by `inserted` bytes, in another block; the old one
// becomes the spare.
char* replaceRange(SpareBlock& spare, char* text, size_t length, size_t at, size_t removeEnd, const char* inserted,
                   size_t count) {
    const size_t tail = length - removeEnd;
    char* result = spare.take(at + count + tail + 1);
    memcpyx(result, text, at);
    if (count) memcpyx(result + at, inserted, count);
    memcpyx(result + at + count, text + removeEnd, tail);
    result[at + count + tail] = '\0';
    spare.keep(text);
    return result;
}

// The next !define directive from `from`: followed by a separator or the end of the text,
// and, after the first one, also preceded by a separator.
char* findDefine(char* text, size_t length, size_t from, bool first) {
    const char* end = text + length;
    for (char* hit = findText(text + from, end, "!define", 7); hit; hit = findText(hit + 1, end, "!define", 7)) {
        const char after = hit[7];
        if (after != '\0' && !isDefineSeparator(after)) continue;
        if (!first && hit > text && !isDefineSeparator(hit[-1])) continue;
        return hit;
    }
    return nullptr;
}

bool isWholeWord(const char* at, size_t length) {
    return isDefineSeparator(at[-1]) && (at[length] == '\0' || isDefineSeparator(at[length]));
}

}  // namespace

void GUIScriptExpander::setTextSizeLimit(size_t bytes) {
    textLimit.store(bytes == 0 || bytes > mMAX_TEXT_SIZE ? mMAX_TEXT_SIZE : bytes, std::memory_order_relaxed);
}

size_t GUIScriptExpander::textSizeLimit() { return textLimit.load(std::memory_order_relaxed); }

int GUIScriptExpander::readNulBytesAsLineEnds(char* bytes, size_t count, const char* fileName) {
    if (!bytes) return 0;
    int found = 0;
    int line = 1;
    int firstLine = 0;
    for (size_t i = 0; i < count; ++i) {
        if (bytes[i] == '\n') {
            ++line;
        } else if (bytes[i] == '\0') {
            bytes[i] = '\n';
            if (found++ == 0) firstLine = line;
            ++line;
        }
    }
    if (found > 0) {
        services.consolePrintf("GUI Config file[%s] line %d: NUL byte read as a line end (%d in the file)\n",
                               fileName ? fileName : "", firstLine, found);
    }
    return found;
}

void GUIScriptExpander::includeExpansion(char** textPointer, const char* fileName) {
    if (!textPointer || !*textPointer) return;
    const char* mainName = fileName ? fileName : "";

    GUIParser parser;
    SpareBlock spare;
    IncludeSpan* spans = nullptr;
    int spanCount = 0;
    int includes = 0;
    bool countReported = false;
    char name[mINCLUDE_NAME_SIZE];
    size_t searchFrom = 0;

    for (;;) {
        char* text = *textPointer;
        const size_t length = strlenx(text);
        char* hit = findText(text + searchFrom, text + length, "!include", 8);
        if (!hit) break;
        if (!spans) {
            parser.initialize();
            spans = static_cast<IncludeSpan*>(mallocx(sizeof(IncludeSpan) * (mMAX_INCLUDES + 1), "GUI::New"));
            spans[0].start = 0;
            spans[0].end = length;
            safe_strncpy(spans[0].name, mainName, sizeof(spans[0].name));
            spanCount = 1;
        }

        const size_t at = static_cast<size_t>(hit - text);
        parser.setParseData(hit, -1);
        parser.getNextToken();  // !include itself
        const char* token = parser.getNextToken();
        name[0] = '\0';
        if (token) safe_strncpy(name, token, sizeof(name));
        size_t lineEnd = at;
        while (text[lineEnd] && !isLineEnd(text[lineEnd])) ++lineEnd;

        // The files the directive stands in, the definition itself included.
        int depth = 0;
        bool cycle = false;
        for (int i = 0; i < spanCount; ++i) {
            if (spans[i].start <= at && at < spans[i].end) {
                ++depth;
                if (StringsIdenticalInsensitive(spans[i].name, name)) cycle = true;
            }
        }

        const char* bytes = nullptr;
        size_t inserted = 0;
        if (!token) {
            // nothing to include: the directive goes
        } else if (cycle) {
            services.consolePrintf("GUI Config file[%s]: !include [%s] includes itself, left out\n", mainName, name);
        } else if (depth > mMAX_INCLUDE_DEPTH) {
            services.consolePrintf("GUI Config file[%s]: !include [%s] nested deeper than %d files, left out\n",
                                   mainName, name, mMAX_INCLUDE_DEPTH);
        } else if (includes >= mMAX_INCLUDES) {
            if (!countReported) {
                services.consolePrintf("GUI Config file[%s]: more than %d !include directives, the rest are left out\n",
                                       mainName, mMAX_INCLUDES);
                countReported = true;
            }
        } else {
            int size = 0;
            bytes = services.loadFileTemporary(name, &size);
            const size_t count = bytes && size > 0 ? static_cast<size_t>(size) : 0;
            const size_t limit = textSizeLimit();
            if (length - (lineEnd - at) + count > limit) {
                services.consolePrintf("GUI Config file[%s]: !include [%s] would make the text larger than %u bytes, left out\n",
                                       mainName, name, static_cast<unsigned>(limit));
            } else {
                inserted = count;
                ++includes;
            }
        }

        *textPointer = replaceRange(spare, text, length, at, lineEnd, bytes, inserted);
        readNulBytesAsLineEnds(*textPointer + at, inserted, name);

        for (int i = 0; i < spanCount; ++i) {
            spans[i].start = mapPosition(spans[i].start, at, lineEnd, inserted);
            spans[i].end = mapPosition(spans[i].end, at, lineEnd, inserted);
        }
        if (inserted > 0 && spanCount <= mMAX_INCLUDES) {
            IncludeSpan& span = spans[spanCount++];
            span.start = at;
            span.end = at + inserted;
            safe_strncpy(span.name, name, sizeof(span.name));
        }

        // Nothing before the directive held "!include", but the joint may now form one.
        searchFrom = at >= 7 ? at - 7 : 0;
    }
    freex(spans);
}

void GUIScriptExpander::defineExpansion(char** textPointer) {
    if (!textPointer || !*textPointer) return;

    GUIParser parser;
    SpareBlock spare;
    bool parserReady = false;
    char* name = static_cast<char*>(mallocx(mDEFINE_TEXT_SIZE, "GUI::New"));
    char* value = static_cast<char*>(mallocx(mDEFINE_TEXT_SIZE, "GUI::New"));
    size_t searchFrom = 0;
    bool first = true;
    size_t length = strlenx(*textPointer);

    for (;;) {
        char* text = *textPointer;
        char* hit = findDefine(text, length, searchFrom, first);
        if (!hit) break;
        first = false;
        if (!parserReady) {
            parser.initialize();
            parserReady = true;
        }
        const size_t at = static_cast<size_t>(hit - text);

        // The extent: its own line, and one more line for every continuation backslash. Line
        // ends inside become spaces; the one that ends the definition stays in the text.
        int counter = 2;
        size_t end = length;
        for (size_t i = at; i < length; ++i) {
            const char c = text[i];
            if (isLineEnd(c)) {
                text[i] = ' ';
                if (--counter <= 0) {
                    end = i;
                    break;
                }
            } else if (c == '\\') {
                size_t next = i + 1;
                while (text[next] == ' ' || text[next] == '\t') ++next;
                if (isLineEnd(text[next])) {
                    text[i] = ' ';
                    counter += 2;
                }
            }
        }

        // Name and value come from the definition only: the text is cut at its end meanwhile.
        name[0] = '\0';
        value[0] = '\0';
        const char saved = text[end];
        text[end] = '\0';
        parser.setParseData(hit, -1);
        parser.getNextToken();  // !define itself
        const char* token = parser.getNextToken();
        if (token) {
            safe_strncpy(name, token, mDEFINE_TEXT_SIZE);
            const char* afterName = hit + parser.getPosition();
            const char* word = parser.getNextToken();
            if (word) {
                // The raw text from the value's first word to the end of the definition.
                const char* start = strstrx(afterName, word);
                if (!start) {
                    start = afterName;
                    while (*start && isDefineSeparator(*start)) ++start;
                }
                safe_strncpy(value, start, mDEFINE_TEXT_SIZE);
            }
        }
        text[end] = saved;

        // Whole-word occurrences below the definition; replaced text is not searched again.
        const size_t nameLength = strlenx(name);
        const size_t valueLength = strlenx(value);
        size_t occurrences = 0;
        if (nameLength > 0 && end < length) {
            const char* textEnd = text + length;
            for (char* p = findText(text + end, textEnd, name, nameLength); p;
                 p = findText(p + (isWholeWord(p, nameLength) ? nameLength : 1), textEnd, name, nameLength)) {
                if (isWholeWord(p, nameLength)) ++occurrences;
            }
        }
        const size_t tail = length - end;
        size_t resultLength = at + tail + occurrences * valueLength - occurrences * nameLength;
        const size_t limit = textSizeLimit();
        if (occurrences > 0 && resultLength > limit) {
            services.consolePrintf("GUI definition: !define [%s] would make the text larger than %u bytes, not expanded\n",
                                   name, static_cast<unsigned>(limit));
            occurrences = 0;
            resultLength = at + tail;
        }

        const char* from = text + end;
        if (occurrences == 0) {
            // Only the definition goes: the text shrinks in place.
            memmovex(text + at, from, tail + 1);
            length = resultLength;
            searchFrom = at;
            continue;
        }
        char* result = spare.take(resultLength + 1);
        memcpyx(result, text, at);
        char* out = result + at;
        {
            const char* textEnd = text + length;
            for (char* p = findText(const_cast<char*>(from), textEnd, name, nameLength); p;
                 p = findText(p, textEnd, name, nameLength)) {
                if (!isWholeWord(p, nameLength)) {
                    ++p;
                    continue;
                }
                memcpyx(out, from, static_cast<size_t>(p - from));
                out += p - from;
                memcpyx(out, value, valueLength);
                out += valueLength;
                p += nameLength;
                from = p;
            }
        }
        const size_t rest = static_cast<size_t>(text + length - from);
        memcpyx(out, from, rest);
        out[rest] = '\0';
        spare.keep(text);
        *textPointer = result;
        length = resultLength;

        searchFrom = at;
    }
    freex(name);
    freex(value);
}
