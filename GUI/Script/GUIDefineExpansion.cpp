// The !define expansion in one pass over the text, in time that grows with the text and what
// the macros insert, not with definitions times text.
//
// Each definition rewrites only the text below it, and a macro name (without separators) only
// ever matches a whole word: a run of characters between separators. Insertions never join
// words. So the text below the n-th definition is each word of the original text rewritten by
// definitions 1..n in turn: a word takes the value of the first definition of its name, and
// each word of that value is rewritten by the definitions after that one. The pass reads the
// text as a stream of such rewritten words, copies it out, and meets each later definition in
// that stream, where the whole text would have held it.
//
// The size guard needs, at each definition, how often its name occurs in the whole rewritten
// text below it; a count per word of the text still ahead (`ahead`) keeps that number.
//
// A name holding a separator (a quoted name with a space, say) can match across words; from
// such a definition on, the work goes to expandDefinitionsInTurn on the text as it stands.
#include <cstdint>

#include "GUI/Library/Services.h"
#include "GUI/Script/GUIDefineInTurn.h"
#include "GUI/Script/GUIParser.h"
#include "GUI/Script/GUIScriptExpander.h"
#include "GUI/Script/GUIScriptText.h"
#include "Platform/Memory.h"
#include "Platform/Strings.h"

using GUIScriptText::findDefine;
using GUIScriptText::isDefineSeparator;
using GUIScriptText::isLineEnd;

namespace {

// A growing base-library character buffer.
struct CharBuffer {
    char* data = nullptr;
    size_t size = 0;
    size_t capacity = 0;

    ~CharBuffer() { freex(data); }
    void reserve(size_t wanted) {
        if (wanted <= capacity) return;
        size_t grown = capacity ? capacity * 2 : 256;
        if (grown < wanted) grown = wanted;
        data = static_cast<char*>(reallocx(data, grown));
        capacity = grown;
    }
    void push(char c) {
        reserve(size + 1);
        data[size++] = c;
    }
    void append(const char* bytes, size_t count) {
        if (count == 0) return;
        reserve(size + count);
        memcpyx(data + size, bytes, count);
        size += count;
    }
    // Hands the bytes over, NUL-terminated.
    char* release() {
        reserve(size + 1);
        data[size] = '\0';
        char* result = data;
        data = nullptr;
        size = capacity = 0;
        return result;
    }
};

uint32_t hashWord(const char* word, size_t length) {
    uint32_t hash = 2166136261u;
    for (size_t i = 0; i < length; ++i) hash = (hash ^ static_cast<unsigned char>(word[i])) * 16777619u;
    return hash;
}

// Every distinct word met: how often it occurs in the rewritten text still ahead, and the
// first definition of that name that replaces words. Keys point into the original text or
// into definition values, both kept until the end.
struct WordTable {
    struct Entry {
        const char* word;
        size_t length;
        size_t ahead;
        int firstDefinition;
        int lastDefinition;
    };
    Entry* slots = nullptr;
    size_t capacity = 0;
    size_t used = 0;

    ~WordTable() { freex(slots); }

