#include "GUI/Drawing/GUIFont.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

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

// Reads up to `count` whole numbers written in decimal, as "%d" does (blanks before each, an
// optional sign); how many were read. A number that does not fit an int is held at the nearest
// end, where the metrics checks refuse it, instead of wrapping to one that might pass them.
int readNumbers(const char* text, int* numbers, int count) {
    int read = 0;
    while (read < count) {
        char* end = nullptr;
        const long long value = std::strtoll(text, &end, 10);
        if (end == text) break;
        numbers[read++] = value > INT_MAX ? INT_MAX : (value < INT_MIN ? INT_MIN : static_cast<int>(value));
        text = end;
    }
    return read;
}

// [start, start + length) within [0, limit], in a range wide enough for any two ints.
bool inside(int start, int length, int limit) {
    return start >= 0 && length >= 0 && static_cast<int64_t>(start) + length <= limit;
}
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
    static const char kCellSize[] = "cellsize";
    int cell[2] = {0, 0};
    if (!lines.next(line, sizeof(line))) return false;
    if (std::strncmp(line, kCellSize, sizeof(kCellSize) - 1) != 0 ||
        readNumbers(line + sizeof(kCellSize) - 1, cell, 2) != 2 || cell[0] <= 0 || cell[1] <= 0)
        return false;
    cellWidth = cell[0];
    cellHeight = cell[1];
    const int columns = textureWidth / cellWidth > 0 ? textureWidth / cellWidth : 1;

    glyphs = static_cast<GUIGlyph*>(mallocx(sizeof(GUIGlyph) * GLYPH_COUNT, kTag));
    for (int k = 0; k < GLYPH_COUNT; ++k) glyphs[k] = GUIGlyph();

    const float fullWidth = static_cast<float>(textureWidth);
    const float fullHeight = static_cast<float>(textureHeight);
    int present = 0;
    for (int k = 0; k < GLYPH_COUNT; ++k) {
        if (!lines.next(line, sizeof(line))) break;
        // code, width, (unused), x, (unused)
        int numbers[5];
        if (readNumbers(line, numbers, 5) != 5 || numbers[0] != k || numbers[1] == 0) continue;
        const int glyphWidth = numbers[1];
        const int x = numbers[3];
        // Every present glyph's rectangle and its cell's row must lie inside the image (and its
        // advance, one more than its width, fit an int); a font whose metrics reach outside it is
        // broken and refused like any other. The cell width only sets how many cells a row holds,
        // so a cell wider than the image is one column.
        const int row = present / columns;
        const bool glyphInside = inside(x, glyphWidth, textureWidth) && glyphWidth < INT_MAX;
        const bool rowInside =
            static_cast<int64_t>(row + 1) * cellHeight <= static_cast<int64_t>(textureHeight);
        if (!glyphInside || !rowInside) {
            freex(glyphs);
            glyphs = nullptr;
            return false;
        }
        GUIGlyph& glyph = glyphs[k];
        glyph.present = 1;
        glyph.advance = glyphWidth + 1;
        glyph.height = cellHeight;
        glyph.u0 = static_cast<float>(x) / fullWidth;
        glyph.v0 = static_cast<float>(row * cellHeight) / fullHeight;
        glyph.u1 = glyph.u0 + static_cast<float>(glyphWidth) / fullWidth;
        glyph.v1 = glyph.v0 + static_cast<float>(cellHeight) / fullHeight;
        ++present;
    }
    return true;
}
