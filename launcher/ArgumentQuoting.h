#pragma once
// Turns an argument list back into one command line, quoted as Windows programs split theirs
// (CommandLineToArgvW and the C runtime), so that every list survives the trip: empty
// arguments, spaces, quotes and backslashes included.
#include <string>

// The arguments separated by single spaces. An argument that is empty or holds a space, tab,
// line feed, vertical tab or double quote is put in double quotes; inside them a quote is
// escaped with a backslash, and backslashes are doubled only where they precede a quote.
std::string quoteArguments(int count, const char* const* arguments);
