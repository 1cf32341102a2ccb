// The one-pass !define expansion against the expansion one definition at a time, on many random
// scripts made of the pieces where the two could part: macros used above and below their
// definitions, names inside longer words and after other characters, values holding their own
// or other names, redefinitions, quoted names, continuation backslashes, LF-only and CR line
// ends, "!define" produced by a macro, and the size guard.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "GUI/Script/GUIDefineInTurn.h"
#include "GUI/Script/GUIScriptExpander.h"
#include "Platform/Memory.h"
#include "Platform/Strings.h"
#include "support/ExpanderTest.h"

namespace {

class DefineDifferential : public ExpanderTest {
protected:
    struct Result {
        std::string text;
        std::vector<std::string> console;
    };
    Result onePass(const std::string& text) {
        engine.clearConsole();
        char* buffer = block(text);
        GUIScriptExpander::defineExpansion(&buffer);
        Result result{buffer, engine.consoleLines()};
        freex(buffer);
        return result;
    }
    Result inTurn(const std::string& text) {
        engine.clearConsole();
        char* buffer = block(text);
        expandDefinitionsInTurn(&buffer, 0, true);
        Result result{buffer, engine.consoleLines()};
        freex(buffer);
        return result;
    }
    void expectSame(const std::string& script) {
        const Result expected = inTurn(script);
        const Result actual = onePass(script);
        ASSERT_EQ(actual.text, expected.text) << "script:\n" << script;
        ASSERT_EQ(actual.console, expected.console) << "script:\n" << script;
    }
};

const char* const kPieces[] = {
    "A", "B", "C", "AB", "A", "B", "x", "y", "(A", "A)", "A,B", "\"A\"", "\"A B\"", "\\", "\\ ", "#",
    "!define", "!define", "!define", "!defineA", "x!define", "\t", " ", "  ", "\"", "END", "Q",
};
const char* const kLineEnds[] = {"\r\n", "\r\n", "\r\n", "\r\n", "\n", "\r", "\\\r\n", "\\ \t\r\n"};

std::string randomScript(std::mt19937& random) {
    std::string script;
    const int lines = static_cast<int>(random() % 12);
    for (int line = 0; line < lines; ++line) {
        const unsigned kind = random() % 4;
        if (kind < 2) {
            // A definition: mostly plain names, sometimes a quoted one or none.
            script += random() % 6 == 0 ? "x !define" : "!define";
            script += random() % 8 == 0 ? "\t" : " ";
            const unsigned nameKind = random() % 10;
            if (nameKind == 0) {
                script += "\"A B\"";
            } else if (nameKind == 1) {
                // no name
            } else {
                script += kPieces[random() % 5];
            }
        }
        const int words = static_cast<int>(random() % 6);
        for (int word = 0; word < words; ++word) {
            script += ' ';
            script += kPieces[random() % (sizeof(kPieces) / sizeof(kPieces[0]))];
        }
        if (line + 1 < lines || random() % 2) script += kLineEnds[random() % (sizeof(kLineEnds) / sizeof(kLineEnds[0]))];
    }
    return script;
}

TEST_F(DefineDifferential, RandomScriptsExpandAlike) {
    std::mt19937 random(20270104u);
    for (int i = 0; i < 40000; ++i) expectSame(randomScript(random));
}

TEST_F(DefineDifferential, RandomScriptsExpandAlikeUnderALowSizeLimit) {
    std::mt19937 random(7u);
    for (int i = 0; i < 20000; ++i) {
        GUIScriptExpander::setTextSizeLimit(40 + random() % 80);
        expectSame(randomScript(random));
    }
}

// Hand-made cases the random ones reach only rarely.
TEST_F(DefineDifferential, ChosenScriptsExpandAlike) {
    const std::string scripts[] = {
        // A chain of macros, each used through the next, and one that grows the text fast.
        "!define A B B\r\n!define B C C\r\n!define C D D\r\nA\r\n",
        // A macro whose value makes a definition of the next line's use.
        "!define Q !define\r\nQ Z 1\r\nZ Q Y 2\r\nY Z\r\n",
        // A value holding its own name, then a redefinition that keeps the old name.
        "!define A A x\r\n!define A y\r\nA A\r\n",
        // A quoted name with a space, after plain ones, then plain ones again.
        "!define A 1\r\n!define \"A B\" 2\r\nA B\r\n!define C 3\r\nC A\r\n",
        // Continued over three lines, and a definition at the very end of the text.
        "!define A one \\\r\ntwo \\\r\nthree\r\nA\r\n!define B",
        // The first definition inside a word; LF-only lines swallow the next one.
        "x!define A 1\nA\nA\n!define B A\nB\n",
    };
    for (const std::string& script : scripts) expectSame(script);
    GUIScriptExpander::setTextSizeLimit(60);
    for (const std::string& script : scripts) expectSame(script);
}

}  // namespace
