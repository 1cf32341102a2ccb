// The tokenizer: separators, quotes, comments, plain reading, filters and the limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GUI/Script/GUIParser.h"
#include "Platform/Memory.h"

namespace {

// Feeds short texts to the tokenizer and compares the tokens that come back, first with default
// separators, then with plain reading, custom separators and placeholder filters. A text is set
// once and read by repeated getNextToken calls until one returns null; filters sit on a stack of
// levels and are applied to tokens as they are read. Filters belong to the parser and not to the
// text, so they stay in force when a test sets a new text. The last tests push the fixed sizes to
// their limits and check that reading does not allocate.
class Parser : public ::testing::Test {
protected:
    void SetUp() override { parser.initialize(); }

    // Every token of `text`, read with the default separators.
    std::vector<std::string> tokens(const std::string& text) {
        // The parser reads from this memory while tokens are fetched, so it is a member and must
        // not change until reading is over.
        buffer.assign(text.begin(), text.end());
        buffer.push_back('\0');
        parser.setParseData(buffer.data(), -1);
        std::vector<std::string> result;
        for (const char* token = parser.getNextToken(); token; token = parser.getNextToken()) {
            // Copied at once, because the parser returns its tokens in a shared buffer that the
            // next read fills again.
            result.emplace_back(token);
            if (result.size() > 100) break;  // a reader that never ends fails here, not by hanging
        }
        return result;
    }

