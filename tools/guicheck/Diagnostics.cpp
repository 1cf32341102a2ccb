/*
 * Collects findings in the order they are reported and leaves ordering and the removal of repeats
 * to sorted(). Both counts and the printing go through it, so the totals agree with the lines
 * printed. A finding at a Place first gets its macro's name added and then joins the same list.
 */
#include "Diagnostics.h"

#include <algorithm>

void Diagnostics::error(const std::string& file, int line, const std::string& message) {
    found.push_back(Diagnostic{file, line, Diagnostic::ERROR, message});
}

void Diagnostics::warning(const std::string& file, int line, const std::string& message) {
    found.push_back(Diagnostic{file, line, Diagnostic::WARNING, message});
}

namespace {
// "bad value" from macro M becomes "bad value (in M)", so the same text from two macros on one
// line stays two findings.
std::string withMacro(const Place& at, const std::string& message) {
    return at.macro.empty() ? message : message + " (in " + at.macro + ")";
}
}  // namespace

void Diagnostics::error(const Place& at, const std::string& message) { error(at.file, at.line, withMacro(at, message)); }

void Diagnostics::warning(const Place& at, const std::string& message) {
    warning(at.file, at.line, withMacro(at, message));
}

int Diagnostics::errors() const {
    int count = 0;
    for (const Diagnostic& d : sorted()) count += d.severity == Diagnostic::ERROR;
    return count;
}

int Diagnostics::warnings() const {
    int count = 0;
    for (const Diagnostic& d : sorted()) count += d.severity == Diagnostic::WARNING;
    return count;
}

std::vector<Diagnostic> Diagnostics::sorted() const {
    std::vector<Diagnostic> list = found;
    // Stable, so findings on the same line keep the order in which they were reported.
    std::stable_sort(list.begin(), list.end(), [](const Diagnostic& a, const Diagnostic& b) {
        return a.file != b.file ? a.file < b.file : a.line < b.line;
    });
    std::vector<Diagnostic> unique;
    for (const Diagnostic& d : list) {
        bool repeated = false;
        // Sorting has put findings of one place next to each other, so walking back from the end
        // can stop at the first other file or line.
        for (auto it = unique.rbegin(); it != unique.rend() && it->file == d.file && it->line == d.line; ++it)
            if (it->severity == d.severity && it->message == d.message) repeated = true;
        if (!repeated) unique.push_back(d);
    }
    return unique;
}

std::string Diagnostics::format(const Diagnostic& d) {
    return d.file + ":" + std::to_string(d.line) + ": " + (d.severity == Diagnostic::ERROR ? "error" : "warning") +
           ": " + d.message;
}

void Diagnostics::print(std::ostream& out) const {
    for (const Diagnostic& d : sorted()) out << format(d) << "\n";
}