    Entry* find(const char* word, size_t length) const {
        if (capacity == 0) return nullptr;
        for (size_t slot = hashWord(word, length) & (capacity - 1); slots[slot].word; slot = (slot + 1) & (capacity - 1)) {
            Entry& entry = slots[slot];
            if (entry.length == length && memcmpx(entry.word, word, length) == 0) return &entry;
        }
        return nullptr;
    }
    Entry* findOrAdd(const char* word, size_t length) {
        if (Entry* entry = find(word, length)) return entry;
        if ((used + 1) * 2 > capacity) grow();
        size_t slot = hashWord(word, length) & (capacity - 1);
        while (slots[slot].word) slot = (slot + 1) & (capacity - 1);
        slots[slot] = Entry{word, length, 0, -1, -1};
        ++used;
        return &slots[slot];
    }
    void grow() {
        Entry* old = slots;
        const size_t oldCapacity = capacity;
        capacity = capacity ? capacity * 2 : 1024;
        slots = static_cast<Entry*>(mallocx(sizeof(Entry) * capacity, "GUI::New"));
        for (size_t i = 0; i < capacity; ++i) slots[i].word = nullptr;
        for (size_t i = 0; i < oldCapacity; ++i) {
            if (!old[i].word) continue;
            size_t slot = hashWord(old[i].word, old[i].length) & (capacity - 1);
            while (slots[slot].word) slot = (slot + 1) & (capacity - 1);
            slots[slot] = old[i];
        }
        freex(old);
    }
};

// A definition that replaces words: its value, and the next definition of the same name.
struct Definition {
    char* value;
    size_t valueLength;
    int nextOfName;
};

// Calls `visit(start, length)` for each word of [text, text + length) and `separator(c)` for
// each separator between.
template <typename Word, typename Separator>
void forEachWord(const char* text, size_t length, Word visit, Separator separator) {
    size_t i = 0;
    while (i < length) {
        if (isDefineSeparator(text[i])) {
            separator(text[i]);
            ++i;
            continue;
        }
        size_t end = i;
        while (end < length && !isDefineSeparator(text[end])) ++end;
        visit(text + i, end - i);
        i = end;
    }
}

class DefineStream {
public:
    DefineStream(const char* text, size_t length) : source(text), sourceLength(length), textLength(length) {
        name = static_cast<char*>(mallocx(GUIScriptExpander::mDEFINE_TEXT_SIZE, "GUI::New"));
        value = static_cast<char*>(mallocx(GUIScriptExpander::mDEFINE_TEXT_SIZE, "GUI::New"));
        parser.initialize();
    }
    ~DefineStream() {
        for (int i = 0; i < definitionCount; ++i) freex(definitions[i].value);
        freex(definitions);
        freex(stack);
        freex(name);
        freex(value);
    }
    DefineStream(const DefineStream&) = delete;
    DefineStream& operator=(const DefineStream&) = delete;

    // The expanded text (a new block); `at` is where the text's first definition starts.
    char* run(size_t at) {
        output.append(source, at);
        sourcePosition = at;
        forEachWord(
            source + at, sourceLength - at, [this](const char* word, size_t length) { ++words.findOrAdd(word, length)->ahead; },
            [](char) {});
        bool first = true;
        do {
            if (!readDefinitionAhead()) return handOver(first);
            first = false;
        } while (copyUpToNextDefinition());
        return output.release();
    }

private:
    // The character `offset` places ahead in the rewritten stream; NUL at its end.
    char peek(size_t offset) {
        while (pending.size - pendingRead <= offset) {
            if (!pullSource()) return '\0';
        }
        return pending.data[pendingRead + offset];
    }

    // Moves the next separator, or the next word rewritten by the definitions so far, from the
    // original text into `pending`.
    bool pullSource() {
        if (sourcePosition >= sourceLength) return false;
        if (pendingRead > 0 && pendingRead == pending.size) pending.size = pendingRead = 0;
        const char c = source[sourcePosition];
        if (isDefineSeparator(c)) {
            pending.push(c);
            ++sourcePosition;
            return true;
        }
        size_t end = sourcePosition;
        while (end < sourceLength && !isDefineSeparator(source[end])) ++end;
        appendRewritten(pending, source + sourcePosition, end - sourcePosition);
        sourcePosition = end;
        return true;
    }

    // The first definition of `word` after definition `after` (-1: any), or -1.
    int definitionAfter(const char* word, size_t length, int after) const {
        const WordTable::Entry* entry = words.find(word, length);
        int index = entry ? entry->firstDefinition : -1;
        while (index >= 0 && index <= after) index = definitions[index].nextOfName;
        return index;
    }