    GUIParser parser;
    std::vector<char> buffer;
};

using Tokens = std::vector<std::string>;

TEST_F(Parser, SplitsQuotesAndComments) {
    // Quotes switch quoting on and off without ending a token, so a"b c"d reads as the single
    // token "ab cd". An empty pair of quotes gives no token, and '#' starts a comment even inside
    // quotes, so "a#b" c gives only "a".
    const struct {
        const char* text;
        Tokens expected;
    } cases[] = {
        {"  NAME\t\tvalue\r\n\r\nEND", {"NAME", "value", "END"}},
        {"NAME \"two words\" END", {"NAME", "two words", "END"}},
        {"VALUE \"\" END", {"VALUE", "END"}},
        {"a\"b c\"d e", {"ab cd", "e"}},
        {"ab#cd ef\r\nnext", {"ab", "next"}},
        {"# only a comment", {}},
        {"#first\r\n#second\r\nword", {"word"}},
        {"\"a#b\" c", {"a"}},
        {"", {}},
        {" \t\r\n ", {}},
        {"tail", {"tail"}},
        // A quote inside a comment flips quoting: after the comment ends at the line end, the
        // line end and the spaces that follow are stored up to the next quote.
        {"# say \"hi\r\nfoo bar\"x next", {"\nfoo barx", "next"}},
    };
    for (const auto& c : cases) EXPECT_EQ(tokens(c.text), c.expected) << "text: " << c.text;
}

TEST_F(Parser, EndsAtTheNulAndStaysThere) {
    char text[] = "one two";
    parser.setParseData(text, -1);
    EXPECT_STREQ(parser.getNextToken(), "one");
    EXPECT_STREQ(parser.getNextToken(), "two");
    EXPECT_EQ(parser.getNextToken(), nullptr);
    EXPECT_EQ(parser.getNextToken(), nullptr);
}

TEST_F(Parser, PlainReadingTakesTheRestOfTheLine) {
    char text[] = "GUI_COMMAND  A \"q\" # c\r\nNEXT line";
    parser.setParseData(text, -1);
    EXPECT_STREQ(parser.getNextToken(), "GUI_COMMAND");
    // Both spaces after GUI_COMMAND are still there: a token leaves the separator that ended it
    // unread. In plain reading, quotes and '#' are ordinary characters.
    EXPECT_STREQ(parser.getNextToken("\r\n", true), "  A \"q\" # c");
    // The line end left over from the previous read is skipped as leading separators.
    EXPECT_STREQ(parser.getNextToken("\r\n", true), "NEXT line");
    EXPECT_EQ(parser.getNextToken("\r\n", true), nullptr);
}

TEST_F(Parser, CustomSeparatorsWithoutLineEndsKeepACommentToTheEnd) {
    char text[] = "a,b#c\r\nd";
    parser.setParseData(text, -1);
    EXPECT_STREQ(parser.getNextToken(",", false), "a");
    EXPECT_STREQ(parser.getNextToken(",", false), "b");
    // A comment ends only at a line end that is among the separators. With "," alone it runs on
    // over the "d" of the next line.
    EXPECT_EQ(parser.getNextToken(",", false), nullptr);
}

TEST_F(Parser, RefusesACompressedTextAndKeepsReadingThePreviousOne) {
    char first[] = "alpha beta";
    char compressed[] = "COMPRESSED data";
    parser.setParseData(first, -1);
    EXPECT_STREQ(parser.getNextToken(), "alpha");
    parser.setParseData(compressed, -1);
    // The refused text must not move the read position: "alpha" was taken already, so "beta" comes
    // next.
    EXPECT_STREQ(parser.getNextToken(), "beta");
}

TEST_F(Parser, ReadsNothingBeforeAnyText) {
    EXPECT_EQ(parser.getNextToken(), nullptr);
    GUIParser bare;  // not even initialized
    EXPECT_EQ(bare.getNextToken(), nullptr);
    EXPECT_FALSE(bare.pushFilterStack());
}

TEST_F(Parser, FourNumbersWithMissingOnesAsZero) {
    char text[] = "1.5 -2";
    parser.setParseData(text, -1);
    // Preset to 9, so the zeros below prove that missing numbers are written and not skipped.
    float a = 9, b = 9, c = 9, d = 9;
    parser.readNextFourNumbers(&a, &b, &c, &d);
    EXPECT_FLOAT_EQ(a, 1.5f);
    EXPECT_FLOAT_EQ(b, -2.0f);
    EXPECT_FLOAT_EQ(c, 0.0f);
    EXPECT_FLOAT_EQ(d, 0.0f);
}

// Script numbers are finite: NaN reads as 0, infinities and huge values are held at the limit.
TEST_F(Parser, FourNumbersAreFiniteAndWithinTheLimit) {
    char text[] = "1e39 -inf nan 7 inf 1e20 -1e20 NAN";
    parser.setParseData(text, -1);
    float n[8];
    parser.readNextFourNumbers(&n[0], &n[1], &n[2], &n[3]);
    parser.readNextFourNumbers(&n[4], &n[5], &n[6], &n[7]);
    const float limit = 1.0e9f;
    const float expected[8] = {limit, -limit, 0.0f, 7.0f, limit, limit, -limit, 0.0f};
    for (int i = 0; i < 8; ++i) {
        // The C runtimes differ on the word "inf": glibc reads infinity (held at the limit), the
        // Windows runtime reads no number at all (0). Either way it is finite and within it.
        const bool infWord = i == 1 || i == 4;
        if (infWord && n[i] == 0.0f) continue;
        EXPECT_EQ(n[i], expected[i]) << "number " << i;
    }
}

TEST_F(Parser, FiltersReplacePlaceholdersInDefinitionOrder) {
    ASSERT_TRUE(parser.pushFilterStack());
    const char* values[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K"};
    // Eleven filters, $param0 to $param10, are as many as one level holds. In "$param10" the
    // earlier "$param1" turns into B first and leaves "B0", so the value K never appears.
    for (int i = 0; i < 11; ++i) {
        const std::string name = "$param" + std::to_string(i);
        ASSERT_TRUE(parser.defineFilter(name.c_str(), values[i]));
    }
    // "$param10" holds "$param1", which is defined (and applied) first.
    EXPECT_EQ(tokens("$param0_$param1 $param10 x$param2y \"$param3 $param4\""),
              (Tokens{"A_B", "B0", "xCy", "D E"}));
}

TEST_F(Parser, OnlyTheTopLevelApplies) {
    ASSERT_TRUE(parser.pushFilterStack());
    parser.defineFilter("X", "outer");
    EXPECT_EQ(tokens("X"), Tokens{"outer"});
    ASSERT_TRUE(parser.pushFilterStack());
    parser.defineFilter("Y", "inner");
    // A new level starts empty and hides the one below, so X is left as it is until the pop brings
    // "outer" back.
    EXPECT_EQ(tokens("X Y"), (Tokens{"X", "inner"}));
    parser.popFilterStack();
    EXPECT_EQ(tokens("X Y"), (Tokens{"outer", "Y"}));
    parser.popFilterStack();
    EXPECT_EQ(tokens("X"), Tokens{"X"});
    parser.popFilterStack();  // popping the base level changes nothing
    EXPECT_EQ(parser.getFilterLevel(), 0);
}

TEST_F(Parser, AFilterThatEmptiesATokenGivesAnEmptyToken) {
    ASSERT_TRUE(parser.pushFilterStack());
    parser.defineFilter("$param0", "");
    char text[] = "$param0 next";
    parser.setParseData(text, -1);
    const char* token = parser.getNextToken();
    // An empty token is not the end of the text. Only a null pointer is, so reading loops must
    // test the pointer and not the first character.
    ASSERT_NE(token, nullptr);
    EXPECT_STREQ(token, "");
    EXPECT_STREQ(parser.getNextToken(), "next");
}

TEST_F(Parser, AValueHoldingItsOwnNameIsInsertedOncePerOccurrence) {
    ASSERT_TRUE(parser.pushFilterStack());
    parser.defineFilter("$param0", "<$param0>");
    // The search goes on behind the inserted value; searching the value again would keep finding
    // $param0 inside it.
    EXPECT_EQ(tokens("$param0-$param0"), Tokens{"<$param0>-<$param0>"});
}

TEST_F(Parser, LimitsCutOrRefuseWithoutOverflow) {
    // A token longer than the shared buffer is cut at 10 239 characters; the next one is intact.
    const std::string longWord(20000, 'w');
    const Tokens read = tokens(longWord + " after");
    ASSERT_EQ(read.size(), 2u);
    // One byte of the buffer is kept for the terminating NUL, hence the size less one.
    EXPECT_EQ(read[0], std::string(GUIParser::mTOKEN_BUFFER_SIZE - 1, 'w'));
    EXPECT_EQ(read[1], "after");

    // Substitution grows a token to at most 199 characters.
    ASSERT_TRUE(parser.pushFilterStack());
    const std::string value(255, 'v');
    parser.defineFilter("$param0", (value + "TOO LONG").c_str());  // the value is cut at 255
    const Tokens grown = tokens("x$param0$param0");
    ASSERT_EQ(grown.size(), 1u);
    // The "x" and 198 v's make 199 characters, which with the NUL fill the work buffer of 200. The
    // first value alone overruns that, so nothing of the second shows.
    EXPECT_EQ(grown[0], "x" + std::string(GUIParser::mFILTER_WORK_SIZE - 2, 'v'));

    // The twelfth filter of a level is refused: its placeholder reads as itself.
    for (int i = 1; i < 11; ++i) EXPECT_TRUE(parser.defineFilter(("$n" + std::to_string(i)).c_str(), "n"));
    // $param0 and the ten $n names make eleven, so the level is full here.
    EXPECT_FALSE(parser.defineFilter("$extra", "e"));
    EXPECT_EQ(tokens("$extra"), Tokens{"$extra"});
    // Back to the base level, so that the loop below counts its pushes from 0.
    parser.popFilterStack();

    // Nine levels above the base, then pushes are refused.
    for (int i = 0; i < GUIParser::mMAX_FILTER_LEVEL; ++i) EXPECT_TRUE(parser.pushFilterStack());
    EXPECT_FALSE(parser.pushFilterStack());
    EXPECT_EQ(parser.getFilterLevel(), GUIParser::mMAX_FILTER_LEVEL);
}

TEST_F(Parser, ReadingAllocatesNothing) {
    std::string text;
    for (int i = 0; i < 2000; ++i) text += "WORD \"quoted text\" 12.5 # comment\r\n";
    ASSERT_TRUE(parser.pushFilterStack());
    parser.defineFilter("WORD", "replaced");
    buffer.assign(text.begin(), text.end());
    buffer.push_back('\0');
    parser.setParseData(buffer.data(), -1);

    // Everything that allocates, the text, the buffer and the filter, is done before this
    // snapshot, so the difference belongs to reading alone, filter substitution included.
    const MemoryCounters before = memoryTotalCounters();
    int count = 0;
    while (parser.getNextToken()) ++count;
    const MemoryCounters after = memoryTotalCounters();
    // Three tokens a line, the replaced WORD, the quoted text and 12.5, over 2000 lines; the count
    // proves that the whole text was read.
    EXPECT_EQ(count, 6000);
    EXPECT_EQ(after.allocations, before.allocations);
}

}  // namespace
