#pragma once
// One menu script checked from start to end: expanded, read, and its names followed.
#include <string>

#include "DataFolders.h"
#include "Diagnostics.h"

void checkScript(const DataFolders& data, const std::string& scriptName, Diagnostics& diagnostics);
