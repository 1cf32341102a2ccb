#pragma once
// Options are recognised anywhere in the command line, by their text alone (so "-width" is
// found inside "-widthx" too, as players' shortcuts have always relied on).

// Copies the command line into the launcher state, cut to 2047 characters (the engine and the
// "+" commands get what fits), and notes what the cut dropped.
void storeCommandLine(const char* commandLine);
// Tells the engine's console what the cut dropped, if anything (once the engine has started).
void reportCommandLineCut();
// True when the option's text occurs in the stored command line.
bool hasOption(const char* option);
// The number right after the option's text (atoix); `*found` tells whether the option occurs.
int optionNumber(const char* option, bool* found);
