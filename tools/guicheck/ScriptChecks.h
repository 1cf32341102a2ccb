#pragma once
// The checks that follow the names a script uses to what they name, once the whole script
// has been read (actions and most variables may be declared below their first use): declared
// variables, generics and actions, and the fonts, textures, sounds, movies, materials and
// menu scripts in the data folders.
#include "DataFolders.h"
#include "Diagnostics.h"
#include "ScriptFacts.h"

void checkNames(const ScriptFacts& facts, const DataFolders& data, Diagnostics& diagnostics);