    // `word` as the definitions so far rewrite it, without recursion: a chain of macros may be
    // as long as the list of definitions.
    void appendRewritten(CharBuffer& into, const char* word, size_t length) {
        const int firstIndex = definitionAfter(word, length, -1);
        if (firstIndex < 0) {
            into.append(word, length);
            return;
        }
        size_t depth = 0;
        pushFrame(depth, firstIndex);
        while (depth > 0) {
            Frame& frame = stack[depth - 1];
            const Definition& definition = definitions[frame.definition];
            if (frame.position >= definition.valueLength) {
                --depth;
                continue;
            }
            const char* text = definition.value;
            const char c = text[frame.position];
            if (isDefineSeparator(c)) {
                into.push(c);
                ++frame.position;
                continue;
            }
            size_t end = frame.position;
            while (end < definition.valueLength && !isDefineSeparator(text[end])) ++end;
            const char* inner = text + frame.position;
            const size_t innerLength = end - frame.position;
            const int owner = frame.definition;
            frame.position = end;
            const int next = definitionAfter(inner, innerLength, owner);
            if (next < 0) {
                into.append(inner, innerLength);
            } else {
                pushFrame(depth, next);
            }
        }
    }

    struct Frame {
        int definition;
        size_t position;
    };
    void pushFrame(size_t& depth, int definition) {
        if (depth == stackCapacity) {
            stackCapacity = stackCapacity ? stackCapacity * 2 : 64;
            stack = static_cast<Frame*>(reallocx(stack, sizeof(Frame) * stackCapacity));
        }
        stack[depth++] = Frame{definition, 0};
    }

    // One word fewer ahead.
    void passWord(const char* word, size_t length) {
        if (WordTable::Entry* entry = words.find(word, length)) {
            if (entry->ahead > 0) --entry->ahead;
        }
    }

    // Copies the rewritten stream to the output up to the next "!define" word; false at the
    // end of the text. A word that starts here always follows a separator: the space left
    // where the last definition ended, or one of the stream's own.
    bool copyUpToNextDefinition() {
        for (;;) {
            const char c = peek(0);
            if (c == '\0') return false;
            if (isDefineSeparator(c)) {
                output.push(c);
                ++pendingRead;
                continue;
            }
            size_t length = 1;
            while (peek(length) != '\0' && !isDefineSeparator(peek(length))) ++length;
            const char* word = pending.data + pendingRead;
            if (length == 7 && memcmpx(word, "!define", 7) == 0) return true;
            output.append(word, length);
            passWord(word, length);
            pendingRead += length;
        }
    }

    // Reads the definition that starts at the stream's front: its extent (its own line, and
    // one more for every continuation backslash), name and value; then either the name's
    // words ahead take the value, or the guard refuses it. False, with the stream left as it
    // was, when the name holds a separator.
    bool readDefinitionAhead() {
        extent.size = 0;
        int counter = 2;
        bool toTheEnd = true;
        size_t offset = 0;
        for (;;) {
            const char c = peek(offset);
            if (c == '\0') break;
            if (isLineEnd(c)) {
                if (--counter <= 0) {
                    toTheEnd = false;
                    break;
                }
                extent.push(' ');
            } else if (c == '\\') {
                size_t next = offset + 1;
                while (peek(next) == ' ' || peek(next) == '\t') ++next;
                if (isLineEnd(peek(next))) {
                    extent.push(' ');
                    counter += 2;
                } else {
                    extent.push(c);
                }
            } else {
                extent.push(c);
            }
            ++offset;
        }
        // The extent's copy must not move while the parser reads it.
        extent.push('\0');
        readDefinition(parser, extent.data, name, value, GUIScriptExpander::mDEFINE_TEXT_SIZE);
        const size_t extentLength = extent.size - 1;

        const size_t nameLength = strlenx(name);
        for (size_t i = 0; i < nameLength; ++i) {
            if (isDefineSeparator(name[i])) return false;
        }

        // The definition leaves the text; the line end that ends it stays, as a space.
        forEachWord(
            pending.data + pendingRead, extentLength, [this](const char* word, size_t length) { passWord(word, length); },
            [](char) {});
        pendingRead += extentLength;
        if (!toTheEnd) pending.data[pendingRead] = ' ';
        textLength -= extentLength;

        if (nameLength == 0 || toTheEnd) return true;
        WordTable::Entry* entry = words.find(name, nameLength);
        const size_t occurrences = entry ? entry->ahead : 0;
        if (occurrences == 0) return true;

        const size_t valueLength = strlenx(value);
        const size_t limit = GUIScriptExpander::textSizeLimit();
        size_t resultLength = textLength;
        if (!GUIScriptText::lengthAfterReplacing(textLength, occurrences, nameLength, valueLength, &resultLength) ||
            resultLength > limit) {
            services.consolePrintf("GUI definition: !define [%s] would make the text larger than %u bytes, not expanded\n",
                                   name, static_cast<unsigned>(limit));
            return true;
        }
        textLength = resultLength;
        addDefinition(entry, occurrences, valueLength);
        return true;
    }

