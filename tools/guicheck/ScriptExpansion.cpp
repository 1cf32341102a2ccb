/*
 * Turns a script and the files it includes into one text with each !include and !define carried
 * out, and remembers for each byte the file, line and macro it came from. expandText starts from
 * the main file, inserts the includes and only then applies the defines, so macros work across
 * file borders. The text and its places are edited in step and must keep the same length, or
 * placeOf would point messages at wrong lines. Places hold indexes into the inclusions and
 * definitions, which only grow during a run. The size, depth and count limits are taken from
 * GUIScriptExpander.
 */
#include "ScriptExpansion.h"

#include <cstring>

#include "GUI/Script/GUIParser.h"
#include "GUI/Script/GUIScriptExpander.h"
#include "Platform/Strings.h"

namespace {

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// Quotes and backslashes separate too, so a macro name standing alone inside quotes is still a
// whole word and gets replaced.
bool isDefineSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '"' || c == '\\';
}

// The places of `bytes` read from the start of a file.
std::vector<SourcePlace> placesOfFile(const std::string& bytes, int inclusion) {
    std::vector<SourcePlace> result(bytes.size());
    int line = 1;
    for (size_t i = 0; i < bytes.size(); ++i) {
        result[i] = SourcePlace{inclusion, line, -1};
        if (bytes[i] == '\n') ++line;
    }
    return result;
}

// The next !define from `from`: followed by a separator or the end, and after the first one
// also preceded by a separator (the library's rule).
size_t findDefine(const std::string& text, size_t from, bool first) {
    for (size_t hit = text.find("!define", from); hit != std::string::npos; hit = text.find("!define", hit + 1)) {
        const size_t after = hit + 7;
        // Skips longer words such as "!defined"; 7 is the length of "!define".
        if (after < text.size() && !isDefineSeparator(text[after])) continue;
        if (!first && hit > 0 && !isDefineSeparator(text[hit - 1])) continue;
        return hit;
    }
    return std::string::npos;
}

// Offset 0 is never a match, which also keeps text[at - 1] in range.
bool isWholeWord(const std::string& text, size_t at, size_t length) {
    const size_t after = at + length;
    return at > 0 && isDefineSeparator(text[at - 1]) && (after >= text.size() || isDefineSeparator(text[after]));
}

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

}  // namespace

bool ScriptExpansion::expand(const DataFolders& data, const std::string& mainName, Diagnostics& diagnostics) {
    std::string bytes;
    if (!data.read(mainName, &bytes)) {
        diagnostics.error(mainName, 0, "the script cannot be read from the data folders");
        // Expanding an empty text still resets every table, so nothing of an earlier script
        // remains and places resolve to this script's name.
        expandText(data, mainName, std::string(), diagnostics);
        return false;
    }
    expandText(data, mainName, bytes, diagnostics);
    return true;
}

void ScriptExpansion::expandText(const DataFolders& data, const std::string& mainName, const std::string& text,
                                 Diagnostics& diagnostics) {
    // The library reads up to the first NUL of the file.
    expanded = text.substr(0, strlen(text.c_str()));
    // The script itself is inclusion 0, and its parent -1 is what ends the walk up the parents in
    // expandIncludes.
    inclusions.assign(1, Inclusion{mainName, -1});
    places = placesOfFile(expanded, 0);
    definitions.clear();
    expandIncludes(data, diagnostics);
    expandDefines(diagnostics);
}

SourcePlace ScriptExpansion::placeOf(size_t offset) const {
    if (places.empty()) return SourcePlace{0, 1, -1};
    return places[offset < places.size() ? offset : places.size() - 1];
}

std::string ScriptExpansion::macroOf(const SourcePlace& place) const {
    if (place.macro < 0) return std::string();
    const MacroDefinition& macro = definitions[place.macro];
    return "macro " + macro.name + " defined at " + fileOf(macro.place) + ":" + std::to_string(macro.place.line);
}

// Starts at 1 to leave out the script itself. A file included twice is listed twice.
std::vector<std::string> ScriptExpansion::includedNames() const {
    std::vector<std::string> names;
    for (size_t i = 1; i < inclusions.size(); ++i) names.push_back(inclusions[i].name);
    return names;
}

// The offset is resolved against the current places, so a message must be reported before the text
// around it is replaced.
void ScriptExpansion::report(Diagnostics& diagnostics, size_t offset, bool error, const std::string& message) const {
    const SourcePlace place = placeOf(offset);
    if (error)
        diagnostics.error(fileOf(place), place.line, message);
    else
        diagnostics.warning(fileOf(place), place.line, message);
}

