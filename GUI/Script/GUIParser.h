#pragma once
// The GUI script tokenizer. One token per call from a NUL-terminated text in memory: comments
// from `#` to the line end, double quotes that join text (separators inside belong to the
// token), and a stack of text filters applied to every token before it is returned. The
// filters are the parameter mechanism of action calls: a running call pushes a level that maps
// "$param0", "$param1", ... to its arguments.
//
// Tokens are built in one buffer shared by every parser of the library: the returned text is
// valid only until the next call on any parser, so callers copy what they keep at once.
// Reading allocates nothing; the filter stack is one block allocated by initialize().
#include <cstdint>

// One filter: every occurrence of `name` in a token is replaced by `value`.
struct ParserFilter {
    char name[256];
    char value[256];
};

struct ParserFilterLevel {
    int32_t count;
    ParserFilter filters[11];
};

// One allocation per parser: the index of the top level and ten levels (0 is the base level,
// which never receives filters from action calls).
struct ParserFilterStack {
    int32_t level;
    ParserFilterLevel levels[10];
};

static_assert(sizeof(ParserFilterStack) == 56364, "the filter stack block is 56 364 bytes");

class GUIParser {
public:
    static constexpr int mTOKEN_BUFFER_SIZE = 10240;  // a longer token is cut at 10 239 characters
    static constexpr int mFILTER_WORK_SIZE = 200;     // a token that substitution makes longer is cut at 199
    static constexpr int mFILTER_TEXT_SIZE = 256;     // filter names and values are cut at 255
    static constexpr int mFILTERS_PER_LEVEL = 11;     // further filters of a level are refused
    static constexpr int mMAX_FILTER_LEVEL = 9;       // levels above the base; a deeper push is refused

    GUIParser();
    ~GUIParser();
    // Two parsers sharing one filter stack block would free it twice; a parser is not copied.
    GUIParser(const GUIParser&) = delete;
    GUIParser& operator=(const GUIParser&) = delete;

    // Allocates the filter stack block with every level empty.
    void initialize();

    // Makes `text` the text to read from its first character; `size` is not used (callers pass
    // -1). A text that begins with "COMPRESSED" is refused and the previous text stays current.
    // The filter stack survives the switch.
    void setParseData(char* text, int size);

    // The next token with the default separators (space, tab, LF, CR), or null at the end of
    // the text (and before any text was given).
    const char* getNextToken();
    // `separators` null means the default set. `plain` reading skips leading separators and
    // takes everything up to the next separator: no quotes, no comments.
    const char* getNextToken(const char* separators, bool plain);

    // Four tokens read as script numbers (finite, within the script number limit), for
    // rectangles and colours; missing ones read as 0.
    void readNextFourNumbers(float* a, float* b, float* c, float* d);

    // Opens a new empty top level. False (and nothing changes) when nine levels above the base
    // are already open or the parser is not initialized: the caller then must not pop.
    bool pushFilterStack();
    // Forgets the top level's filters and returns to the level below; nothing at the base.
    void popFilterStack();
    // Adds a filter to the top level (name and value cut at 255 characters). False when the
    // level already holds 11 filters: that placeholder then reads as itself.
    bool defineFilter(const char* name, const char* value);

    bool isInitialized() const { return initialized != 0; }
    // The text being read and the index of the next character to look at.
    const char* getParseData() const { return data; }
    uint32_t getPosition() const { return position; }
    int getFilterLevel() const;

private:
    void applyFilters(char* token);
    void replaceString(char* token, const char* name, const char* value);

    uint32_t initialized;
    ParserFilterStack* filterStack;
    char* data;
    uint32_t position;
    uint32_t compressed;

    static char tokenBuffer[mTOKEN_BUFFER_SIZE];
};
