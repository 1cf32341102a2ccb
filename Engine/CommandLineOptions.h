#pragma once
// The engine's options in the command line the launcher hands over (without the program's
// name). It is split into words by the rules the C runtime splits a program's arguments with,
// the rules the launcher quotes them for: blanks (space, tab) separate words outside double
// quotes; inside them two quotes stand for one; backslashes are literal unless a quote follows,
// when 2n of them give n and a delimiter, 2n + 1 give n and a literal quote. Nothing is a
// comment, and there is no limit on words or length but the command line's own.
#include <string>
#include <vector>

class CommandLineOptions {
public:
    explicit CommandLineOptions(const char* commandLine);

    // True when one of the words is exactly `option`.
    bool has(const char* option) const;
    // The word after the last `option`, or "" when none has a word after it: given twice, the
    // last one counts, so a wrapper's default can be overridden.
    std::string value(const char* option) const;
    const std::vector<std::string>& words() const { return mWords; }

private:
    std::vector<std::string> mWords;
};
