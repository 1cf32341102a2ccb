#pragma once
// Where a movie named by the engine lies on disk. The engine hands over data paths relative to
// its data folders; movies made by the build live in the data folder beside the programs
// (bin/Data), which is also where this library sits.
#include <string>

// The path as given when a file is there (absolute, or relative to the working folder), else
// the same relative path under the data folder beside this library; empty when neither exists.
std::string findMovieFile(const char* path);
