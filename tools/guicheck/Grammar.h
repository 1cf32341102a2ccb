#pragma once
// What each block of a menu script accepts, as the GUI library reads it: the keywords of
// every block in the order the library tests them, and what each keyword takes after it.
// The tests prove against the real library that it reads every keyword listed here with the
// same number of tokens, so this table cannot drift from the readers unnoticed.
#include <string>
#include <vector>

namespace Grammar {

enum BlockId {
    TOP_LEVEL,
    DEFAULTS,
    FLAGS,
    CURSOR,
    SCREEN,
    GENERIC,
    MATERIAL_INFO,
    CAPTION,
    CAPTION_DRAWER,
    TEXT_WINDOW,
    FRAME,
    DEPENDENCY,
    ELEMENT_STATE,
    INPUT,
    VARIABLE_STRING,
    VARIABLE_FLOAT,
    VARIABLE_INTEGER,
    VARIABLE_TEXTURE,
    VARIABLE_MOVIE,
    BLOCK_COUNT,
    NO_BLOCK = BLOCK_COUNT
};

// What follows a keyword.
enum Shape {
    VALUES,        // `count` tokens
    BLOCK,         // the block `block`, up to its END
    HOOK,          // a word read and not used (GUI_COMMAND), then an action call up to END
    CALL,          // an action call up to END
    NAME_LIST,     // variable names up to END (PARAMS)
    CALL_LIST,     // action calls, each after a word read and not used, up to END (DATA_SOURCE)
    USER_ACTION,   // a word read and not used, the name, then lines up to a line starting with END
    WORD,          // nothing: the word alone does something (GUI_FLAGS words, input names, ANY)
};

// What a value stands for, so that the checker can follow names to what they name.
enum Role {
    ANY_TEXT,
    NUMBER,
    GENERIC_NAME,       // declares a generic
    SCREEN_NAME,        // declares a screen
    VARIABLE_NAME,      // declares a variable
    VARIABLE,           // names a variable
    FONT,               // "<name>.png" and "<name>.dat"
    TEXTURE,            // a texture file
    TEXTURE_OR_VARIABLE,  // a texture file, or @ and a texture or movie variable
    MATERIAL,           // a material ("materials/<name>.mat")
    MOVIE,              // a movie file (".avi" added when the name has no dot)
    CHOICE,             // one of `choices`
    IGNORED,            // read and not used
};

struct Keyword {
    const char* word;
    Shape shape;
    int count;            // VALUES: how many tokens
    Role role;            // VALUES: what each value is
    BlockId block;        // BLOCK: which block
    const char* choices;  // CHOICE: the words that mean something, separated by '|'
    bool closingWord;     // VALUES: one more word follows, read and not used
};

struct Block {
    const char* name;  // the word that opens it
    // Keyword tests are exclusive (else-if): a keyword's value is not tested again.
    bool exclusive;
    std::vector<Keyword> keywords;
};

const Block& block(BlockId id);
// The keyword `word` of the block, or null.
const Keyword* find(BlockId id, const std::string& word);
// True when `word` is one of `choices` ("A|B|C").
bool isChoice(const char* choices, const std::string& word);

// The actions every GUI has from the start, in table order.
const std::vector<std::string>& builtInActions();
// The actions the dialog layer gives every dialog it opens.
const std::vector<std::string>& dialogActions();
// The GUI_FLAGS words and their bits.
unsigned flagBit(const std::string& word);

}  // namespace Grammar
