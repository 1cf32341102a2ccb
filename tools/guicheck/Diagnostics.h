#pragma once
// What the checker found, each tied to a file and line of the original scripts, printed the
// way compilers print theirs so that editors can jump to them:
//     gui/Scripts/menu.txt:12: error: GUI_ACTION_SET_FOCUS names no generic "main_quit"
#include <ostream>
#include <string>
#include <vector>

#include "ScriptFacts.h"

struct Diagnostic {
    enum Severity { WARNING, ERROR };
    std::string file;
    int line = 0;
    Severity severity = ERROR;
    std::string message;
};

class Diagnostics {
public:
    void error(const std::string& file, int line, const std::string& message);
    void warning(const std::string& file, int line, const std::string& message);
    // At a place in a script; text that came from a macro names the macro.
    void error(const Place& at, const std::string& message);
    void warning(const Place& at, const std::string& message);

    int errors() const;
    int warnings() const;
    // In file and line order; the same finding at the same place is listed once (a macro
    // used twice on one line gives one message).
    std::vector<Diagnostic> sorted() const;
    static std::string format(const Diagnostic& diagnostic);
    void print(std::ostream& out) const;

private:
    std::vector<Diagnostic> found;
};
