/*
 * Applies !define macros one at a time to a heap text. Each round finds the next definition, has
 * readDefinition split it into name and value, cuts it out of the text and puts the value in place
 * of the whole-word occurrences below it. The next round starts where the definition stood, so
 * inserted values are themselves searched for definitions and rewritten by later ones. Text above
 * a definition is never rewritten by it.
 */
#include "GUI/Script/GUIDefineInTurn.h"

#include "GUI/Library/Services.h"
#include "GUI/Script/GUIParser.h"
#include "GUI/Script/GUIScriptExpander.h"
#include "GUI/Script/GUIScriptText.h"
#include "Platform/Memory.h"
#include "Platform/Strings.h"

using GUIScriptText::findDefine;
using GUIScriptText::findText;
using GUIScriptText::isDefineSeparator;
using GUIScriptText::isLineEnd;

namespace {

// Reads the character before `at`, so `at` must not be the start of the text; matches are sought
// only below a definition, which guarantees one.
bool isWholeWord(const char* at, size_t length) {
    return isDefineSeparator(at[-1]) && (at[length] == '\0' || isDefineSeparator(at[length]));
}

}  // namespace

// For "!define SIZE 640 + 2" the name is "SIZE" and the value "640 + 2", spaces included. Without
// a name both stay empty; a name alone has an empty value, which deletes its occurrences. Both
// buffers hold `size` bytes, and longer text is cut.
void readDefinition(GUIParser& parser, char* definition, char* name, char* value, size_t size) {
    name[0] = '\0';
    value[0] = '\0';
    parser.setParseData(definition, -1);
    parser.getNextToken();  // !define itself
    const char* token = parser.getNextToken();
    if (!token) return;
    safe_strncpy(name, token, size);
    const char* afterName = definition + parser.getPosition();
    const char* word = parser.getNextToken();
    if (!word) return;
    // The raw text from the value's first word to the end of the definition.
    const char* start = strstrx(afterName, word);
    // The parser's token need not appear literally in the raw text; the value then starts at the
    // first non-separator after the name.
    if (!start) {
        start = afterName;
        while (*start && isDefineSeparator(*start)) ++start;
    }
    safe_strncpy(value, start, size);
}

// May free the block behind `textPointer` and store a new one, so callers must not keep pointers
// into the old text.
void expandDefinitionsInTurn(char** textPointer, size_t searchFrom, bool first) {
    if (!textPointer || !*textPointer) return;
    const size_t size = GUIScriptExpander::mDEFINE_TEXT_SIZE;
    char* name = static_cast<char*>(mallocx(size, "GUI::New"));
    char* value = static_cast<char*>(mallocx(size, "GUI::New"));
    size_t length = strlenx(*textPointer);
    GUIParser parser;
    bool parserReady = false;

    for (;;) {
        char* text = *textPointer;
        char* hit = findDefine(text, length, searchFrom, first);
        if (!hit) break;
        first = false;
        const size_t at = static_cast<size_t>(hit - text);

        // The extent: its own line, and one more line for every continuation backslash. Line
        // ends inside become spaces; the one that ends the definition stays in the text.
        int counter = 2;
        // Stays so when the text ends before the definition does: nothing is below it, and it is
        // only removed.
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
                    // The counter counts line-end characters, not lines: the second ends a plain
                    // definition, the fourth one with a single continuation.
                    counter += 2;
                }
            }
        }

        // Name and value come from the definition only: the text is cut at its end meanwhile.
        const char saved = text[end];
        text[end] = '\0';
        if (!parserReady) {
            parser.initialize();
            parserReady = true;
        }
        readDefinition(parser, hit, name, value, size);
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
        // The length without the definition: 100 characters with a 20-character definition keep
        // 80. Three occurrences of a 4-character name with a 10-character value then make 98.
        const size_t kept = at + tail;
        size_t resultLength = kept;
        const size_t limit = GUIScriptExpander::textSizeLimit();
        const bool tooLarge =
            occurrences > 0 &&
            (!GUIScriptText::lengthAfterReplacing(kept, occurrences, nameLength, valueLength, &resultLength) ||
             resultLength > limit);
        if (tooLarge) {
            services.consolePrintf("GUI definition: !define [%s] would make the text larger than %u bytes, not expanded\n",
                                   name, static_cast<unsigned>(limit));
            // A refused definition still leaves the text, but its name stays unreplaced below.
            occurrences = 0;
            resultLength = kept;
        }

        const char* from = text + end;
        if (occurrences == 0) {
            // Only the definition goes: the text shrinks in place.
            memmovex(text + at, from, tail + 1);
            length = resultLength;
            searchFrom = at;
            continue;
        }
        char* result = static_cast<char*>(mallocx(resultLength + 1, "GUI::New"));
        memcpyx(result, text, at);
        char* out = result + at;
        const char* textEnd = text + length;
        // Must step through matches exactly as the counting loop did, because `result` was sized
        // from that count.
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
        const size_t rest = static_cast<size_t>(text + length - from);
        memcpyx(out, from, rest);
        out[rest] = '\0';
        freex(text);
        *textPointer = result;
        length = resultLength;
        searchFrom = at;
    }
    freex(name);
    freex(value);
}