// Each round replaces one directive by its file's text or by nothing. Inserted text is searched in
// its turn, so nested includes need no recursion; the limits on depth and count keep the loop
// finite.
void ScriptExpansion::expandIncludes(const DataFolders& data, Diagnostics& diagnostics) {
    GUIParser parser;
    parser.initialize();
    int includes = 0;
    bool countReported = false;
    size_t searchFrom = 0;

    for (;;) {
        const size_t at = expanded.find("!include", searchFrom);
        if (at == std::string::npos) break;
        parser.setParseData(&expanded[at], -1);
        parser.getNextToken();  // !include itself
        const char* token = parser.getNextToken();
        std::string name;
        if (token) {
            char cut[GUIScriptExpander::mINCLUDE_NAME_SIZE];
            // The name passes through a buffer of the library's size, so an overlong one is cut
            // before it is compared or opened.
            safe_strncpy(cut, token, sizeof(cut));
            name = cut;
        }
        // The rest of the line goes with the directive, but the line end stays.
        size_t lineEnd = at;
        while (lineEnd < expanded.size() && !isLineEnd(expanded[lineEnd])) ++lineEnd;

        // The files the directive stands in, the script itself included.
        const int from = places.empty() || at >= places.size() ? 0 : places[at].inclusion;
        int depth = 0;
        std::string chain;
        bool cycle = false;
        // Walks from the file holding the directive up to the script. If main includes a and a
        // includes b, a directive in b gets depth 3 and the chain "main -> a -> b".
        for (int i = from; i >= 0; i = inclusions[i].parent) {
            ++depth;
            chain = inclusions[i].name + (chain.empty() ? "" : " -> " + chain);
            // Case is ignored, so a file that includes itself in another spelling is still a
            // cycle.
            if (StringsIdenticalInsensitive(inclusions[i].name.c_str(), name.c_str())) cycle = true;
        }

        std::string bytes;
        bool insert = false;
        if (!token) {
            report(diagnostics, at, false, "!include without a file name is left out");
        } else if (cycle) {
            report(diagnostics, at, true, "!include " + quoted(name) + " is an include cycle (" + chain + " -> " + name +
                                              "); the library leaves it out");
        } else if (depth > GUIScriptExpander::mMAX_INCLUDE_DEPTH) {
            report(diagnostics, at, true,
                   "!include " + quoted(name) + " is nested deeper than " +
                       std::to_string(GUIScriptExpander::mMAX_INCLUDE_DEPTH) + " files; the library leaves it out");
        } else if (includes >= GUIScriptExpander::mMAX_INCLUDES) {
            if (!countReported)
                report(diagnostics, at, true,
                       "more than " + std::to_string(GUIScriptExpander::mMAX_INCLUDES) +
                           " !include directives; the library leaves the rest out");
            countReported = true;
        } else {
            // An unreadable file is treated as an empty one after the error: it uses up one of the
            // allowed includes and gets its entry in inclusions.
            if (!data.read(name, &bytes)) {
                report(diagnostics, at, true, "!include file " + quoted(name) + " does not exist");
                bytes.clear();
            }
            bytes = bytes.substr(0, strlen(bytes.c_str()));  // the engine's copy ends at a NUL too
            // The size after the replacement: 1000 bytes with a 20-byte directive and a 500-byte
            // file give 1480.
            if (expanded.size() - (lineEnd - at) + bytes.size() > GUIScriptExpander::mMAX_TEXT_SIZE) {
                report(diagnostics, at, true, "!include " + quoted(name) + " makes the text too large; left out");
            } else {
                insert = true;
                ++includes;
            }
        }
        // A directive that is left out must still vanish from the text, or the next search would
        // find it again.
        if (!insert) bytes.clear();

        int inclusion = -1;
        if (token && insert) {
            // Added before placesOfFile runs, because the new bytes carry this index. Without an
            // insertion the bytes are empty, so no place ever holds -1 as its inclusion.
            inclusions.push_back(Inclusion{name, from});
            inclusion = static_cast<int>(inclusions.size()) - 1;
        }
        expanded.replace(at, lineEnd - at, bytes);
        std::vector<SourcePlace> inserted = placesOfFile(bytes, inclusion);
        // The same edit as on the text, to keep one place for each byte.
        places.erase(places.begin() + at, places.begin() + lineEnd);
        places.insert(places.begin() + at, inserted.begin(), inserted.end());

        // "!include" has 8 characters, so one formed by the text before joining the inserted text
        // can start at most 7 bytes earlier.
        searchFrom = at >= 7 ? at - 7 : 0;
    }
}

