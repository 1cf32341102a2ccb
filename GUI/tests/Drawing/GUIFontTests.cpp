// Bitmap fonts: what a menu author's font files give, glyph by glyph, and what broken files do.
#include <map>
#include <string>

#include "GUI/Drawing/GUIFont.h"
#include "GUI/Resources/GUIResourceManager.h"
#include "GUI/Resources/GUITexture.h"
#include "support/DrawingServices.h"

namespace {

// One glyph's answer as plain numbers. The corners are fractions of the image, while advance and
// height are in pixels. The field order matters because the expected values are written as brace
// lists.
struct Glyph {
    float u0, v0, u1, v1, advance, height;
};

// getGlyph has to answer true here even for an absent code or a font that failed to load. Such
// glyphs are recognised by their zeros, not by the return value.
Glyph glyphOf(const GUIFont& font, unsigned char code) {
    float topLeft[2], bottomRight[2], size[2];
    EXPECT_TRUE(font.getGlyph(code, topLeft, bottomRight, size));
    return Glyph{topLeft[0], topLeft[1], bottomRight[0], bottomRight[1], size[0], size[1]};
}

// "cellsize w h" followed by one line per code from 0 to `last`, each "k 0 0 0 0" unless
// `lines` gives it.
std::string metrics(const char* cellLine, int last, const std::map<int, std::string>& lines) {
    std::string text = std::string(cellLine) + "\n";
    // `last` is included, so 255 writes 256 lines.
    for (int k = 0; k <= last; ++k) {
        auto found = lines.find(k);
        // The filler line keeps the count in step: the font expects the line for code k at
        // position k, so leaving out an unused code would make every later line fail to match.
        // Width 0 means the filler takes no cell in the image.
        text += found != lines.end() ? found->second : std::to_string(k) + " 0 0 0 0";
        text += "\n";
    }
    return text;
}

class GUIFontTest : public DrawingServices {
protected:
    void SetUp() override {
        DrawingServices::SetUp();
        resources.initialize();
    }
    GUIResourceManager resources;
};

// Follows one font from its files to the rectangles. A glyph's right edge is its left edge plus
// its width, and its advance is one pixel more than the width: A starts at 24, is 7 wide, ends at
// 31 and advances 8. The bottom edge is one cell height, 10 pixels, below the top.
TEST_F(GUIFontTest, SmallFixtureFontGivesItsGlyphRectangles) {
    renderer.addTexture("fonts/small.png", 64, 32);
    ASSERT_TRUE(files.addFromDisk("fonts/small.dat", "data/fonts/small.dat"));
    // The font is asked for without an extension. The same name with .png gives the image and with
    // .dat the metrics.
    GUIFont* font = resources.findFont("fonts/small");
    ASSERT_NE(font, nullptr);
    ASSERT_TRUE(font->isLoaded());
    EXPECT_TRUE(font->isNamed("fonts/small"));
    EXPECT_EQ(font->getCellWidth(), 24);
    EXPECT_EQ(font->getCellHeight(), 10);
    EXPECT_EQ(resources.getTexture(font->getTextureIndex())->getName(), std::string("fonts/small.png"));

    // 64 / 24 = 2 cells to a row; present glyphs in code order: space, A | B, D.
    const struct {
        unsigned char code;
        Glyph expected;
    } cases[] = {
        {' ', {0.0f, 0.0f, 4.0f / 64, 10.0f / 32, 5, 10}},
        {'A', {24.0f / 64, 0.0f, 31.0f / 64, 10.0f / 32, 8, 10}},
        {'B', {0.0f, 10.0f / 32, 6.0f / 64, 20.0f / 32, 7, 10}},
        {'C', {0, 0, 0, 0, 0, 0}},  // width 0: absent, takes no cell
        {'D', {24.0f / 64, 10.0f / 32, 29.0f / 64, 20.0f / 32, 6, 10}},
        {'!', {0, 0, 0, 0, 0, 0}},  // "33 5 0": three numbers only
        {'E', {0, 0, 0, 0, 0, 0}},  // the file ends before code 69
        {200, {0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const Glyph g = glyphOf(*font, c.code);
        EXPECT_FLOAT_EQ(g.u0, c.expected.u0) << c.code;
        EXPECT_FLOAT_EQ(g.v0, c.expected.v0) << c.code;
        EXPECT_FLOAT_EQ(g.u1, c.expected.u1) << c.code;
        EXPECT_FLOAT_EQ(g.v1, c.expected.v1) << c.code;
        EXPECT_EQ(g.advance, c.expected.advance) << c.code;
        EXPECT_EQ(g.height, c.expected.height) << c.code;
    }
    // Asked again by name: the same font, loaded once.
    EXPECT_EQ(resources.findFont("fonts/small"), font);
    // The second findFont must be answered from the table, so the image is still loaded only once.
    EXPECT_EQ(renderer.textureLoads("fonts/small.png"), 1);
}

// The row comes from counting present glyphs, not from the code. 256 / 16 = 16 cells to a row, and
// codes 40 to 59 are glyphs 0 to 19, so code 56 is the first in row 1.
TEST_F(GUIFontTest, SeventeenthPresentGlyphStartsTheSecondRow) {
    renderer.addTexture("grid.png", 256, 128);
    std::map<int, std::string> lines;
    for (int k = 40; k < 60; ++k) lines[k] = std::to_string(k) + " 9 0 " + std::to_string(k) + " 0";
    // The second number is the width and the fourth the left edge in pixels: 32 / 256 on the left,
    // (32 + 10) / 256 on the right and an advance of 10 + 1.
    lines[65] = "65 10 0 32 0";
    files.add("grid.dat", metrics("cellsize 16 16", 255, lines));
    GUIFont* font = resources.findFont("grid");
    ASSERT_TRUE(font && font->isLoaded());
    EXPECT_FLOAT_EQ(glyphOf(*font, 55).v0, 0.0f);         // n = 15, still row 0
    EXPECT_FLOAT_EQ(glyphOf(*font, 56).v0, 16.0f / 128);  // n = 16: row 1
    EXPECT_FLOAT_EQ(glyphOf(*font, 56).v1, 32.0f / 128);
    const Glyph a = glyphOf(*font, 65);
    EXPECT_EQ(a.advance, 11);
    EXPECT_FLOAT_EQ(a.u0, 32.0f / 256);
    EXPECT_FLOAT_EQ(a.u1, 42.0f / 256);
}

// Each line is checked against the code expected at its position, counting from 0 after the cell
// line, and a line that does not match leaves that code absent. In the first case the line for 32
// stands where code 0 is due. In the CR case the bare CR uses up code 1, so the line for 1 is
// compared with 2.
TEST_F(GUIFontTest, MalformedAndMisplacedLines) {
    renderer.addTexture("f.png", 64, 64);
    const struct {
        const char* what;
        std::string text;
        unsigned char code;
        bool present;
    } cases[] = {
        {"lines from code 32 on carry the wrong codes", "cellsize 8 8\n32 5 0 0 0\n33 5 0 8 0\n", 32, false},
        {"empty lines are skipped without shifting codes", "cellsize 8 8\n\n0 0 0 0 0\n\n\n1 5 0 8 0\n", 1,
         true},
        {"a line holding only CR takes the next code's place", "cellsize 8 8\n0 0 0 0 0\r\n\r\n1 5 0 8 0\r\n",
         1, false},
        {"CR before LF is ignored by the numbers", "cellsize 8 8\r\n0 3 0 0 0\r\n", 0, true},
        {"four numbers are not enough", "cellsize 8 8\n0 3 0 0\n", 0, false},
        {"a negative code never matches", "cellsize 8 8\n-1 3 0 0 0\n0 3 0 0 0\n", 0, false},
        {"text after the numbers does not matter", "cellsize 8 8\n0 3 0 0 0 extra\n", 0, true},
        {"last line without a line feed", "cellsize 8 8\n0 3 0 0 0", 0, true},
    };
    for (const auto& c : cases) {
        // A new manager for each case, because findFont hands back a font already loaded under
        // that name and would go on testing the first case's metrics.
        GUIResourceManager table;
        table.initialize();
        files.add("f.dat", c.text);
        GUIFont* font = table.findFont("f");
        ASSERT_TRUE(font && font->isLoaded()) << c.what;
        // A loaded font returns a record for an absent code too, so presence has to be read from
        // the flag and not from the pointer.
        const GUIGlyph* glyph = font->findGlyph(c.code);
        ASSERT_NE(glyph, nullptr);
        EXPECT_EQ(glyph->present != 0, c.present) << c.what;
    }
}

// 32 / 40 is 0 in whole numbers, but the font must still count one column. Each glyph then starts
// a row of its own, 8 pixels below the one before.
TEST_F(GUIFontTest, CellWiderThanTheImageStillGivesOneColumn) {
    renderer.addTexture("wide.png", 32, 64);
    files.add("wide.dat", "cellsize 40 8\n0 3 0 0 0\n1 3 0 0 0\n2 3 0 0 0\n");
    GUIFont* font = resources.findFont("wide");
    ASSERT_TRUE(font && font->isLoaded());
    EXPECT_FLOAT_EQ(glyphOf(*font, 0).v0, 0.0f);
    EXPECT_FLOAT_EQ(glyphOf(*font, 1).v0, 8.0f / 64);
    EXPECT_FLOAT_EQ(glyphOf(*font, 2).v0, 16.0f / 64);
}

// Each name breaks one thing: no image, no metrics file, a cell width that is no number, a cell
// height of 0, and an empty metrics file.
TEST_F(GUIFontTest, FailedLoadsKeepNoName) {
    renderer.addTexture("nodat.png", 64, 64);
    renderer.addTexture("badcell.png", 64, 64);
    renderer.addTexture("zerocell.png", 64, 64);
    renderer.addTexture("empty.png", 64, 64);
    files.add("noimage.dat", "cellsize 8 8\n0 3 0 0 0\n");
    files.add("badcell.dat", "cellsize eight 8\n0 3 0 0 0\n");
    files.add("zerocell.dat", "cellsize 8 0\n0 3 0 0 0\n");
    files.add("empty.dat", "");
    const char* names[] = {"noimage", "nodat", "badcell", "zerocell", "empty"};
    for (const char* name : names) {
        GUIResourceManager table;
        table.initialize();
        GUIFont* font = table.findFont(name);
        // A failed load still returns a font object, so callers have to ask isLoaded and cannot
        // rely on a null check.
        ASSERT_NE(font, nullptr) << name;
        EXPECT_FALSE(font->isLoaded()) << name;
        EXPECT_EQ(font->getName(), nullptr) << name;
        EXPECT_FALSE(font->isNamed(name)) << name;
        EXPECT_EQ(glyphOf(*font, 0).advance, 0.0f) << name;
        // Such a font never matches a lookup: every request tries again in another slot.
        EXPECT_NE(table.findFont(name), font) << name;
    }
}

// Metrics of a 64 x 64 image whose cells or glyphs would reach outside it, or whose numbers do
// not fit a whole number at all, are refused like any other broken font.
TEST_F(GUIFontTest, MetricsReachingOutsideTheImageAreRefused) {
    // Sixteen glyphs of width 5 in cells of 8 x 32: eight to a row, two rows fill the image.
    auto sixteenGlyphs = [](const std::string& cellLine, const std::string& last) {
        std::map<int, std::string> lines;
        for (int k = 0; k < 15; ++k)
            lines[k] = std::to_string(k) + " 5 0 " + std::to_string(k % 8 * 8) + " 0";
        // Code 15 is left to the case because it is the last glyph of the second row, where one
        // pixel decides: 59 + 5 = 64 just fits, 59 + 6 = 65 does not.
        lines[15] = last;
        // The filler for code 16 lets a case append a line for code 17 at its right position. That
        // glyph is number 16, and 16 / 8 puts it in row 2, which would end at 96 in an image 64
        // high.
        return metrics(cellLine.c_str(), 16, lines);
    };
    // The large values test the arithmetic as well as the limits. 4294967304 is 2^32 + 8, so cut
    // down to 32 bits it would pass for an ordinary cell height of 8. Cells of 33 need 2 * 33 = 66
    // rows of pixels.
    const struct {
        const char* what;
        std::string text;
        bool loads;
    } cases[] = {
        {"glyphs touching the right and bottom edges", sixteenGlyphs("cellsize 8 32", "15 5 0 59 0"), true},
        {"a seventeenth glyph starts a third row",
         sixteenGlyphs("cellsize 8 32", "15 5 0 56 0") + "17 5 0 0 0\n", false},
        {"a glyph one pixel past the right edge", sixteenGlyphs("cellsize 8 32", "15 6 0 59 0"), false},
        {"cells one pixel taller than half the image", sixteenGlyphs("cellsize 8 33", "15 5 0 56 0"), false},
        {"the largest cell height", "cellsize 8 2147483647\n0 3 0 0 0\n", false},
        {"the largest cell sizes", "cellsize 2147483647 2147483647\n0 3 0 0 0\n", false},
        {"the largest glyph width", "cellsize 8 8\n0 2147483647 0 0 0\n", false},
        {"the largest glyph position", "cellsize 8 8\n0 3 0 2147483647 0\n", false},
        {"a negative glyph width", "cellsize 8 8\n0 -5 0 8 0\n", false},
        {"a negative glyph position", "cellsize 8 8\n0 3 0 -5 0\n", false},
        {"a width beyond any whole number", "cellsize 8 8\n0 99999999999 0 0 0\n", false},
        {"a cell size beyond any whole number", "cellsize 8 99999999999\n0 3 0 0 0\n", false},
        {"a wrapping cell size", "cellsize 8 4294967304\n0 3 0 0 0\n", false},
    };
    for (const auto& c : cases) {
        renderer.addTexture("hostile.png", 64, 64);
        files.add("hostile.dat", c.text);
        GUIResourceManager table;
        table.initialize();
        GUIFont* font = table.findFont("hostile");
        ASSERT_NE(font, nullptr) << c.what;
        EXPECT_EQ(font->isLoaded(), c.loads) << c.what;
        EXPECT_EQ(font->isNamed("hostile"), c.loads) << c.what;
        if (!c.loads) {
            // In a refused font findGlyph gives null, unlike an absent code in a loaded font,
            // which still has a record.
            EXPECT_EQ(font->findGlyph(0), nullptr) << c.what << ": no glyph is left behind";
        }
    }
}

// The table holds eight fonts and does not replace one to make room.
TEST_F(GUIFontTest, EightFontSlotsThenNone) {
    for (int i = 0; i < 8; ++i) {
        const std::string name = "font" + std::to_string(i);
        renderer.addTexture(name + ".png", 64, 64);
        files.add(name + ".dat", "cellsize 8 8\n0 3 0 0 0\n");
        GUIFont* font = resources.findFont(name.c_str());
        ASSERT_TRUE(font && font->isLoaded()) << name;
    }
    // A full table still finds the fonts it already holds.
    EXPECT_NE(resources.findFont("font3"), nullptr);
    // Null means that no slot is left. A font whose files are missing would come back as an object
    // that is not loaded.
    EXPECT_EQ(resources.findFont("font8"), nullptr);
}

// The .png and .dat endings are added after the whole name, so the .txt in it is neither removed
// nor replaced.
TEST_F(GUIFontTest, DefaultFontNameIsUsedWhole) {
    renderer.addTexture("generic.font.txt.png", 64, 64);
    files.add("generic.font.txt.dat", "cellsize 8 8\n0 3 0 0 0\n");
    GUIFont* font = resources.findFont("generic.font.txt");
    ASSERT_TRUE(font && font->isLoaded());
    EXPECT_TRUE(font->isNamed("generic.font.txt"));
    // Names are compared with case, and a null name simply does not match.
    EXPECT_FALSE(font->isNamed("GENERIC.FONT.TXT"));
    EXPECT_FALSE(font->isNamed(nullptr));
}

}  // namespace
