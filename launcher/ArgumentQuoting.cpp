#include "launcher/ArgumentQuoting.h"

#include <cstring>

namespace {

bool needsQuotes(const char* argument) { return !*argument || strpbrk(argument, " \t\n\v\"") != nullptr; }

// Backslashes are literal unless a quote follows them: 2n backslashes and a quote read as n
// backslashes and a delimiter, 2n + 1 and a quote as n backslashes and a literal quote.
void appendQuoted(const char* argument, std::string* line) {
    *line += '"';
    for (const char* c = argument;; ++c) {
        size_t backslashes = 0;
        while (*c == '\\') {
            ++backslashes;
            ++c;
        }
        if (!*c) {
            line->append(backslashes * 2, '\\');  // the closing quote follows
            break;
        }
        if (*c == '"') {
            line->append(backslashes * 2 + 1, '\\');
        } else {
            line->append(backslashes, '\\');
        }
        *line += *c;
    }
    *line += '"';
}

}  // namespace

std::string quoteArguments(int count, const char* const* arguments) {
    std::string line;
    for (int i = 0; i < count; ++i) {
        if (i > 0) line += ' ';
        if (needsQuotes(arguments[i]))
            appendQuoted(arguments[i], &line);
        else
            line += arguments[i];
    }
    return line;
}
