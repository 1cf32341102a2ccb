#pragma once
// A bitmap font: one texture image holding the glyphs in a grid of equal cells ("<name>.png")
// and a metrics file giving each character's width and horizontal position ("<name>.dat").
//
// Metrics file: lines split at line feeds, empty lines skipped. The first line is
// "cellsize <width> <height>"; then line k (0 to 255) is "<code> <width> <unused> <x> <unused>"
// for character code k. A line that does not give five numbers, or whose code is not k, leaves
// glyph k absent. Present glyphs fill the cells row by row in code order.
#include <cstdint>

class GUIResourceManager;

struct GUIGlyph {
    uint8_t present = 0;
    int32_t advance = 0;                               // pixels: the glyph's width plus 1
    int32_t height = 0;                                // pixels: the cell height
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;  // fractions of the texture size
};

class GUIFont {
public:
    static constexpr int NO_TEXTURE = 100;
    static constexpr int GLYPH_COUNT = 256;

    GUIFont() = default;
    ~GUIFont();
    GUIFont(const GUIFont&) = delete;
    GUIFont& operator=(const GUIFont&) = delete;

    // Success shows in isLoaded() and a name; a failed load keeps no name, so the font never
    // matches a later lookup and all its glyphs stay absent.
    void load(const char* fontName, GUIResourceManager* resources);
    bool isNamed(const char* fontName) const;
    int getTextureIndex() const { return textureIndex; }
    // Writes (u0, v0), (u1, v1) and (advance, height); an absent glyph reports zeros. Always true.
    bool getGlyph(unsigned char code, float* topLeft, float* bottomRight, float* size) const;
    // The glyph record itself (absent glyphs have `present` 0), or null before a load.
    const GUIGlyph* findGlyph(unsigned char code) const { return glyphs ? &glyphs[code] : nullptr; }

    const char* getName() const { return name; }
    bool isLoaded() const { return loaded != 0; }
    int getTextureWidth() const { return textureWidth; }
    int getTextureHeight() const { return textureHeight; }
    int getCellWidth() const { return cellWidth; }
    int getCellHeight() const { return cellHeight; }

private:
    bool readMetrics(const char* text, int size);

    char* name = nullptr;
    uint8_t loaded = 0;
    int32_t textureIndex = NO_TEXTURE;
    int32_t textureWidth = 0;
    int32_t textureHeight = 0;
    int32_t cellWidth = 0;
    int32_t cellHeight = 0;
    GUIGlyph* glyphs = nullptr;
};
