// The text-entry state on its own: which characters each style accepts, and the length limit.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "GUI/Actions/BuiltIn/GUITextEntry.h"

namespace {

// One row of the style table: the words given to setStyle(), the characters that must be accepted
// and those that must be refused. The strings are walked up to their terminator, so the zero
// character itself cannot be tested.
struct FilterCase {
    const char* style;
    const char* accepted;
    const char* refused;
};

// gtest finds this through the type's namespace and uses it to show a row in its messages, where
// it would otherwise dump raw bytes.
void PrintTo(const FilterCase& c, std::ostream* os) { *os << "style \"" << c.style << "\""; }

class TextEntryFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(TextEntryFilter, StyleWordsDecideTheAcceptedCharacters) {
    const FilterCase& c = GetParam();
    GUITextEntry entry;
    entry.setStyle(c.style);
    for (const char* p = c.accepted; *p; ++p) {
        EXPECT_EQ(entry.filterCharacter(*p), GUITextEntry::FILTER_ACCEPT) << c.style << " '" << *p << "'";
    }
    for (const char* p = c.refused; *p; ++p) {
        EXPECT_EQ(entry.filterCharacter(*p), GUITextEntry::FILTER_REFUSE) << c.style << " '" << *p << "'";
    }
}

// The words can be combined, and NOWS takes white space away from whatever style it joins.
// IPADDRESS overrides NUMERIC: with both, even the digit 1 is refused.
INSTANTIATE_TEST_SUITE_P(Styles, TextEntryFilter,
                         ::testing::Values(FilterCase{"", "a1 .~", ""},
                                           FilterCase{"NUMERIC", "0189", "a .-"},
                                           FilterCase{"ALPHA", "aZ ", "1.-"},
                                           FilterCase{"ALPHANUMERIC", "a1 ", ".-"},
                                           FilterCase{"PRINTABLE", "a1 .~", "\x01"},
                                           FilterCase{"PRINTABLE NOWS", "a1.~", " \t"},
                                           FilterCase{"NUMERIC NOWS", "5", " a"},
                                           FilterCase{"IPADDRESS NUMERIC", "", "1. a"},
                                           FilterCase{"PUNCTUATION SYMBOLS CAPS", "", "a1.!"}));

TEST(TextEntry, LengthLimitMakesTheEntryFullExceptForOverwriting) {
    GUITextEntry entry;
    entry.setMaxLength(2);
    // The limit applies to the starting text as well. The saved copy is cut in the same way, so
    // cancelling could only bring back ab and not abcd.
    entry.begin(nullptr, "abcd");
    EXPECT_STREQ(entry.getEditText(), "ab");
    EXPECT_STREQ(entry.getSavedText(), "ab");
    // The second argument selects inserting. A full entry has no room for another character, but
    // overwriting b or a keeps the length at 2 and is allowed.
    EXPECT_EQ(entry.insertCharacter('x', true), GUITextEntry::FILTER_FULL);
    entry.handleKey(GUITextEntry::mKEY_HOME, true);
    EXPECT_EQ(entry.insertCharacter('x', false), GUITextEntry::FILTER_ACCEPT);
    EXPECT_STREQ(entry.getEditText(), "xb");
    EXPECT_STREQ(entry.displayText(), "xIb");
}

TEST(TextEntry, TheBufferNeverHoldsMoreThan255Characters) {
    GUITextEntry entry;
    // Larger limits are brought down to 255, and a negative one leaves just that ceiling.
    entry.setMaxLength(1000);
    EXPECT_EQ(entry.getMaxLength(), 255);
    entry.setMaxLength(-1);
    entry.begin(nullptr, "");
    for (int i = 0; i < 300; ++i) entry.handleKey('a', true);
    EXPECT_EQ(entry.getLength(), 255);
    // The displayed text is one longer than the stored 255 because of the caret mark.
    EXPECT_EQ(static_cast<int>(std::string(entry.displayText()).size()), 256);
}

TEST(TextEntry, KeysOnlyMatterWhileEditing) {
    GUITextEntry entry;
    EXPECT_FALSE(entry.handleKey('a', true));
    entry.begin(nullptr, "");
    // The result tells whether the entry consumed the key. The same key was turned away before
    // begin().
    EXPECT_TRUE(entry.handleKey('a', true));
    EXPECT_TRUE(entry.handleKey('a', false));   // the release of a printable key is consumed too
    EXPECT_FALSE(entry.handleKey(130, true));   // caret keys move the caret and pass on
    // The caret did move from 1 to 0, although the key was reported as not consumed.
    EXPECT_EQ(entry.getCursor(), 0);
    EXPECT_FALSE(entry.handleKey(200, true));   // other keys: untouched
    EXPECT_STREQ(entry.getEditText(), "a");
    entry.end(true);
    EXPECT_FALSE(entry.isEditing());
}

}  // namespace
