#pragma once
// What the tests read from a documentation page: the keyword and action tables (each marked by
// an HTML comment right above it, invisible in the rendered page), the words written as code,
// and the menu script examples.
//
//     <!-- keywords: GUI_GENERIC -->          a table of the keywords of one block (or several,
//     | Keyword | ... |                        separated by spaces; "top-level" for the top level)
//     |---|---|
//     | `NAME` | ... |                        the code words of the first cell are the keywords
//
//     <!-- actions: built-in -->              the same for an action table ("built-in", "dialog")
//
//     ```menu                                 a complete menu script, loaded by the tests
#include <map>
#include <set>
#include <string>
#include <vector>

struct TableRow {
    std::vector<std::string> words;  // the code words of the first cell
    std::string text;                // the whole row
    int line = 0;
};

struct MarkedTable {
    std::string kind;                // "keywords" or "actions"
    std::vector<std::string> names;  // what the marker names
    std::vector<TableRow> rows;
    int line = 0;
};

struct ScriptExample {
    std::string text;  // LF line ends, as written in the page
    int line = 0;      // of the first script line
};

class MarkdownPage {
public:
    // False when the file cannot be read.
    bool load(const std::string& path);

    const std::string& path() const { return file; }
    const std::vector<MarkedTable>& tables() const { return marked; }
    const std::vector<ScriptExample>& examples() const { return scripts; }
    // Every word (letters, digits, underscores) inside inline code outside fenced blocks, with the
    // line of its first use.
    const std::map<std::string, int>& codeWords() const { return words; }

private:
    void readLine(const std::string& line, int number);

    std::string file;
    std::vector<MarkedTable> marked;
    std::vector<ScriptExample> scripts;
    std::map<std::string, int> words;
};

// The code spans (text between single backticks) of a line.
std::vector<std::string> codeSpans(const std::string& line);
// The words of a text: runs of letters, digits and underscores.
std::vector<std::string> wordsOf(const std::string& text);
// True for a word written like a script keyword: upper case letters, digits and underscores,
// starting with a letter, at least two characters.
bool looksLikeKeyword(const std::string& word);
