/*
 * Checks the material definition parser on text alone, without a renderer: what it accepts, what
 * it leaves at the defaults, and the exact message for each kind of refusal.
 */
#include <gtest/gtest.h>

#include <string>

#include "Pictor/MaterialDefinition.h"

namespace {

TEST(MaterialDefinition, ReadsEveryKeywordWithCrLfAndComments) {
    MaterialDefinition definition;
    char error[64] = "";
    // Keywords and values come in mixed case, with indented and blank lines, a space after the
    // texture name that must not become part of it, and a last line without a line end.
    ASSERT_TRUE(parseMaterialDefinition(
        "# menu backdrop\r\nBLEND add\r\n\r\n  texture   textures/menu_background.png \r\nfilter NEAREST",
        &definition, error, sizeof(error)))
        << error;
    EXPECT_EQ(MATERIAL_BLEND_ADD, definition.blend);
    EXPECT_STREQ("textures/menu_background.png", definition.texture);
    EXPECT_FALSE(definition.linearFilter);
}

TEST(MaterialDefinition, EmptyTextKeepsTheDefaults) {
    MaterialDefinition definition;
    // The error buffer may be null with size 0 when the text parses.
    ASSERT_TRUE(parseMaterialDefinition("", &definition, nullptr, 0));
    EXPECT_EQ(MATERIAL_BLEND_ALPHA, definition.blend);
    EXPECT_TRUE(definition.linearFilter);
    EXPECT_STREQ("", definition.texture);
}

TEST(MaterialDefinition, RefusesWhatItCannotRead) {
    const std::string longName(300, 'x');
    struct Case {
        std::string text;
        const char* error;
    } cases[] = {
        {"blend alpha\nblend screen\n", "line 2: blend is alpha, add, modulate or none"},
        {"colour red\n", "line 1: unknown keyword"},
        {"texture\n", "line 1: missing value"},
        {"texture " + longName + "\n", "line 1: value too long"},  // refused, never cut
        {"filter smooth", "line 1: filter is linear or nearest"},
    };
    // Lines count from 1, and a good first line does not save a text whose second is bad.
    for (const Case& c : cases) {
        MaterialDefinition definition;
        char error[64] = "";
        EXPECT_FALSE(parseMaterialDefinition(c.text.c_str(), &definition, error, sizeof(error))) << c.text;
        EXPECT_STREQ(c.error, error);
    }
}

}  // namespace
