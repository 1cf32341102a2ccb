/*
 * Walks the expanded text once, recursing into nested blocks, and turns what it meets into facts
 * and diagnostics. readBlock matches each token against the keyword table of its block,
 * readKeyword consumes what the keyword's shape asks for, and closeBlock makes the checks that
 * need the whole block. The block readers share one parser position, so each must consume its own
 * tokens, its END included, or the enclosing block misreads what follows. A token's place is
 * derived from that position, so it has to be taken before the parser moves on. Facts grow in
 * script order, which the duplicate checks and declaredBefore depend on.
 */
#include "ScriptReader.h"

#include <cctype>
#include <cstring>

using Grammar::BlockId;
using Grammar::Keyword;
using Grammar::Role;

namespace {

// Tests only how the value starts: an optional sign, an optional point, then a digit. "-.5" and
// "12px" pass; "", "-" and "." do not. The cast keeps isdigit defined for characters above 127.
bool looksNumeric(const std::string& value) {
    size_t i = 0;
    if (i < value.size() && (value[i] == '-' || value[i] == '+')) ++i;
    if (i < value.size() && value[i] == '.') ++i;
    return i < value.size() && isdigit(static_cast<unsigned char>(value[i]));
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

const char* const kComparisons[] = {"EQUALS", "NOTEQUALS", "GREATERTHAN", "LESSTHAN", "STRINGSEQUAL"};

bool isComparison(const std::string& word) {
    for (const char* c : kComparisons)
        if (word == c) return true;
    return false;
}

}  // namespace

// The parser is given a pointer into the member `text`, so that string must not be changed or
// reallocated while reading goes on.
ScriptReader::ScriptReader(const ScriptExpansion& expanded, Diagnostics& found)
    : script(expanded), diagnostics(found), text(expanded.text()) {
    parser.initialize();
    parser.setParseData(&text[0], -1);
}

Place ScriptReader::placeAt(size_t offset) const {
    const SourcePlace place = script.placeOf(offset);
    return Place{script.fileOf(place), place.line, script.macroOf(place)};
}

ScriptReader::Token ScriptReader::next() { return tokenRead(parser.getNextToken()); }

// With only line ends as delimiters, blanks stay inside the token; readUserAction takes the rest
// of a line this way.
ScriptReader::Token ScriptReader::nextPlain() { return tokenRead(parser.getNextToken("\r\n", true)); }

// A token's place is that of its last character: the parser stops right after it.
ScriptReader::Token ScriptReader::tokenRead(const char* read) const {
    // A default token tests false, which is how callers notice the end of the text; an empty but
    // valid token still tests true.
    Token token;
    if (!read) return token;
    token.text = read;
    token.valid = true;
    // The position is the offset just past the token, hence the minus one; the test for 0 keeps
    // the unsigned subtraction from wrapping.
    const uint32_t end = parser.getPosition();
    token.place = placeAt(end > 0 ? end - 1 : 0);
    return token;
}

ScriptFacts ScriptReader::read() {
    // The top level has no opening word, so its opener stays invalid and has no place; readBlock
    // must not report against it.
    BlockState top{Grammar::TOP_LEVEL, Token(), "", 0, 0, false, {}};
    readBlock(top);
    if (facts.screens.empty() && facts.generics.empty())
        diagnostics.warning(script.fileOf(script.placeOf(0)), 1, "the script has no GUI_SCREEN: nothing is shown");
    return facts;
}

void ScriptReader::readBlock(BlockState& state) {
    // `open` holds pointers to states on the callers' stacks, so every push here needs the pop
    // below before the function returns.
    open.push_back(&state);
    const Grammar::Block& block = Grammar::block(state.id);
    bool afterUnknown = false;
    for (;;) {
        Token token = next();
        if (!token) {
            // Running out of text is normal at the top level only; each nested block still open
            // gets its own error, innermost first.
            if (state.id != Grammar::TOP_LEVEL)
                diagnostics.error(state.opener.place,
                                  std::string(block.name) + " has no END: the text ends inside it");
            break;
        }
        if (token.text == "END") {
            if (state.id == Grammar::TOP_LEVEL) {
                // One token is enough to tell that something follows; the rest is left unread.
                if (Token after = next())
                    diagnostics.warning(after.place, "text after the definition's END is not read");
            }
            break;
        }
        if (state.id == Grammar::INPUT) {
            readInputWord(state, token);
            continue;
        }
        // `current` is replaced by the last token the keyword read, and the loop goes on comparing
        // it with the keywords further down the table, so table order matters. `token` stays the
        // first word, and a keyword matched later in the same pass is reported at that word's
        // place.
        std::string current = token.text;
        bool matched = false;
        for (const Keyword& keyword : block.keywords) {
            if (current != keyword.word) continue;
            matched = true;
            current = readKeyword(state, keyword, token);
            if (block.exclusive) break;
        }
        if (!matched) {
            // Numbers right after an unknown word are most likely its values.
            const bool valueOfUnknown = afterUnknown && looksNumeric(token.text);
            if (!valueOfUnknown) reportUnknown(state, token);
        }
        // Stays true through a run of numbers, so an unknown FOO followed by 1 2 3 gives one error
        // and not four; the next known word resets it.
        afterUnknown = !matched;
    }
    // The checks on closing run for blocks cut off by the end of the text too, so such a block
    // still declares its name.
    open.pop_back();
    closeBlock(state);
}

void ScriptReader::closeBlock(BlockState& state) {
    const Place& at = state.opener.place;
    switch (state.id) {
        case Grammar::VARIABLE_STRING:
        case Grammar::VARIABLE_FLOAT:
        case Grammar::VARIABLE_INTEGER:
        case Grammar::VARIABLE_TEXTURE:
        case Grammar::VARIABLE_MOVIE:
            if (state.name.empty()) {
                diagnostics.warning(at, std::string(Grammar::block(state.id).name) +
                                                          " has no NAME: nothing can use the variable");
            } else if (const Declared* earlier = facts.variable(state.name)) {
                // A repeated variable is not added, so facts.variables holds each name once and
                // the place given here is the first one's.
                diagnostics.warning(at, "variable " + state.name + " is declared again; the first declaration (" +
                                        earlier->place.file + ":" + std::to_string(earlier->place.line) + ") wins");
            } else {
                // The variable enters the facts when its block closes, not when its NAME is read;
                // until then lookups do not find it.
                facts.variables.push_back(Declared{state.name, Grammar::block(state.id).name, at});
            }
            break;
        case Grammar::GENERIC:
            if (!state.name.empty()) {
                // Across screens a repeated name is common (each page its own "panel"); on one
                // screen the second generic can never be reached by name.
                for (const Declared& g : facts.generics) {
                    // A screen raises screenCount when it closes, so generics inside the first
                    // screen carry group 0, those in the second carry 1, and equal groups mean the
                    // same screen.
                    if (g.name == state.name && g.group == screenCount) {
                        diagnostics.warning(at, "generic " + state.name + " has the name of the one at " + g.place.file +
                                                ":" + std::to_string(g.place.line) + " on the same screen");
                        break;
                    }
                }
                // Unlike a variable, a repeated generic is still added. The search above stops at
                // the first match, so a third one is reported against the first.
                facts.generics.push_back(Declared{state.name, "", at, screenCount});
            }
            if (state.dependencies > 4)
                diagnostics.warning(at, "GUI_GENERIC has " + std::to_string(state.dependencies) +
                                        " GUI_DEPENDENCY blocks; only the first 4 are used");
            break;
        case Grammar::SCREEN:
            // Recorded before the count goes up, so the screen has the same group number as the
            // generics inside it.
            facts.screens.push_back(Declared{state.name, "", at, screenCount});
            ++screenCount;
            break;
        case Grammar::DEPENDENCY:
            if (state.states == 0)
                diagnostics.warning(at, "GUI_DEPENDENCY has no GUI_ELEMENT_STATE: it changes nothing");
            break;
        case Grammar::ELEMENT_STATE:
            if (!state.dependsValue)
                diagnostics.warning(at, "GUI_ELEMENT_STATE has no DEPENDS_VALUE");
            break;
        case Grammar::CAPTION_DRAWER:
        case Grammar::TEXT_WINDOW:
            // Both load the default font before reading their block.
            facts.uses.push_back(NameUse{"generic.font.txt", Grammar::FONT, "the default font", at, false});
            break;
        default:
            break;
    }
}

// Shapes that end with an END of their own return "END", so the keywords after the match in
// readBlock are compared with that word and not with the opening one.
std::string ScriptReader::readKeyword(BlockState& state, const Keyword& keyword, const Token& token) {
    switch (keyword.shape) {
        case Grammar::VALUES: {
            // Starts as the keyword itself, so a count of 0, or a text that ends before the first
            // value, hands the keyword back.
            std::string last = token.text;
            for (int i = 0; i < keyword.count; ++i) {
                Token value = next();
                if (!value) return last;
                last = readValue(state, keyword, value);
            }
            // The closing word is consumed without being checked; whatever stands there becomes
            // the returned token.
            if (keyword.closingWord) {
                if (Token closing = next()) last = closing.text;
            }
            return last;
        }
        case Grammar::BLOCK: {
            BlockState inner{keyword.block, token, "", 0, 0, false, {}};
            // Counted on the enclosing state before the inner block is read, so only direct
            // children count and one without an END counts as well.
            if (state.id == Grammar::GENERIC && keyword.block == Grammar::DEPENDENCY) ++state.dependencies;
            if (state.id == Grammar::DEPENDENCY && keyword.block == Grammar::ELEMENT_STATE) ++state.states;
            readBlock(inner);
            return "END";
        }
        case Grammar::HOOK: {
            // One word is consumed here whatever it is, and the call is read from the word after
            // it, so a wrong word costs a warning but does not shift the call.
            Token word = next();
            if (!word) return token.text;
            if (word.text != "GUI_COMMAND")
                diagnostics.warning(word.place, std::string(keyword.word) + " is followed by " + quoted(word.text) +
                                        ", which is read and not used; GUI_COMMAND belongs there");
            readCall(token);
            return "END";
        }
        case Grammar::CALL:
            readCall(token);
            return "END";
        case Grammar::NAME_LIST:
            for (;;) {
                Token name = next();
                if (!name) {
                    diagnostics.error(token.place, "PARAMS has no END: the text ends inside it");
                    return token.text;
                }
                if (name.text == "END") return "END";
                facts.uses.push_back(NameUse{name.text, Grammar::VARIABLE, "PARAMS", name.place, false});
            }
        case Grammar::CALL_LIST:
            for (;;) {
                Token word = next();
                if (!word || word.text == "END") return "END";
                // Any word other than END starts a call here, so the tokens after a wrong word are
                // still read as an action call up to its END.
                if (word.text != "GUI_COMMAND")
                    diagnostics.warning(word.place, std::string(keyword.word) + " reads " + quoted(word.text) +
                                            " and does not use it; GUI_COMMAND belongs there");
                readCall(word);
            }
        case Grammar::USER_ACTION:
            readUserAction(token);
            return "END";
        case Grammar::WORD:
            return token.text;
    }
    return token.text;
}

// Files the value under the keyword's role and returns the last token consumed, which can be one
// further on than `value`.
std::string ScriptReader::readValue(BlockState& state, const Keyword& keyword, const Token& value) {
    const Place& at = value.place;
    switch (keyword.role) {
        case Grammar::NUMBER:
            if (!looksNumeric(value.text))
                diagnostics.error(at, std::string(keyword.word) + " takes numbers; " + quoted(value.text) + " reads as 0");
            // Set even when the value is not a number: closeBlock asks only whether the keyword
            // was there.
            if (std::string(keyword.word) == "DEPENDS_VALUE") state.dependsValue = true;
            break;
        case Grammar::GENERIC_NAME:
        case Grammar::SCREEN_NAME:
        case Grammar::VARIABLE_NAME:
            // A later name in the same block replaces an earlier one; closeBlock sees the last.
            state.name = value.text;
            break;
        case Grammar::CHOICE:
            if (!Grammar::isChoice(keyword.choices, value.text))
                diagnostics.warning(at, std::string(keyword.word) + " " + quoted(value.text) + " is not one of " +
                                        keyword.choices);
            break;
        case Grammar::TEXTURE_OR_VARIABLE:
            // Both "@name" and "@ name" are accepted. The first drops the sign and keeps its
            // place; the second takes the next token along with that token's place.
            if (!value.text.empty() && value.text[0] == '@') {
                Token name = value;
                name.text = value.text.substr(1);
                if (name.text.empty()) {
                    name = next();
                    if (!name) return value.text;
                }
                // The lookup has to happen now, while facts.variables holds just the variables
                // closed so far: one declared further down gives false here, although a lookup
                // after reading would find it.
                facts.uses.push_back(NameUse{name.text, Grammar::TEXTURE_OR_VARIABLE, keyword.word, name.place,
                                             facts.variable(name.text) != nullptr});
                return name.text;
            }
            facts.uses.push_back(NameUse{value.text, Grammar::TEXTURE, keyword.word, at, false});
            break;
        case Grammar::VARIABLE:
            facts.uses.push_back(
                NameUse{value.text, keyword.role, std::string(Grammar::block(state.id).name) + " " + keyword.word, at, false});
            break;
        case Grammar::FONT:
        case Grammar::TEXTURE:
        case Grammar::MATERIAL:
        case Grammar::MOVIE:
            facts.uses.push_back(NameUse{value.text, keyword.role, keyword.word, at, false});
            break;
        case Grammar::ANY_TEXT:
        case Grammar::IGNORED:
            break;
    }
    return value.text;
}

// Input names pile up in pendingInputs until a GUI_COMMAND takes them; an unknown word is reported
// and leaves the list as it was.
void ScriptReader::readInputWord(BlockState& state, const Token& token) {
    const Keyword* keyword = Grammar::find(Grammar::INPUT, token.text);
    if (!keyword) {
        if (token.text.find("ANY") != std::string::npos)
            diagnostics.warning(token.place, "GUI_INPUT skips " + quoted(token.text) + " (only ANY itself means any input)");
        else
            diagnostics.error(token.place, "GUI_INPUT knows no input " + quoted(token.text) +
                                  " (inputs: UP DOWN LEFT RIGHT CANCEL ACCEPT CLICK RCLICK MWUP MWDOWN PAGEUP "
                                  "PAGEDOWN ANY)");
        return;
    }
    if (keyword->shape == Grammar::WORD) {
        state.pendingInputs.push_back(token.text);
        return;
    }
    // GUI_COMMAND: a mapping for the last input named before it.
    if (state.pendingInputs.empty()) {
        diagnostics.warning(token.place, "GUI_COMMAND in GUI_INPUT has no input name before it: it never runs");
    } else if (state.pendingInputs.size() > 1) {
        // For UP DOWN GUI_COMMAND the bound input is DOWN and `ignored` becomes "UP".
        std::string ignored;
        for (size_t i = 0; i + 1 < state.pendingInputs.size(); ++i) ignored += (i ? " " : "") + state.pendingInputs[i];
        diagnostics.warning(token.place, "only the last input before GUI_COMMAND (" + state.pendingInputs.back() +
                                ") is bound; " + ignored + " is not");
    }
    // Cleared after every command, so a second GUI_COMMAND needs an input name of its own. The
    // call is read even when nothing is bound, or its words would be taken for input names.
    state.pendingInputs.clear();
    readCall(token);
}

void ScriptReader::readCall(const Token& opener) {
    readCallFrom(parser, opener, true, 0);
}

// Reads an action call up to END from `from` (the script's parser, or one reading a stored
// line of a user-defined action, whose text starts at `base` in the expanded text).
void ScriptReader::readCallFrom(GUIParser& from, const Token& opener, bool needsEnd, size_t base) {
    // The first word that is neither a comparison nor its operand is the action, and later ones
    // are arguments. Until the action is found the call carries the opener's place, which the
    // warning for a nameless call uses.
    ActionCall call;
    call.place = opener.place;
    bool named = false;
    for (;;) {
        const char* read = from.getNextToken();
        if (!read) {
            if (needsEnd)
                diagnostics.error(opener.place, "the action call has no END: the text ends inside it");
            break;
        }
        const std::string word = read;
        if (word == "END") break;
        if (isComparison(word)) {
            // A later comparison replaces the operands of an earlier one. The two words after it
            // are taken as they come, so an END among them is an operand and does not close the
            // call.
            call.operands.clear();
            for (int i = 0; i < 2; ++i)
                if (const char* operand = from.getNextToken()) call.operands.push_back(operand);
            continue;
        }
        if (!named) {
            call.action = word;
            // Positions from a line parser count from the start of its line, so `base` shifts them
            // into the expanded text: with base 100, a four-letter action at the start of the line
            // ends at position 4 and is placed at offset 103.
            const uint32_t end = from.getPosition();
            call.place = placeAt(base + (end > 0 ? end - 1 : 0));
            named = true;
        } else {
            call.arguments.push_back(word);
        }
    }
    if (!named) {
        diagnostics.warning(call.place, "the action call names no action: it does nothing");
        return;
    }
    facts.calls.push_back(call);
}

// GUI_ACTION: a word read and not used, the name, then lines, each kept as its first token
// and the rest of its line, up to a line whose first token is END.
void ScriptReader::readUserAction(const Token& opener) {
    Token word = next();
    // The name is asked for only when the first word was read, so a single check of `name` covers
    // a text ending before either.
    Token name = word ? next() : Token();
    if (!name) {
        diagnostics.error(opener.place, "GUI_ACTION has no name and no END");
        return;
    }
    if (word.text != "NAME")
        diagnostics.warning(word.place, "GUI_ACTION reads " + quoted(word.text) + " and does not use it; NAME belongs there");
    for (const std::string& builtIn : Grammar::builtInActions())
        if (builtIn == name.text)
            diagnostics.warning(name.place, "GUI_ACTION " + name.text + " is never run: the built-in action of that name is found first");
    if (facts.hasAction(name.text))
        diagnostics.warning(name.place, "GUI_ACTION " + name.text + " is defined again; the first definition is found first");
    // Added before its lines are read, and also when the name is taken already, so the action
    // counts as declared even if its END is missing.
    facts.actions.push_back(Declared{name.text, "", name.place});

    for (;;) {
        Token first = next();
        if (!first) {
            diagnostics.error(opener.place, "GUI_ACTION " + name.text + " has no END: the text ends inside it");
            return;
        }
        // END closes the action only as the first token of a line; an END later in a line ends
        // just that line's call.
        if (first.text == "END") return;
        std::string rest;
        size_t restAt = parser.getPosition();
        // Looks at the character where the parser stopped. At a line end there is no rest to read,
        // and nextPlain could run on into the next line. At the end of the text the index equals
        // the size, where std::string gives '\0'.
        const char after = text[parser.getPosition()];
        if (after != '\r' && after != '\n' && after != '\0') {
            if (Token plain = nextPlain()) {
                rest = plain.text;
                // The parser now stands just past the rest, so stepping back by its length gives
                // its start: 12 characters ending at position 240 began at 228.
                restAt = parser.getPosition() - rest.size();
            }
        }
        if (first.text != "GUI_COMMAND") {
            diagnostics.warning(first.place, "this line of GUI_ACTION " + name.text +
                                    " does not start with GUI_COMMAND: it is skipped when the action runs");
            continue;
        }
        // The library keeps at most 199 characters of the line.
        const size_t kept = 199 - std::min<size_t>(199, first.text.size() + 1);
        // Only GUI_COMMAND lines get here, so the first token takes 11 characters and its
        // separator 1, which leaves 187 for the rest.
        if (rest.size() > kept)
            diagnostics.warning(first.place, "this line of GUI_ACTION " + name.text + " is longer than 199 characters; the rest is cut");
        // A fresh copy for each line, which must outlive the line parser's use of it. The call
        // needs no END, since the end of the line also closes it.
        std::string line = rest.substr(0, kept);
        GUIParser lineParser;
        lineParser.initialize();
        lineParser.setParseData(&line[0], -1);
        readCallFrom(lineParser, first, false, restAt);
    }
}

void ScriptReader::reportUnknown(const BlockState& state, const Token& token) {
    const Grammar::Block& block = Grammar::block(state.id);
    std::string message = state.id == Grammar::TOP_LEVEL
                              ? "unknown top-level word " + quoted(token.text) + " is skipped"
                              : quoted(token.text) + " is not a keyword of " + block.name + " and is skipped";
    // A word that opens or belongs to an enclosing block: the block before it lacks its END.
    for (size_t i = 0; i + 1 < open.size(); ++i) {
        // The innermost block is left out, as its own keywords have just failed to match; one
        // enclosing block that knows the word is enough for the hint.
        if (Grammar::find(open[i]->id, token.text)) {
            message += "; is an END missing before it?";
            break;
        }
    }
    for (const MacroDefinition& macro : script.macros()) {
        // Uses below a !define have been replaced by its value, so a macro name still standing in
        // the text points to a use above the definition.
        if (macro.name == token.text) {
            message += "; the !define of " + macro.name + " at " + script.fileOf(macro.place) + ":" +
                       std::to_string(macro.place.line) + " comes after this use";
            break;
        }
    }
    diagnostics.error(token.place, message);
}
