// fontgen: renders a TrueType font into the GUI's bitmap font files, "<name>.png" (white glyphs,
// coverage in alpha) and "<name>.dat" (a "cellsize W H" line, then one "code width 0 x 0" line
// for each character code 0 to 255).
//
// The GUI finds a glyph's row from its rank among the present glyphs (rank / columns, with
// columns = image width / cell width) and its column only from the x in the metrics file, so
// glyphs are packed in code order, `columns` to a row, each at the left of its cell.
//
// usage: fontgen FONT.ttf PIXEL_SIZE CELL_HEIGHT OUTPUT_BASE [--even]
//   --even   make every advance (width + 1) even, so captions drawn at SCALE 0.5 keep whole
//            advances (the GUI truncates advance x scale)
#include <ft2build.h>
#include FT_FREETYPE_H

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const int COLUMNS = 16;

struct Glyph {
    int code = 0;
    int width = 0;  // 0: no glyph for this code
    std::vector<unsigned char> coverage;  // width x cellHeight
};

bool isDrawnCode(int code) {
    // Printable ASCII and the Latin-1 letters; the C1 control range has nothing to show.
    return (code >= 32 && code <= 126) || (code >= 160 && code <= 255);
}

bool renderGlyph(FT_Face face, int code, int cellHeight, int baseline, bool even, Glyph* out) {
    out->code = code;
    if (!isDrawnCode(code))
        return true;
    FT_UInt index = FT_Get_Char_Index(face, (FT_ULong)code);
    if (index == 0 && code != 32)
        return true;
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return false;
    FT_GlyphSlot slot = face->glyph;
    int width = (int)((slot->advance.x + 32) >> 6);
    if (width < 1)
        width = 1;
    if (even && ((width + 1) & 1))
        width += 1;
    out->width = width;
    out->coverage.assign((size_t)width * cellHeight, 0);
    const FT_Bitmap& bitmap = slot->bitmap;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        int y = baseline - slot->bitmap_top + (int)row;
        if (y < 0 || y >= cellHeight)
            continue;  // clipped to the cell: the GUI draws exactly one cell per glyph
        for (unsigned column = 0; column < bitmap.width; ++column) {
            int x = slot->bitmap_left + (int)column;
            if (x < 0 || x >= width)
                continue;
            unsigned char value = bitmap.buffer[row * bitmap.pitch + column];
            unsigned char& cell = out->coverage[(size_t)y * width + x];
            if (value > cell)
                cell = value;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: fontgen FONT.ttf PIXEL_SIZE CELL_HEIGHT OUTPUT_BASE [--even]\n");
        return 2;
    }
    const char* fontPath = argv[1];
    int pixelSize = std::atoi(argv[2]);
    int cellHeight = std::atoi(argv[3]);
    std::string outputBase = argv[4];
    bool even = argc > 5 && std::strcmp(argv[5], "--even") == 0;
    if (pixelSize <= 0 || cellHeight <= 0) {
        std::fprintf(stderr, "fontgen: pixel size and cell height must be positive\n");
        return 2;
    }

    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, fontPath, 0, &face) != 0) {
        std::fprintf(stderr, "fontgen: cannot open %s\n", fontPath);
        return 1;
    }
    FT_Set_Pixel_Sizes(face, 0, (FT_UInt)pixelSize);
    int ascender = (int)((face->size->metrics.ascender + 63) >> 6);
    int descender = (int)(-(face->size->metrics.descender) >> 6);
    // Centre the font's line box in the cell, so the cell height can add room above and below.
    int baseline = ascender + (cellHeight - ascender - descender) / 2;

    std::vector<Glyph> glyphs(256);
    int cellWidth = 1;
    for (int code = 0; code < 256; ++code) {
        if (!renderGlyph(face, code, cellHeight, baseline, even, &glyphs[code])) {
            std::fprintf(stderr, "fontgen: cannot render character %d\n", code);
            return 1;
        }
        if (glyphs[code].width + 2 > cellWidth)
            cellWidth = glyphs[code].width + 2;  // two empty columns keep filtering from bleeding
    }
    int present = 0;
    for (const Glyph& glyph : glyphs)
        present += glyph.width > 0 ? 1 : 0;
    int rows = (present + COLUMNS - 1) / COLUMNS;
    int imageWidth = COLUMNS * cellWidth;
    int imageHeight = rows * cellHeight;

    SDL_Surface* image =
        SDL_CreateRGBSurfaceWithFormat(0, imageWidth, imageHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (image == nullptr) {
        std::fprintf(stderr, "fontgen: %s\n", SDL_GetError());
        return 1;
    }
    SDL_memset(image->pixels, 0, (size_t)image->pitch * imageHeight);
    // White everywhere: the caption's colour tints it, the alpha carries the coverage.
    for (int y = 0; y < imageHeight; ++y) {
        Uint8* line = (Uint8*)image->pixels + (size_t)y * image->pitch;
        for (int x = 0; x < imageWidth; ++x)
            line[x * 4] = line[x * 4 + 1] = line[x * 4 + 2] = 255;
    }

    std::string datPath = outputBase + ".dat";
    FILE* dat = std::fopen(datPath.c_str(), "wb");
    if (dat == nullptr) {
        std::fprintf(stderr, "fontgen: cannot write %s\n", datPath.c_str());
        return 1;
    }
    std::fprintf(dat, "cellsize %d %d\n", cellWidth, cellHeight);
    int rank = 0;
    for (const Glyph& glyph : glyphs) {
        int x = 0;
        if (glyph.width > 0) {
            x = (rank % COLUMNS) * cellWidth;
            int top = (rank / COLUMNS) * cellHeight;
            for (int y = 0; y < cellHeight; ++y) {
                Uint8* line = (Uint8*)image->pixels + (size_t)(top + y) * image->pitch;
                for (int column = 0; column < glyph.width; ++column)
                    line[(x + column) * 4 + 3] = glyph.coverage[(size_t)y * glyph.width + column];
            }
            ++rank;
        }
        std::fprintf(dat, "%d %d 0 %d 0\n", glyph.code, glyph.width, x);
    }
    std::fclose(dat);

    std::string pngPath = outputBase + ".png";
    if (IMG_SavePNG(image, pngPath.c_str()) != 0) {
        std::fprintf(stderr, "fontgen: cannot write %s: %s\n", pngPath.c_str(), SDL_GetError());
        return 1;
    }
    SDL_FreeSurface(image);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return 0;
}
