/*
 * Describes the script language as tables: for each block, the words that may stand in it and the
 * shape of what follows each. The tables are built on the first call of block(), and find() looks
 * a word up in one of them. A keyword of BLOCK shape carries the id of the block that opens there,
 * so a reader follows nesting by passing that id back to block() or find(). Lists of action names
 * and the flag bits are kept beside the tables.
 */
#include "Grammar.h"

#include <sstream>

namespace Grammar {
namespace {

// A word followed by a fixed number of values that share one role. Without a role they are
// numbers, so only names, text and other non-numbers need to give one.
Keyword values(const char* word, int count, Role role = NUMBER) {
    return Keyword{word, VALUES, count, role, NO_BLOCK, "", false};
}
// Numbers followed by a closing word that is read and not used.
Keyword closedValues(const char* word, int count) { return Keyword{word, VALUES, count, NUMBER, NO_BLOCK, "", true}; }
// One value that must be among the words in `choices`, parted by '|' with no spaces, the form
// isChoice() splits.
Keyword choice(const char* word, const char* choices) { return Keyword{word, VALUES, 1, CHOICE, NO_BLOCK, choices, false}; }
// The word has no values of its own; `id` names the block whose keywords hold inside it.
Keyword sub(const char* word, BlockId id) { return Keyword{word, BLOCK, 0, ANY_TEXT, id, "", false}; }
// For words whose shape alone says what follows, so there is neither a count nor a block to give.
Keyword shaped(const char* word, Shape shape) { return Keyword{word, shape, 0, ANY_TEXT, NO_BLOCK, "", false}; }

std::vector<Block> makeBlocks() {
    // Sized first, so that each block can be assigned by its id in whatever order. A new id needs
    // an assignment below, or its entry stays a default Block.
    std::vector<Block> b(BLOCK_COUNT);
    b[TOP_LEVEL] = Block{"(top level)", false,
                         {sub("GUI_DEFAULTS", DEFAULTS), sub("GUI_FLAGS", FLAGS), shaped("ON_CLOSE", HOOK),
                          sub("GUI_CURSOR", CURSOR), sub("GUI_SCREEN", SCREEN), shaped("GUI_ACTION", USER_ACTION),
                          sub("GUI_VARIABLE_INTEGER", VARIABLE_INTEGER), sub("GUI_VARIABLE_FLOAT", VARIABLE_FLOAT),
                          sub("GUI_VARIABLE_STRING", VARIABLE_STRING), sub("GUI_VARIABLE_TEXTURE", VARIABLE_TEXTURE),
                          sub("GUI_VARIABLE_MOVIE", VARIABLE_MOVIE)}};
    // MATERIAL and FONT are read and not used.
    b[DEFAULTS] = Block{"GUI_DEFAULTS", false, {values("MATERIAL", 1, IGNORED), values("FONT", 1, IGNORED)}};
    // These words are the ones flagBit() knows. Keep the two in step: a word added only here would
    // get no bit.
    b[FLAGS] = Block{"GUI_FLAGS",
                     false,
                     {shaped("USE_CURSOR", WORD), shaped("USE_INPUT", WORD), shaped("BLOCK_INPUT", WORD),
                      shaped("BLOCK_FRAME", WORD), shaped("PAUSE", WORD), shaped("UNIQUE", WORD),
                      shaped("DYNAMIC", WORD)}};
    b[CURSOR] = Block{"GUI_CURSOR", true,
                      {sub("MATERIAL_INFO", MATERIAL_INFO), values("HOTSPOT", 2), values("SIZE", 2)}};
    // The only block in which GUI_GENERIC may stand, so generics always belong to a screen.
    b[SCREEN] = Block{"GUI_SCREEN",
                      false,
                      {values("NAME", 1, SCREEN_NAME), values("FADE_IN_TIME", 1), values("FADE_OUT_TIME", 1),
                       sub("MATERIAL_INFO", MATERIAL_INFO), sub("GUI_GENERIC", GENERIC)}};
    // NAME has a different role from block to block: it defines a generic here, a screen in
    // GUI_SCREEN and a variable in the variable blocks, while in GUI_DEPENDENCY it refers to a
    // variable. A word can therefore only be judged together with its block.
    b[GENERIC] = Block{"GUI_GENERIC",
                       false,
                       {values("NAME", 1, GENERIC_NAME), values("Z_PLANE", 1), sub("GUI_CAPTION", CAPTION),
                        sub("GUI_FRAME", FRAME), sub("GUI_CAPTION_DRAWER", CAPTION_DRAWER),
                        sub("GUI_TEXT_WINDOW", TEXT_WINDOW), values("COLOR_MODULATE", 4),
                        shaped("WHILE_FOCUS", HOOK), shaped("GET_FOCUS", HOOK), shaped("LOSE_FOCUS", HOOK),
                        shaped("ON_RENDER", HOOK), shaped("GET_HOT", HOOK), shaped("LOSE_HOT", HOOK),
                        values("SCREEN_RECT", 4), values("SCREEN_RECT_LTWH", 4), sub("MATERIAL_INFO", MATERIAL_INFO),
                        sub("GUI_DEPENDENCY", DEPENDENCY), sub("GUI_INPUT", INPUT)}};
    // TEXTURE may also name a variable here, unlike in GUI_FRAME, where its role is plain TEXTURE.
    b[MATERIAL_INFO] = Block{"MATERIAL_INFO",
                             true,
                             {values("TEXTURE", 1, TEXTURE_OR_VARIABLE), values("MATERIAL", 1, MATERIAL),
                              values("ROTATION", 1), values("TEXTURE_RECT", 4), values("TEXTURE_RECT_LTWH", 4),
                              values("COLOR", 4)}};
    b[CAPTION] = Block{"GUI_CAPTION", false, {values("TEXT", 1, ANY_TEXT), shaped("PARAMS", NAME_LIST)}};
    // WRAP takes a number here but TRUE or FALSE in the numeric variables, and COLORS takes 8
    // numbers where COLOR in a text window takes 4.
    b[CAPTION_DRAWER] = Block{"GUI_CAPTION_DRAWER",
                              false,
                              {values("FONT", 1, FONT), values("MATERIAL", 1, MATERIAL), values("SCALE", 2),
                               values("COLORS", 8), values("WRAP", 1), values("TRUNCATE", 1),
                               choice("DROPSHADOW", "YES|NO"), choice("JUSTIFY", "LEFT|CENTER|RIGHT"),
                               choice("VERTICAL", "TOP|CENTER|BOTTOM")}};
    b[TEXT_WINDOW] = Block{"GUI_TEXT_WINDOW",
                           false,
                           {values("FONT", 1, FONT), values("MATERIAL", 1, MATERIAL), values("SCALE", 2),
                            values("COLOR", 4), sub("MATERIAL_INFO", MATERIAL_INFO),
                            shaped("DATA_SOURCE", CALL_LIST)}};
    // The nine pieces' rectangles and colours end with a word that is read and not used.
    b[FRAME] = Block{"GUI_FRAME",
                     false,
                     {values("SCREEN_RECT", 4), values("SCREEN_RECT_LTWH", 4), closedValues("TEXTURE_RECT", 36),
                      closedValues("TEXTURE_RECT_LTWH", 36), closedValues("COLORS", 36), values("MATERIAL", 1, MATERIAL),
                      values("TEXTURE", 1, TEXTURE), values("BLOCKSIZE", 2)}};
    // The only block that can hold GUI_ELEMENT_STATE.
    b[DEPENDENCY] = Block{"GUI_DEPENDENCY",
                          false,
                          {values("NAME", 1, VARIABLE), choice("STATE_SELECTION_LINEAR", "TRUE|FALSE"),
                           sub("GUI_ELEMENT_STATE", ELEMENT_STATE)}};
    // Nearly the words of GUI_GENERIC, with DEPENDS_VALUE added and NAME, GET_HOT, LOSE_HOT and
    // GUI_DEPENDENCY left out. Without the last, states cannot nest. A word added to generics that
    // a state should also change has to be added here too.
    b[ELEMENT_STATE] = Block{"GUI_ELEMENT_STATE",
                             false,
                             {values("DEPENDS_VALUE", 1), values("Z_PLANE", 1), values("SCREEN_RECT_LTWH", 4),
                              values("SCREEN_RECT", 4), sub("GUI_FRAME", FRAME), sub("MATERIAL_INFO", MATERIAL_INFO),
                              values("COLOR_MODULATE", 4), sub("GUI_CAPTION", CAPTION),
                              sub("GUI_CAPTION_DRAWER", CAPTION_DRAWER), sub("GUI_TEXT_WINDOW", TEXT_WINDOW),
                              sub("GUI_INPUT", INPUT), shaped("WHILE_FOCUS", HOOK), shaped("GET_FOCUS", HOOK),
                              shaped("LOSE_FOCUS", HOOK), shaped("ON_RENDER", HOOK)}};
    // GUI_COMMAND is the one word here with a call after it; the others are plain words.
    b[INPUT] = Block{"GUI_INPUT",
                     true,
                     {shaped("ANY", WORD), shaped("GUI_COMMAND", CALL), shaped("UP", WORD), shaped("DOWN", WORD),
                      shaped("LEFT", WORD), shaped("RIGHT", WORD), shaped("CANCEL", WORD), shaped("ACCEPT", WORD),
                      shaped("CLICK", WORD), shaped("RCLICK", WORD), shaped("MWUP", WORD), shaped("MWDOWN", WORD),
                      shaped("PAGEUP", WORD), shaped("PAGEDOWN", WORD)}};
    b[VARIABLE_STRING] = Block{"GUI_VARIABLE_STRING", false,
                               {values("VALUE", 1, ANY_TEXT), values("NAME", 1, VARIABLE_NAME)}};
    // Shared by the integer and float blocks, so a change reaches both. Their values have the same
    // NUMBER role, which means the table does not tell whole numbers from fractions.
    const std::vector<Keyword> numeric = {
        values("INITIAL_VALUE", 1), values("MAX_VALUE", 1), values("MIN_VALUE", 1),
        choice("WRAP", "TRUE|FALSE"), values("LERP_TIME", 1), choice("LOOP", "TRUE|FALSE"),
        choice("RUNNING", "TRUE|FALSE"), values("NAME", 1, VARIABLE_NAME)};
    b[VARIABLE_FLOAT] = Block{"GUI_VARIABLE_FLOAT", false, numeric};
    b[VARIABLE_INTEGER] = Block{"GUI_VARIABLE_INTEGER", false, numeric};
    b[VARIABLE_TEXTURE] = Block{"GUI_VARIABLE_TEXTURE", true,
                                {values("TEXTURE", 1, TEXTURE), values("NAME", 1, VARIABLE_NAME)}};
    // The word is TEXTURE as in the texture variable, but its role is MOVIE, so the name is looked
    // at as a movie and not as an image.
    b[VARIABLE_MOVIE] = Block{"GUI_VARIABLE_MOVIE",
                              true,
                              {values("TEXTURE", 1, MOVIE), choice("LOOPING", "TRUE|FALSE"),
                               choice("AUDIO", "TRUE|FALSE"), choice("EXCLUSIVE", "TRUE|FALSE"),
                               values("NAME", 1, VARIABLE_NAME)}};
    return b;
}

}  // namespace

// Built once, on first use, and kept until the program ends, so references and the pointers from
// find() stay valid. `id` is used directly as the index and must be one that has an entry; check
// that a keyword's shape is BLOCK before passing on its block id.
const Block& block(BlockId id) {
    static const std::vector<Block> blocks = makeBlocks();
    return blocks[id];
}

// Compares exactly, upper and lower case included. Null means the word may not stand in this
// block, even if another block knows it.
const Keyword* find(BlockId id, const std::string& word) {
    for (const Keyword& keyword : block(id).keywords)
        if (word == keyword.word) return &keyword;
    return nullptr;
}

// Compares whole parts: with "LEFT|CENTER|RIGHT", LEFT is accepted, but LEF, left and LEFT|CENTER
// are not.
bool isChoice(const char* choices, const std::string& word) {
    std::istringstream list(choices);
    std::string item;
    while (std::getline(list, item, '|'))
        if (item == word) return true;
    return false;
}

// Kept apart from dialogActions() so that a caller can treat the two groups differently; a name
// belongs in just one of them.
const std::vector<std::string>& builtInActions() {
    static const std::vector<std::string> names = {
        "GUI_ACTION_PLAY_SOUND",    "GUI_ACTION_SET_FOCUS",     "GUI_ACTION_EXIT",
        "GUI_ACTION_REFRESH",       "GUI_ACTION_SET_VARIABLE",  "GUI_ACTION_SET_VARIABLE_VARIABLE",
        "GUI_ACTION_ADD_VARIABLE",  "GUI_ACTION_VCR_VARIABLE",  "GUI_ACTION_PRINTF",
        "GUI_ACTION_COPY_ATTRIBUTE", "GUI_ACTION_SET_FRONT_END", "GUI_ACTION_SET_VOLUME",
        "GUI_ACTION_SCROLL_TEXT_WINDOW", "GUI_ACTION_MOVIE_VARIABLE", "GUI_ACTION_EXECUTE",
        "GUI_ACTION_SLIDER_HELPER"};
    return names;
}

const std::vector<std::string>& dialogActions() {
    static const std::vector<std::string> names = {"GUI_ACTION_DIALOG", "GUI_ACTION_TEXT_ENTRY_HELPER",
                                                   "GUI_ACTION_MARLIN_SOUND"};
    return names;
}

// Each word has a single bit of its own, so a caller can combine them with OR: USE_CURSOR and
// PAUSE give 0x21. Bit 0x04 has no word. Zero is returned for an unknown word and is never a
// flag's value.
unsigned flagBit(const std::string& word) {
    static const struct {
        const char* word;
        unsigned bit;
    } kFlags[] = {{"USE_CURSOR", 0x01}, {"USE_INPUT", 0x02}, {"BLOCK_INPUT", 0x08}, {"BLOCK_FRAME", 0x10},
                  {"PAUSE", 0x20},      {"UNIQUE", 0x40},    {"DYNAMIC", 0x80}};
    for (const auto& flag : kFlags)
        if (word == flag.word) return flag.bit;
    return 0;
}

}  // namespace Grammar
