#include "GUI/Script/GUIParser.h"

#include "Platform/Memory.h"
#include "Platform/Strings.h"
#include "GUI/Script/GUIScriptNumber.h"

char GUIParser::tokenBuffer[GUIParser::mTOKEN_BUFFER_SIZE];

namespace {

// Membership table of a separator set, so that each character costs one lookup.
struct SeparatorSet {
    bool is[256];
};

constexpr SeparatorSet makeDefaultSeparators() {
    SeparatorSet set{};
    set.is[static_cast<unsigned char>(' ')] = true;
    set.is[static_cast<unsigned char>('\t')] = true;
    set.is[static_cast<unsigned char>('\n')] = true;
    set.is[static_cast<unsigned char>('\r')] = true;
    return set;
}

constexpr SeparatorSet kDefaultSeparators = makeDefaultSeparators();

// A replacement that keeps finding its own result is stopped here (with empty values every
// replacement shortens the token, so a genuine token never needs more).
constexpr int kMaxReplacementsPerFilter = GUIParser::mTOKEN_BUFFER_SIZE;

}  // namespace

GUIParser::GUIParser() : initialized(0), filterStack(nullptr), data(nullptr), position(0), compressed(0) {}

GUIParser::~GUIParser() {
    freex(filterStack);
    filterStack = nullptr;
    initialized = 0;
    data = nullptr;
    position = 0;
}

void GUIParser::initialize() {
    if (!filterStack) {
        filterStack = static_cast<ParserFilterStack*>(mallocx(sizeof(ParserFilterStack), "GUI::New"));
    }
    filterStack->level = 0;
    for (ParserFilterLevel& level : filterStack->levels) {
        level.count = 0;
        for (ParserFilter& filter : level.filters) {
            filter.name[0] = '\0';
            filter.value[0] = '\0';
        }
    }
    initialized = 1;
    data = nullptr;
    position = 0;
    compressed = 0;
}

void GUIParser::setParseData(char* text, int /*size*/) {
    // Compressed definitions are not supported: such a text is refused and reading goes on
    // where it was.
    if (text && strncmpx(text, "COMPRESSED", 10) == 0) return;
    data = text;
    position = 0;
    compressed = 0;
}

const char* GUIParser::getNextToken() { return getNextToken(nullptr, false); }

const char* GUIParser::getNextToken(const char* separators, bool plain) {
    if (!data) return nullptr;

    SeparatorSet custom;
    const bool* isSeparator = kDefaultSeparators.is;
    if (separators) {
        memsetx(custom.is, 0, sizeof(custom.is));
        for (const char* s = separators; *s; ++s) custom.is[static_cast<unsigned char>(*s)] = true;
        isSeparator = custom.is;
    }

    const unsigned char* text = reinterpret_cast<const unsigned char*>(data);
    uint32_t pos = position;
    // Characters past the buffer are dropped; the token is still read to its end.
    const int limit = mTOKEN_BUFFER_SIZE - 1;
    int stored = 0;
    bool haveChars = false;

    if (plain) {
        while (text[pos] && isSeparator[text[pos]]) ++pos;
        while (text[pos] && !isSeparator[text[pos]]) {
            if (stored < limit) tokenBuffer[stored++] = static_cast<char>(text[pos]);
            haveChars = true;
            ++pos;
        }
    } else {
        bool inQuote = false;
        bool inComment = false;
        for (;;) {
            const unsigned char c = text[pos];
            if (c == '\0') break;  // stays on the NUL: every later call returns null
            if (c == '#') {
                if (haveChars) break;  // the next call starts the comment here
                inComment = true;
            } else if (c == '"') {
                // Flips before the comment test, so a quote inside a comment counts too.
                inQuote = !inQuote;
            } else if (inComment) {
                if (isSeparator[c] && (c == '\r' || c == '\n')) inComment = false;
            } else if (!isSeparator[c] || inQuote) {
                if (stored < limit) tokenBuffer[stored++] = static_cast<char>(c);
                haveChars = true;
            } else if (haveChars) {
                break;  // stays on the separator
            }
            ++pos;
        }
    }

    position = pos;
    tokenBuffer[stored] = '\0';
    if (!haveChars) return nullptr;
    applyFilters(tokenBuffer);
    return tokenBuffer;
}

void GUIParser::readNextFourNumbers(float* a, float* b, float* c, float* d) {
    float* targets[4] = {a, b, c, d};
    for (float* target : targets) {
        const char* token = getNextToken();
        const float value = token ? scriptNumber(token) : 0.0f;
        if (target) *target = value;
    }
}

bool GUIParser::pushFilterStack() {
    if (!filterStack || filterStack->level >= mMAX_FILTER_LEVEL) return false;
    ++filterStack->level;
    filterStack->levels[filterStack->level].count = 0;
    return true;
}

void GUIParser::popFilterStack() {
    if (!filterStack || filterStack->level <= 0) return;
    filterStack->levels[filterStack->level].count = 0;
    --filterStack->level;
}

bool GUIParser::defineFilter(const char* name, const char* value) {
    if (!filterStack || !name || !value) return false;
    ParserFilterLevel& level = filterStack->levels[filterStack->level];
    if (level.count >= mFILTERS_PER_LEVEL) return false;
    ParserFilter& filter = level.filters[level.count];
    safe_strncpy(filter.name, name, sizeof(filter.name));
    safe_strncpy(filter.value, value, sizeof(filter.value));
    ++level.count;
    return true;
}

int GUIParser::getFilterLevel() const { return filterStack ? filterStack->level : 0; }

// Only the top level applies, its filters in the order they were defined.
void GUIParser::applyFilters(char* token) {
    if (!filterStack) return;
    const ParserFilterLevel& level = filterStack->levels[filterStack->level];
    for (int i = 0; i < level.count; ++i) {
        replaceString(token, level.filters[i].name, level.filters[i].value);
    }
}

// Replaces every occurrence of `name`, searching again from the start of the token after each
// replacement. A value that contains its own name would match forever that way; the search
// then goes on after the inserted value instead.
void GUIParser::replaceString(char* token, const char* name, const char* value) {
    const size_t nameLength = strlenx(name);
    if (nameLength == 0) return;
    const size_t valueLength = strlenx(value);
    const bool valueHoldsName = strstrx(value, name) != nullptr;

    char work[mFILTER_WORK_SIZE];
    size_t from = 0;
    for (int round = 0; round < kMaxReplacementsPerFilter; ++round) {
        char* hit = strstrx(token + from, name);
        if (!hit) break;
        const size_t at = static_cast<size_t>(hit - token);

        // before + value + after, cut to what the work buffer holds
        size_t length = 0;
        const size_t room = sizeof(work) - 1;
        auto append = [&](const char* text, size_t count) {
            const size_t take = count < room - length ? count : room - length;
            memcpyx(work + length, text, take);
            length += take;
        };
        append(token, at);
        append(value, valueLength);
        const char* after = hit + nameLength;
        append(after, strlenx(after));
        work[length] = '\0';
        memcpyx(token, work, length + 1);

        from = valueHoldsName ? at + valueLength : 0;
        if (from >= length) break;
    }
}
