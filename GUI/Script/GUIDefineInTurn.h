#pragma once
// The !define expansion one definition at a time, each rewriting the whole text below it: the
// plain form of the expansion, whose time grows with definitions times text. The expander
// hands it the rest of the work when a macro name holds a separator (a quoted name such as
// "two words"), which whole words of the text cannot represent; tests compare the expander
// with it.
#include <cstddef>

class GUIParser;

// Expands every definition found from `searchFrom` on (`first`: the next one found is the
// text's first, which may follow any character) in the NUL-terminated base-library block
// `*text`, replacing the block when the text changes.
void expandDefinitionsInTurn(char** text, size_t searchFrom, bool first);

// The name and value of the definition `definition` (its extent, NUL-terminated, line ends
// already made spaces), read with `parser` (initialized), each cut at `size` - 1 characters;
// empty when missing.
void readDefinition(GUIParser& parser, char* definition, char* name, char* value, size_t size);
