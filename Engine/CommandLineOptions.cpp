/*
 * Splits the command line into words once, in the constructor, and answers has and value by
 * comparing whole words, with case mattering.
 */
#include "Engine/CommandLineOptions.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

CommandLineOptions::CommandLineOptions(const char* commandLine) {
    const char* p = commandLine != nullptr ? commandLine : "";
    for (;;) {
        while (isBlank(*p)) ++p;
        if (*p == 0) return;
        std::string word;
        bool quoted = false;
        while (*p != 0 && (quoted || !isBlank(*p))) {
            if (*p == '\\') {
                size_t backslashes = 0;
                for (; *p == '\\'; ++p) ++backslashes;
                if (*p != '"') {
                    word.append(backslashes, '\\');
                    continue;
                }
                // Three backslashes before a quote give one backslash and a literal quote; two
                // give one backslash, and the quote is handled by the next pass.
                word.append(backslashes / 2, '\\');
                if (backslashes % 2 == 1) {
                    word += '"';
                    ++p;
                }
                continue;  // an even count leaves the quote to open or close
            }
            if (*p == '"') {
                if (quoted && p[1] == '"') {
                    word += '"';
                    p += 2;
                } else {
                    quoted = !quoted;
                    ++p;
                }
                continue;
            }
            word += *p++;
        }
        // A pair of quotes with nothing between them still arrives here, so an empty argument is
        // kept as a word.
        mWords.push_back(word);
    }
}

bool CommandLineOptions::has(const char* option) const {
    for (const std::string& word : mWords)
        if (word == option) return true;
    return false;
}

std::string CommandLineOptions::value(const char* option) const {
    std::string found;
    // Stops one short of the end, so an option that is the last word has no value and an earlier
    // match stands.
    for (size_t i = 0; i + 1 < mWords.size(); ++i)
        if (mWords[i] == option) found = mWords[i + 1];
    return found;
}
