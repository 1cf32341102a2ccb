// !include and !define expansion of a definition text, through the fake engine's files.
#include <gtest/gtest.h>

#include <string>

#include "GUI/Script/GUIScriptExpander.h"
#include "Platform/Memory.h"
#include "Platform/Strings.h"
#include "support/ExpanderTest.h"

namespace {

class Expansion : public ExpanderTest {
protected:
    std::string includes(const std::string& text, const char* fileName = "main.txt") {
        char* buffer = block(text);
        GUIScriptExpander::includeExpansion(&buffer, fileName);
        std::string result = buffer;
        freex(buffer);
        return result;
    }
    std::string defines(const std::string& text) {
        char* buffer = block(text);
        GUIScriptExpander::defineExpansion(&buffer);
        std::string result = buffer;
        freex(buffer);
        return result;
    }
};

TEST_F(Expansion, IncludeReplacesTheDirectiveLine) {
    engine.addFile("b.txt", "B1\r\nB2");
    // Text after the name on the directive's line is dropped; text before it stays. The
    // engine's bytes are not NUL-terminated: only `size` of them may be copied.
    EXPECT_EQ(includes("A\r\nx !include b.txt dropped\r\nC"), "A\r\nx B1\r\nB2\r\nC");
    // On a comment line the file lands after the '#', so its first line joins the comment.
    EXPECT_EQ(includes("# !include b.txt\r\nC"), "# B1\r\nB2\r\nC");
    // Quoted names, and a directive on the last line without a line end.
    engine.addFile("with space.txt", "S");
    EXPECT_EQ(includes("!include \"with space.txt\""), "S");
}

TEST_F(Expansion, IncludesInsideIncludesAndRepeatedIncludes) {
    engine.addFile("outer.txt", "O[\r\n!include inner.txt\r\n]O");
    engine.addFile("inner.txt", "I");
    EXPECT_EQ(includes("!include outer.txt\r\n!include inner.txt\r\n!include inner.txt\r\n"),
              "O[\r\nI\r\n]O\r\nI\r\nI\r\n");
    EXPECT_EQ(engine.loadFileTemporaryCalls(), 4);
}

TEST_F(Expansion, AMissingFileOrNameLeavesTheDirectiveOut) {
    EXPECT_EQ(includes("a\r\n!include nowhere.txt\r\nb"), "a\r\n\r\nb");
    EXPECT_EQ(includes("a\r\n!include"), "a\r\n");
    EXPECT_TRUE(engine.consoleLines().empty());
}

TEST_F(Expansion, ALongIncludeNameIsCutAt255Characters) {
    const std::string longName(300, 'n');
    engine.addFile(longName.substr(0, 255), "cut");
    EXPECT_EQ(includes("!include " + longName + "\r\n"), "cut\r\n");
    ASSERT_EQ(engine.temporaryNames().size(), 1u);
    EXPECT_EQ(engine.temporaryNames()[0].size(), 255u);
}

TEST_F(Expansion, AFileThatIncludesItselfEndsWithAMessage) {
    engine.addFile("loop.txt", "L\r\n!include loop.txt\r\n");
    engine.addFile("a.txt", "A\r\n!include b.txt\r\n");
    engine.addFile("b.txt", "B\r\n!include A.TXT\r\n");  // names match ignoring case

    EXPECT_EQ(includes("!include loop.txt\r\nend"), "L\r\n\r\n\r\nend");
    EXPECT_EQ(engine.consoleLinesWith("[loop.txt] includes itself").size(), 1u);

    EXPECT_EQ(includes("!include a.txt\r\n"), "A\r\nB\r\n\r\n\r\n\r\n");
    EXPECT_EQ(engine.consoleLinesWith("[A.TXT] includes itself").size(), 1u);

    // The definition itself counts too.
    EXPECT_EQ(includes("x\r\n!include main.txt\r\n", "main.txt"), "x\r\n\r\n");
    EXPECT_EQ(engine.consoleLinesWith("[main.txt] includes itself").size(), 1u);
}

TEST_F(Expansion, DepthAndCountLimitsStopRunawayIncludes) {
    // A chain of distinct names deeper than the limit.
    for (int i = 0; i < 40; ++i) {
        engine.addFile("d" + std::to_string(i) + ".txt", "!include d" + std::to_string(i + 1) + ".txt\r\n");
    }
    includes("!include d0.txt\r\n");
    EXPECT_EQ(engine.loadFileTemporaryCalls(), GUIScriptExpander::mMAX_INCLUDE_DEPTH);
    EXPECT_EQ(engine.consoleLinesWith("nested deeper than").size(), 1u);

    // A file that includes another one twice, which includes another one twice, ...: the
    // count limit ends it.
    for (int i = 0; i < 12; ++i) {
        const std::string next = "!include w" + std::to_string(i + 1) + ".txt\r\n";
        engine.addFile("w" + std::to_string(i) + ".txt", next + next);
    }
    engine.clearConsole();
    includes("!include w0.txt\r\n");
    EXPECT_EQ(engine.consoleLinesWith("more than").size(), 1u);
}

TEST_F(Expansion, DefineReplacesWholeWordsBelowItsLine) {
    // The value runs to the end of the definition: the CR became a space and is part of it.
    EXPECT_EQ(defines("A B\r\n!define A 1\r\nA B A\r\n"), "A B\r\n 1  B 1 \r\n");
    // Not inside a longer word, nor after a character that is no separator.
    EXPECT_EQ(defines("!define W 5\r\nWW (W) W \"W\"\r\n"), " WW (W) 5  \"5 \"\r\n");
}

TEST_F(Expansion, DefineValueIsTheRawRestOfItsLine) {
    // The opening quote is not part of the value; the closing quote and a comment are.
    EXPECT_EQ(defines("!define T \"x y\" # note\r\nT\r\n"), " x y\" # note \r\n");
    // A value holding its own name is inserted once per occurrence, not expanded again.
    EXPECT_EQ(defines("!define A xAx A\r\nA.A A\r\n"), " A.A xAx A \r\n");
    // A later definition may use an earlier macro in its value.
    EXPECT_EQ(defines("!define A 1\r\n!define B x A\r\nB\r\n"), "  x 1  \r\n");
}

TEST_F(Expansion, ContinuedDefinitionsAndLineFeedOnlyFiles) {
    // Two continuation backslashes (the second followed by a tab): three lines, line breaks
    // turned into spaces.
    EXPECT_EQ(defines("!define L a \\\r\nb \\\t\r\nc\r\nL\r\n"), " a    b  \t  c \r\n");
    // With LF-only line ends a definition swallows the line that follows it.
    EXPECT_EQ(defines("!define A 1\nx A\nA\n"), " 1 x A\n");
}

TEST_F(Expansion, DefinesWithoutNameOrValue) {
    EXPECT_EQ(defines("text\r\n!define"), "text\r\n");
    EXPECT_EQ(defines("!define\r\nX\r\n"), " X\r\n");  // no name on its own line: nothing defined
    EXPECT_EQ(defines("!define EMPTY\r\na EMPTY b\r\n"), " a  b\r\n");
    // "!defined" is no directive.
    EXPECT_EQ(defines("!defined X 1\r\nX\r\n"), "!defined X 1\r\nX\r\n");
}

TEST_F(Expansion, RunawayMacrosStopAtTheSizeLimit) {
    // Each macro's value holds many uses of the next one: the text would grow exponentially.
    std::string text;
    const std::string wide(8000, 'z');
    text += "!define M3 " + wide + "\r\n";
    std::string uses;
    for (int i = 0; i < 2000; ++i) uses += " M3";
    text += "!define M2" + uses.substr(0, 8000) + "\r\n";
    text += "M2 M2 M2 M2 M2 M2 M2 M2 M2 M2 M2 M2 M2 M2 M2 M2\r\n";
    const std::string result = defines(text);
    EXPECT_LE(result.size(), GUIScriptExpander::mMAX_TEXT_SIZE);
    EXPECT_EQ(engine.consoleLinesWith("would make the text larger").size(), 1u);
}

// A lowered limit is met exactly where it lies: the text may reach it but not pass it, for an
// include as for a macro, and the message names the limit in force.
TEST_F(Expansion, ALoweredSizeLimitStopsExpansionAtItsOwnSize) {
    engine.addFile("big.txt", std::string(100, 'b'));
    // The value runs to the end of the definition: its CR, now a space, belongs to it.
    const std::string value = std::string(25, 'v') + " ";
    struct Case {
        const char* what;
        std::string text;
        std::string expanded;  // the text expanded
        std::string stopped;   // the text when the limit refuses the expansion
    };
    const Case cases[] = {
        {"include", "x\r\n!include big.txt\r\n", "x\r\n" + std::string(100, 'b') + "\r\n", "x\r\n\r\n"},
        // A refused macro is defined no more: its uses stay as they are.
        {"define", "!define M " + std::string(25, 'v') + "\r\nM M M M\r\n",
         " " + value + " " + value + " " + value + " " + value + "\r\n", " M M M M\r\n"},
    };
    for (const Case& c : cases) {
        for (const size_t limit : {c.expanded.size() + 100, c.expanded.size(), c.expanded.size() - 1}) {
            SCOPED_TRACE(std::string(c.what) + ", limit " + std::to_string(limit));
            engine.clearConsole();
            GUIScriptExpander::setTextSizeLimit(limit);
            ASSERT_EQ(GUIScriptExpander::textSizeLimit(), limit);
            const bool fits = c.expanded.size() <= limit;
            EXPECT_EQ(c.what[0] == 'i' ? includes(c.text) : defines(c.text), fits ? c.expanded : c.stopped);
            const std::string message = "larger than " + std::to_string(limit) + " bytes";
            EXPECT_EQ(engine.consoleLinesWith(message).size(), fits ? 0u : 1u);
        }
    }
    // 0 and anything above the built-in limit set the built-in limit back.
    GUIScriptExpander::setTextSizeLimit(0);
    EXPECT_EQ(GUIScriptExpander::textSizeLimit(), GUIScriptExpander::mMAX_TEXT_SIZE);
    GUIScriptExpander::setTextSizeLimit(10);
    GUIScriptExpander::setTextSizeLimit(GUIScriptExpander::mMAX_TEXT_SIZE + 1);
    EXPECT_EQ(GUIScriptExpander::textSizeLimit(), GUIScriptExpander::mMAX_TEXT_SIZE);
}

}  // namespace
