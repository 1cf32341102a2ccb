#pragma once
// A menu script expanded as the GUI library expands it (every `!include`, then every
// `!define`), with the place in the original files that each character of the expanded text
// came from. A macro's value counts as written where the macro is used.
//
// The expansion follows the library's rules step by step (the tests compare the text with the
// library's own expansion of every demo script), and reports on the way what the library
// leaves out without a word: missing include files, include cycles and the other include
// guards, and directives without a name.
#include <string>
#include <vector>

#include "DataFolders.h"
#include "Diagnostics.h"

// One file as it stands in the expanded text: the main script, or an included file with the
// inclusion it was included from (-1 for the main script).
struct Inclusion {
    std::string name;
    int parent;
};

struct SourcePlace {
    int inclusion;
    int line;
    int macro = -1;  // index into macros() when the text is a macro's value
};

// A macro definition, for hints about macros used above their definition.
struct MacroDefinition {
    std::string name;
    SourcePlace place;
    size_t expandedAt;  // where the definition stood in the text it was removed from
};

class ScriptExpansion {
public:
    // Loads `mainName` from the data folders and expands it; a script that cannot be read is
    // reported and gives an empty text.
    bool expand(const DataFolders& data, const std::string& mainName, Diagnostics& diagnostics);

    // The same from a text already in memory (the tests' way in).
    void expandText(const DataFolders& data, const std::string& mainName, const std::string& text,
                    Diagnostics& diagnostics);

    const std::string& text() const { return expanded; }
    // The place of the character at `offset` of the expanded text (the last one for an offset
    // at or past the end).
    SourcePlace placeOf(size_t offset) const;
    const std::string& fileOf(const SourcePlace& place) const { return inclusions[place.inclusion].name; }
    // "macro NAME defined at FILE:LINE" for text from a macro's value, else empty.
    std::string macroOf(const SourcePlace& place) const;
    const std::vector<MacroDefinition>& macros() const { return definitions; }
    // Every file that the script included, whether it was found or not.
    std::vector<std::string> includedNames() const;

private:
    void expandIncludes(const DataFolders& data, Diagnostics& diagnostics);
    void expandDefines(Diagnostics& diagnostics);
    void report(Diagnostics& diagnostics, size_t offset, bool error, const std::string& message) const;

    std::string expanded;
    std::vector<SourcePlace> places;  // one per character of `expanded`
    std::vector<Inclusion> inclusions;
    std::vector<MacroDefinition> definitions;
};
