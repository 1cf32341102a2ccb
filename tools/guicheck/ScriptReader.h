#pragma once
// Reads an expanded script token by token with the library's own tokenizer, following the
// blocks as the library's readers do (see Grammar), and reports what those readers skip
// without a word: unknown words, blocks the text ends inside, values that are not what the
// keyword needs, input names no input has. Names declared and used are collected into
// ScriptFacts for the checks that follow.
#include <string>

#include "Diagnostics.h"
#include "GUI/Script/GUIParser.h"
#include "Grammar.h"
#include "ScriptExpansion.h"
#include "ScriptFacts.h"

class ScriptReader {
public:
    ScriptReader(const ScriptExpansion& script, Diagnostics& diagnostics);

    ScriptFacts read();

private:
    struct Token {
        std::string text;
        Place place;
        bool valid = false;
        explicit operator bool() const { return valid; }
    };
    // What a block's reader keeps about the block while it is read.
    struct BlockState {
        Grammar::BlockId id;
        Token opener;
        std::string name;
        int dependencies = 0;
        int states = 0;
        bool dependsValue = false;
        std::vector<std::string> pendingInputs;
    };

    Token next();
    Token nextPlain();
    // The token the parser just read (null: none), with its place.
    Token tokenRead(const char* read) const;
    Place placeAt(size_t offset) const;

    void readBlock(BlockState& state);
    // Returns the last token the keyword read, which the library tests against the keywords
    // that follow (a value spelled like a later keyword is taken as that keyword too).
    std::string readKeyword(BlockState& state, const Grammar::Keyword& keyword, const Token& token);
    std::string readValue(BlockState& state, const Grammar::Keyword& keyword, const Token& value);
    void readInputWord(BlockState& state, const Token& token);
    void readCall(const Token& opener);
    void readCallFrom(GUIParser& parser, const Token& opener, bool needsEnd, size_t base);
    void readUserAction(const Token& opener);
    void reportUnknown(const BlockState& state, const Token& token);
    void closeBlock(BlockState& state);

    const ScriptExpansion& script;
    Diagnostics& diagnostics;
    GUIParser parser;
    std::string text;  // the parser reads this copy
    std::vector<BlockState*> open;  // the blocks being read, outermost first
    ScriptFacts facts;
    int screenCount = 0;  // screens read so far
};
