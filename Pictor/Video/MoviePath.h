#pragma once
// Where a movie named by the engine lies on disk. The engine hands over the file's absolute path,
// or, when that does not fit its caller's buffer, the path relative to its data folders; movies
// made by the build live in the data folder beside the programs (bin/Data), which is also where
// this library sits.
#include <string>

#include "Pictor/RenderExtensions.h"

// An absolute path as given when the file is there. A relative path is a data path: the file
// `findDataFile` gives for it, or without a finder the same path under the data folder beside
// this library. Never a file of the working folder: a file there of the same name is not the
// movie asked for. Empty when there is no such file.
std::string findMovieFile(const char* path, RenderFindDataFileFunction findDataFile);
