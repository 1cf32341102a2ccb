#include "GUI/Drawing/GUIFont.h"

#include <cstdio>

#include "GUI/Library/Services.h"
#include "GUI/Resources/GUIResourceManager.h"
#include "GUI/Resources/GUITexture.h"
#include "Platform/Memory.h"
#include "Platform/Strings.h"

namespace {
const char* const kTag = "GUI::New";

// Hands out the lines of a text of `size` bytes, skipping empty ones (two line feeds in a row).
// The engine's buffer need not end in a NUL, so lines are copied out; a NUL byte ends the text.
class LineReader {
public:
    LineReader(const char* text, int size) : text(text), size(size > 0 ? size : 0) {}

    // Lines longer than the buffer are cut: a metrics line holds a few numbers.
    bool next(char* line, int capacity) {
        while (position < size && text[position] == '\n') ++position;
        if (position >= size || text[position] == '\0') return false;
        int length = 0;
        while (position < size && text[position] != '\n' && text[position] != '\0') {
            if (length < capacity - 1) line[length++] = text[position];
            ++position;
        }
        line[length] = '\0';
        return true;
    }

private:
    const char* text;
    int size;
    int position = 0;
};
}  // namespace

GUIFont::~GUIFont() {
    freex(glyphs);
    freex(name);
}

bool GUIFont::isNamed(const char* fontName) const {
    if (!name || !fontName) return false;
    return StringsIdentical(name, fontName);
}

bool GUIFont::getGlyph(unsigned char code, float* topLeft, float* bottomRight, float* size) const {
    const GUIGlyph* glyph = findGlyph(code);
    const bool present = glyph && glyph->present;
    topLeft[0] = present ? glyph->u0 : 0.0f;
    topLeft[1] = present ? glyph->v0 : 0.0f;
    bottomRight[0] = present ? glyph->u1 : 0.0f;
    bottomRight[1] = present ? glyph->v1 : 0.0f;
    size[0] = present ? static_cast<float>(glyph->advance) : 0.0f;
    size[1] = present ? static_cast<float>(glyph->height) : 0.0f;
    return true;
}

void GUIFont::load(const char* fontName, GUIResourceManager* resources) {
    if (!fontName || !resources) return;
    // A font is loaded once; a second call starts from nothing.
    freex(name);
    name = nullptr;
    loaded = 0;
    freex(glyphs);
    glyphs = nullptr;

    char path[256];  // longer names are cut at 255 characters
    safe_snprintf(path, sizeof(path), "%s.png", fontName);
    textureIndex = resources->findTexture(path);
    GUITexture* texture = resources->getTexture(textureIndex);
    if (!texture) return;

    // An image the engine could not load has no size to lay the cells out by: the load fails,
    // as it does for a missing metrics file.
    uint32_t width = 0, height = 0;
    if (!texture->getSize(&width, &height) || width == 0 || height == 0) return;
    textureWidth = static_cast<int32_t>(width);
    textureHeight = static_cast<int32_t>(height);

    safe_snprintf(path, sizeof(path), "%s.dat", fontName);
    int size = 0;
    const char* text = services.loadFileTemporary(path, &size);
    if (!text) return;
    if (!readMetrics(text, size)) return;

    name = strdupx(fontName);
    loaded = 1;
}

bool GUIFont::readMetrics(const char* text, int size) {
    LineReader lines(text, size);
    char line[256];

    // A first line without two positive cell sizes fails the load: no cell layout is known.
    int width = 0, height = 0;
    if (!lines.next(line, sizeof(line))) return false;
    if (std::sscanf(line, "cellsize %d %d", &width, &height) != 2 || width <= 0 || height <= 0) return false;
    cellWidth = width;
    cellHeight = height;
    const int columns = textureWidth / cellWidth > 0 ? textureWidth / cellWidth : 1;

    glyphs = static_cast<GUIGlyph*>(mallocx(sizeof(GUIGlyph) * GLYPH_COUNT, kTag));
    for (int k = 0; k < GLYPH_COUNT; ++k) glyphs[k] = GUIGlyph();

    const float fullWidth = static_cast<float>(textureWidth);
    const float fullHeight = static_cast<float>(textureHeight);
    int present = 0;
    for (int k = 0; k < GLYPH_COUNT; ++k) {
        if (!lines.next(line, sizeof(line))) break;
        int code = 0, glyphWidth = 0, unused1 = 0, x = 0, unused2 = 0;
        if (std::sscanf(line, "%d %d %d %d %d", &code, &glyphWidth, &unused1, &x, &unused2) != 5 ||
            code != k || glyphWidth == 0)
            continue;
        GUIGlyph& glyph = glyphs[k];
        glyph.present = 1;
        glyph.advance = glyphWidth + 1;
        glyph.height = cellHeight;
        glyph.u0 = static_cast<float>(x) / fullWidth;
        glyph.v0 = static_cast<float>((present / columns) * cellHeight) / fullHeight;
        glyph.u1 = glyph.u0 + static_cast<float>(glyphWidth) / fullWidth;
        glyph.v1 = glyph.v0 + static_cast<float>(cellHeight) / fullHeight;
        ++present;
    }
    return true;
}