// Takes one definition per round, removes it and replaces its uses in the text below. A later
// !define therefore has earlier macros already replaced in its own line.
void ScriptExpansion::expandDefines(Diagnostics& diagnostics) {
    GUIParser parser;
    parser.initialize();
    size_t searchFrom = 0;
    bool first = true;

    for (;;) {
        const size_t at = findDefine(expanded, searchFrom, first);
        if (at == std::string::npos) break;
        first = false;
        const SourcePlace where = placeOf(at);

        // Its own line, and one more for every continuation backslash.
        int counter = 2;
        // Stands when the text stops before the counter runs out: the definition then reaches to
        // the end.
        size_t end = expanded.size();
        for (size_t i = at; i < expanded.size(); ++i) {
            const char c = expanded[i];
            if (isLineEnd(c)) {
                // Line ends are overwritten, not removed, so offsets still match the places. The
                // counter counts characters: "\r\n" uses up 2, the same number a continuation
                // adds.
                expanded[i] = ' ';
                if (--counter <= 0) {
                    end = i;
                    break;
                }
            } else if (c == '\\') {
                size_t next = i + 1;
                while (next < expanded.size() && (expanded[next] == ' ' || expanded[next] == '\t')) ++next;
                // Blanks may stand between the backslash and the line end. Other backslashes stay
                // in the value.
                if (next < expanded.size() && isLineEnd(expanded[next])) {
                    expanded[i] = ' ';
                    counter += 2;
                }
            }
        }

        std::string definition = expanded.substr(at, end - at);
        std::string name;
        std::string value;
        parser.setParseData(&definition[0], -1);
        parser.getNextToken();  // !define itself
        if (const char* token = parser.getNextToken()) {
            name = std::string(token).substr(0, GUIScriptExpander::mDEFINE_TEXT_SIZE - 1);
            const size_t afterName = parser.getPosition();
            if (const char* word = parser.getNextToken()) {
                // The value is not just this word but everything from it to the end of the
                // definition, so "0 0 64 64" stays whole. Searching from afterName keeps a match
                // inside the macro's own name from being taken.
                size_t start = definition.find(word, afterName);
                if (start == std::string::npos) {
                    start = afterName;
                    while (start < definition.size() && isDefineSeparator(definition[start])) ++start;
                }
                value = definition.substr(start, GUIScriptExpander::mDEFINE_TEXT_SIZE - 1);
            } else {
                report(diagnostics, at, false, "!define " + name + " has no value: it stands for nothing");
            }
        } else {
            report(diagnostics, at, false, "!define without a name is left out");
        }
        if (!name.empty()) definitions.push_back(MacroDefinition{name, where, at});

        // Whole-word uses below the definition, each replaced by the value, which counts as
        // written where the macro is used.
        std::string result = expanded.substr(0, at);
        std::vector<SourcePlace> resultPlaces(places.begin(), places.begin() + at);
        std::vector<size_t> uses;
        if (!name.empty()) {
            // All uses are found before anything is replaced, so a value that contains its own
            // name is not expanded again.
            for (size_t p = expanded.find(name, end); p != std::string::npos;) {
                if (isWholeWord(expanded, p, name.size())) {
                    uses.push_back(p);
                    p = expanded.find(name, p + name.size());
                } else {
                    p = expanded.find(name, p + 1);
                }
            }
        }
        // With the definition at 100 to 130 in 1000 bytes, and 3 uses of a 4-letter name with a
        // 10-letter value, this is 100 + 870 + 30 - 12 = 988. Adding before subtracting keeps the
        // unsigned sum from wrapping.
        const size_t grown = at + (expanded.size() - end) + uses.size() * value.size() - uses.size() * name.size();
        if (!uses.empty() && grown > GUIScriptExpander::mMAX_TEXT_SIZE) {
            report(diagnostics, at, true, "!define " + name + " makes the text too large; the library removes it unused");
            uses.clear();
        }
        size_t from = end;
        for (size_t use : uses) {
            result.append(expanded, from, use - from);
            resultPlaces.insert(resultPlaces.end(), places.begin() + from, places.begin() + use);
            result += value;
            // Each byte of the value gets the place of the use, and the macro index lets macroOf
            // name the definition as well. The last entry is the right one, because uses exist
            // only when a name was pushed above.
            SourcePlace used = places[use];
            used.macro = static_cast<int>(definitions.size()) - 1;
            resultPlaces.insert(resultPlaces.end(), value.size(), used);
            from = use + name.size();
        }
        result.append(expanded, from, std::string::npos);
        resultPlaces.insert(resultPlaces.end(), places.begin() + from, places.end());
        expanded.swap(result);
        places.swap(resultPlaces);
        // The definition is gone and the text after it now begins here, so a directly following
        // !define is found.
        searchFrom = at;
    }
}