    // The definition in `value` now replaces the `occurrences` words ahead named as `entry`.
    void addDefinition(WordTable::Entry* entry, size_t occurrences, size_t valueLength) {
        if (definitionCount == definitionCapacity) {
            definitionCapacity = definitionCapacity ? definitionCapacity * 2 : 64;
            definitions = static_cast<Definition*>(reallocx(definitions, sizeof(Definition) * definitionCapacity));
        }
        const int index = definitionCount++;
        Definition& definition = definitions[index];
        definition.value = static_cast<char*>(mallocx(valueLength + 1, "GUI::New"));
        memcpyx(definition.value, value, valueLength + 1);
        definition.valueLength = valueLength;
        definition.nextOfName = -1;
        // `entry` may move when the table grows below: it is done with first.
        if (entry->lastDefinition >= 0) {
            definitions[entry->lastDefinition].nextOfName = index;
        } else {
            entry->firstDefinition = index;
        }
        entry->lastDefinition = index;
        entry->ahead -= occurrences;
        forEachWord(
            definition.value, valueLength,
            [this, occurrences](const char* word, size_t length) { words.findOrAdd(word, length)->ahead += occurrences; },
            [](char) {});
        // Nothing below the definition is in the stream yet: the walk over its extent looks
        // ahead no further than the line end that ends it, and that line end comes from the
        // original text one character at a time. So every word still to come is rewritten
        // with this definition in place.
    }

    // Hands the rest to the one-at-a-time expansion: the text as it stands, the definition at
    // the stream's front not read yet.
    char* handOver(bool first) {
        const size_t searchFrom = output.size;
        output.append(pending.data + pendingRead, pending.size - pendingRead);
        pendingRead = pending.size;
        while (sourcePosition < sourceLength) {
            const char c = source[sourcePosition];
            if (isDefineSeparator(c)) {
                output.push(c);
                ++sourcePosition;
                continue;
            }
            size_t end = sourcePosition;
            while (end < sourceLength && !isDefineSeparator(source[end])) ++end;
            appendRewritten(output, source + sourcePosition, end - sourcePosition);
            sourcePosition = end;
        }
        char* text = output.release();
        expandDefinitionsInTurn(&text, searchFrom, first);
        return text;
    }

    const char* source;
    size_t sourceLength;
    size_t sourcePosition = 0;
    size_t textLength;  // the whole text as the one-at-a-time expansion would hold it now
    CharBuffer output;
    CharBuffer pending;  // rewritten stream not yet copied out
    size_t pendingRead = 0;
    CharBuffer extent;
    WordTable words;
    Definition* definitions = nullptr;
    int definitionCount = 0;
    int definitionCapacity = 0;
    Frame* stack = nullptr;
    size_t stackCapacity = 0;
    GUIParser parser;
    char* name;
    char* value;
};

}  // namespace

void GUIScriptExpander::defineExpansion(char** textPointer) {
    if (!textPointer || !*textPointer) return;
    char* text = *textPointer;
    const size_t length = strlenx(text);
    const char* first = findDefine(text, length, 0, true);
    if (!first) return;
    DefineStream stream(text, length);
    *textPointer = stream.run(static_cast<size_t>(first - text));
    freex(text);
}
