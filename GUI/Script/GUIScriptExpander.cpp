#include "GUI/Script/GUIScriptExpander.h"

#include <atomic>
#include <cstring>

#include "GUI/Library/Services.h"
#include "GUI/Script/GUIParser.h"
#include "GUI/Script/GUIScriptText.h"
#include "Platform/Memory.h"
#include "Platform/Strings.h"

namespace {

using GUIScriptText::findText;
using GUIScriptText::isLineEnd;

std::atomic<size_t> textLimit{GUIScriptExpander::mMAX_TEXT_SIZE};

// A stretch of the working text that came from one file, for the include guards.
struct IncludeSpan {
    size_t start;
    size_t end;
    char name[GUIScriptExpander::mINCLUDE_NAME_SIZE];
};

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

}  // namespace

void GUIScriptExpander::setTextSizeLimit(size_t bytes) {
    textLimit.store(bytes == 0 || bytes > mMAX_TEXT_SIZE ? mMAX_TEXT_SIZE : bytes, std::memory_order_relaxed);
}

size_t GUIScriptExpander::textSizeLimit() { return textLimit.load(std::memory_order_relaxed); }

int GUIScriptExpander::readNulBytesAsLineEnds(char* bytes, size_t count, const char* fileName) {
    size_t firstLine = 0;
    const size_t found = ::readNulBytesAsLineEnds(bytes, count, &firstLine);
    if (found > 0) {
        services.consolePrintf("GUI Config file[%s] line %u: NUL byte read as a line end (%u in the file)\n",
                               fileName ? fileName : "", static_cast<unsigned>(firstLine),
                               static_cast<unsigned>(found));
    }
    return static_cast<int>(found);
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
