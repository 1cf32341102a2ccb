#pragma once
// The words the GUI library compares script text with, read from its sources: every string
// literal that is a whole keyword ("GUI_SCREEN", "ACCEPT", "OPENMENU", ...), outside comments
// and tests. A word the library starts to read shows up here the moment it is written, whether
// or not any table of words was told about it.
#include <map>
#include <string>

// Each word with the first file (relative to `sourceFolder`) that holds it.
std::map<std::string, std::string> libraryWords(const std::string& sourceFolder);
