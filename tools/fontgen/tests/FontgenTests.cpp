// The font generator against what the GUI's font loader reads: a "cellsize" line, one line per
// character code in order, and present glyphs packed in code order, `columns` to a row, each
// at the x its line gives.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The font must be installed at this path; otherwise the generator exits with an error and the
// test stops at its first assertion.
const char* const FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// One metrics line. The generator writes 0 in both unused fields.
struct Glyph {
    int code, width, unused1, x, unused2;
};

class FontgenTest : public ::testing::TestWithParam<bool> {};

TEST_P(FontgenTest, WritesMetricsAndImageTheFontLoaderReads) {
    bool even = GetParam();
    // Each parameter value has its own output name, so the two runs cannot overwrite each other's
    // files.
    std::string base = ::testing::TempDir() + (even ? "fontgen_even" : "fontgen_plain");
    std::string command = std::string("'") + FONTGEN_PATH + "' " + FONT + " 24 32 '" + base + "'" + (even ? " --even" : "");
    ASSERT_EQ(0, std::system(command.c_str()));

    std::ifstream dat(base + ".dat");
    std::string word;
    int cellWidth = 0, cellHeight = 0;
    dat >> word >> cellWidth >> cellHeight;
    ASSERT_EQ("cellsize", word);
    EXPECT_EQ(32, cellHeight);
    std::vector<Glyph> glyphs;
    Glyph g;
    // Stops at the end of the file or at the first field that is not a number; the count below
    // catches a short file.
    while (dat >> g.code >> g.width >> g.unused1 >> g.x >> g.unused2)
        glyphs.push_back(g);
    ASSERT_EQ(256u, glyphs.size());

    SDL_Surface* loaded = IMG_Load((base + ".png").c_str());
    ASSERT_NE(nullptr, loaded);
    // RGBA32 puts the bytes in the order R, G, B, A on every machine, so alpha is at offset 3
    // whatever format the PNG was loaded in.
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    int columns = image->w / cellWidth;
    ASSERT_GE(columns, 1);
    // Sums the alpha over one cell's height. Rows are stepped by pitch, which can be larger than
    // four bytes times the width.
    auto coverage = [&](int left, int top, int width) {
        long sum = 0;
        for (int y = top; y < top + cellHeight; ++y)
            for (int x = left; x < left + width; ++x)
                sum += ((Uint8*)image->pixels)[(size_t)y * image->pitch + x * 4 + 3];
        return sum;
    };

    int present = 0;
    for (int code = 0; code < 256; ++code) {
        const Glyph& glyph = glyphs[(size_t)code];
        ASSERT_EQ(code, glyph.code);
        bool drawable = (code >= 32 && code <= 126) || code >= 160;
        EXPECT_EQ(drawable, glyph.width > 0) << "code " << code;
        if (glyph.width == 0)
            continue;
        if (even) {
            // A width of 11 gives an advance of 12, which halves to 6; a width of 12 would give
            // 13, and 6.5 would be cut to 6.
            EXPECT_EQ(0, (glyph.width + 1) % 2) << "code " << code << ": SCALE 0.5 would truncate";
        }
        // The loader finds the row from the glyph's rank, the column from x alone.
        int row = present / columns;
        // With 16 columns, the glyph of rank 17 is in row 1, column 1, so its x is one cell width.
        EXPECT_EQ((present % columns) * cellWidth, glyph.x) << "code " << code;
        EXPECT_LE(glyph.x + glyph.width, image->w) << "code " << code;
        EXPECT_LE((row + 1) * cellHeight, image->h) << "code " << code;
        if (code == 'A' || code == 'g' || code == 0xE9) {
            EXPECT_GT(coverage(glyph.x, row * cellHeight, glyph.width), 0) << "code " << code;
        }
        // The space has a width and takes up a cell, but nothing is drawn in it.
        if (code == ' ') {
            EXPECT_EQ(0, coverage(glyph.x, row * cellHeight, glyph.width));
        }
        ++present;
    }
    // Rows are rounded up: 95 ASCII and 96 Latin-1 glyphs make 191, which need 12 rows of 16, so
    // 384 pixels.
    EXPECT_EQ((present + columns - 1) / columns * cellHeight, image->h);
    SDL_FreeSurface(image);
    std::remove((base + ".png").c_str());
    std::remove((base + ".dat").c_str());
}

INSTANTIATE_TEST_SUITE_P(Advances, FontgenTest, ::testing::Values(false, true));

}  // namespace
