/*
 * Reads a Markdown page into script examples, marked tables and the words of its code spans. load
 * walks the lines once, with flags telling whether it is inside a fence, a menu example or a
 * marked table. Lines inside fences go only to script examples, while those outside pass through
 * readLine, table rows included. Examples and tables are appended without clearing earlier ones,
 * so one object suits one page.
 */
#include "MarkdownPage.h"

#include <cctype>
#include <fstream>
#include <sstream>

// Pairs backticks from left to right; an opening one without a partner on the same line is
// ignored.
std::vector<std::string> codeSpans(const std::string& line) {
    std::vector<std::string> spans;
    size_t at = 0;
    while ((at = line.find('`', at)) != std::string::npos) {
        const size_t end = line.find('`', at + 1);
        if (end == std::string::npos) break;
        spans.push_back(line.substr(at + 1, end - at - 1));
        at = end + 1;
    }
    return spans;
}

// The added space ends a word that reaches the end of the text, so nothing is left over after the
// loop.
std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> found;
    std::string word;
    for (char c : text + " ") {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            word += c;
        } else if (!word.empty()) {
            found.push_back(word);
            word.clear();
        }
    }
    return found;
}

// X2 passes, while X, 2X and _A do not. The casts matter because isupper and isdigit are undefined
// for negative char values.
bool looksLikeKeyword(const std::string& word) {
    if (word.size() < 2 || !std::isupper(static_cast<unsigned char>(word[0]))) return false;
    for (char c : word)
        if (!std::isupper(static_cast<unsigned char>(c)) && !std::isdigit(static_cast<unsigned char>(c)) && c != '_')
            return false;
    return true;
}

namespace {

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The cells of a table row, without the outer bars.
std::vector<std::string> cellsOf(const std::string& row) {
    std::vector<std::string> cells;
    std::string cell;
    bool inCode = false;
    for (size_t i = 1; i < row.size(); ++i) {
        if (row[i] == '`') inCode = !inCode;
        // A bar inside a code span does not split the cell. A cell is stored only at its closing
        // bar, so text after the last bar is dropped.
        if (row[i] == '|' && !inCode) {
            cells.push_back(trimmed(cell));
            cell.clear();
        } else {
            cell += row[i];
        }
    }
    return cells;
}

}  // namespace

bool MarkdownPage::load(const std::string& path) {
    std::ifstream in(path);
    if (!in) return false;
    file = path;
    std::string line;
    int number = 0;
    bool inFence = false;
    bool inScript = false;
    bool wantTable = false;
    int rowIndex = 0;  // of the marked table being read; 0 is its header, 1 the separator
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string text = trimmed(line);
        if (text.compare(0, 3, "```") == 0) {
            if (!inFence) {
                inFence = true;
                inScript = text == "```menu";
                // The example's text starts on the line after the fence, hence number + 1.
                if (inScript) scripts.push_back(ScriptExample{"", number + 1});
            } else {
                inFence = inScript = false;
            }
            continue;
        }
        if (inFence) {
            // Takes line and not text, so the script keeps its indentation.
            if (inScript) scripts.back().text += line + "\n";
            continue;
        }
        const std::string keywordsMark = "<!-- keywords:", actionsMark = "<!-- actions:";
        for (const std::string& mark : {keywordsMark, actionsMark}) {
            if (text.compare(0, mark.size(), mark) != 0) continue;
            MarkedTable table;
            table.kind = mark == keywordsMark ? "keywords" : "actions";
            std::istringstream names(text.substr(mark.size(), text.rfind("-->") - mark.size()));
            for (std::string name; names >> name;) table.names.push_back(name);
            table.line = number;
            marked.push_back(table);
            wantTable = true;
            rowIndex = 0;
        }
        // rowIndex stays 0 until the first row, so other lines may stand between the mark and its
        // table. After that, the first line without a leading bar ends it.
        if (wantTable && text.compare(0, 1, "|") == 0) {
            // The header and the separator row are not keywords.
            MarkedTable& table = marked.back();
            if (rowIndex++ >= 2) {
                TableRow row;
                const std::vector<std::string> cells = cellsOf(text);
                if (!cells.empty())
                    for (const std::string& span : codeSpans(cells[0])) row.words.push_back(span);
                row.text = text;
                row.line = number;
                table.rows.push_back(row);
            }
        } else if (wantTable && rowIndex > 0) {
            wantTable = false;  // the table has ended
        }
        readLine(line, number);
    }
    return true;
}

void MarkdownPage::readLine(const std::string& line, int number) {
    for (const std::string& span : codeSpans(line))
        for (const std::string& word : wordsOf(span)) words.emplace(word, number);
}
