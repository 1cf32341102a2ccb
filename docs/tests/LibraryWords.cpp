/*
 * Collects keyword-like string literals from a source tree. Each .cpp and .h file outside the
 * top-level tests folder is read line by line, text in multi-line block comments and after // is
 * dropped, and the rest is searched for quoted words. looksLikeKeyword then decides which of them
 * are kept.
 */
#include "LibraryWords.h"

#include <filesystem>
#include <fstream>
#include <regex>

#include "MarkdownPage.h"

namespace {

// The line without a `//` comment (a `//` inside a string literal stays).
std::string withoutComment(const std::string& line) {
    bool inString = false;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        // Skipping the character after a backslash keeps an escaped quote from ending the string.
        if (line[i] == '\\' && inString) {
            ++i;
        } else if (line[i] == '"') {
            inString = !inString;
        } else if (!inString && line[i] == '/' && line[i + 1] == '/') {
            return line.substr(0, i);
        }
    }
    return line;
}

}  // namespace

std::map<std::string, std::string> libraryWords(const std::string& sourceFolder) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> words;
    const std::regex literal("\"([A-Za-z0-9_]+)\"");
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(sourceFolder)) {
        const fs::path& path = entry.path();
        const std::string relative = fs::relative(path, sourceFolder).generic_string();
        // rfind at position 0 tests only the start: tests/a.cpp is skipped, GUI/tests/a.cpp is
        // read.
        if (!entry.is_regular_file() || relative.rfind("tests/", 0) == 0) continue;
        if (path.extension() != ".cpp" && path.extension() != ".h") continue;
        std::ifstream in(path);
        bool inBlockComment = false;
        for (std::string line; std::getline(in, line);) {
            if (inBlockComment) {
                const size_t end = line.find("*/");
                if (end == std::string::npos) continue;
                // Code after the end mark is still searched.
                line = line.substr(end + 2);
                inBlockComment = false;
            }
            const size_t start = line.find("/*");
            if (start != std::string::npos && line.find("*/", start) == std::string::npos) {
                line = line.substr(0, start);
                inBlockComment = true;
            }
            const std::string code = withoutComment(line);
            for (std::sregex_iterator it(code.begin(), code.end(), literal), end; it != end; ++it) {
                const std::string word = (*it)[1];
                // emplace leaves an existing entry alone, so a word keeps the file it was met in
                // first.
                if (looksLikeKeyword(word)) words.emplace(word, relative);
            }
        }
    }
    return words;
}
