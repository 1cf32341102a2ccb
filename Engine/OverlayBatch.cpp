/*
 * Collects coloured rectangles, and text built from small rectangles, in fixed arrays that a
 * material draws as indexed triangles. The constructor allocates room for CAPACITY quads and fills
 * in the indices and texture coordinates, which stay the same from then on; adding a quad writes
 * only positions and colours. Outlines and glyphs all end in addRect, so the capacity check and
 * the stream counts are kept in one place. A user binds a material, then clears and refills the
 * batch for each picture.
 */
#include "Engine/OverlayBatch.h"

#include <cctype>
#include <cstring>

#include "Interfaces/RenderMaterial.h"

namespace {

// Rows of three pixels, top first, written as in a picture.
constexpr unsigned glyph(unsigned r0, unsigned r1, unsigned r2, unsigned r3, unsigned r4) {
    // Packs 15 bits, three per row, with the top row in bits 14 to 12 and the bottom one in bits 2
    // to 0. A row value above 7 would spill into the row above it.
    return (r0 << 12) | (r1 << 9) | (r2 << 6) | (r3 << 3) | r4;
}
// Reads decimal digits as bits: 110 gives 4 + 2 + 0 = 6. Leading zeros must be left off, so 010 is
// written b(10); C++ would take 010 as octal 8, which comes out as 8 and no longer fits a row.
constexpr unsigned b(unsigned d) {  // 101 -> 0b101
    return ((d / 100) << 2) | (((d / 10) % 10) << 1) | (d % 10);
}

struct Glyph {
    char c;
    unsigned bits;
};

// Letters are stored in upper case only, since glyphBits folds the character before it searches.
// The '?' entry has to stay, as it stands in for characters that have none.
const Glyph GLYPHS[] = {
    {'A', glyph(b(10), b(101), b(111), b(101), b(101))}, {'B', glyph(b(110), b(101), b(110), b(101), b(110))},
    {'C', glyph(b(11), b(100), b(100), b(100), b(11))},  {'D', glyph(b(110), b(101), b(101), b(101), b(110))},
    {'E', glyph(b(111), b(100), b(110), b(100), b(111))}, {'F', glyph(b(111), b(100), b(110), b(100), b(100))},
    {'G', glyph(b(11), b(100), b(101), b(101), b(11))},  {'H', glyph(b(101), b(101), b(111), b(101), b(101))},
    {'I', glyph(b(111), b(10), b(10), b(10), b(111))},    {'J', glyph(b(1), b(1), b(1), b(101), b(10))},
    {'K', glyph(b(101), b(101), b(110), b(101), b(101))}, {'L', glyph(b(100), b(100), b(100), b(100), b(111))},
    {'M', glyph(b(101), b(111), b(111), b(101), b(101))}, {'N', glyph(b(110), b(101), b(101), b(101), b(101))},
    {'O', glyph(b(10), b(101), b(101), b(101), b(10))},   {'P', glyph(b(110), b(101), b(110), b(100), b(100))},
    {'Q', glyph(b(10), b(101), b(101), b(110), b(11))},   {'R', glyph(b(110), b(101), b(110), b(101), b(101))},
    {'S', glyph(b(11), b(100), b(10), b(1), b(110))},     {'T', glyph(b(111), b(10), b(10), b(10), b(10))},
    {'U', glyph(b(101), b(101), b(101), b(101), b(111))}, {'V', glyph(b(101), b(101), b(101), b(101), b(10))},
    {'W', glyph(b(101), b(101), b(111), b(111), b(101))}, {'X', glyph(b(101), b(101), b(10), b(101), b(101))},
    {'Y', glyph(b(101), b(101), b(10), b(10), b(10))},    {'Z', glyph(b(111), b(1), b(10), b(100), b(111))},
    {'0', glyph(b(111), b(101), b(101), b(101), b(111))}, {'1', glyph(b(10), b(110), b(10), b(10), b(111))},
    {'2', glyph(b(110), b(1), b(10), b(100), b(111))},    {'3', glyph(b(110), b(1), b(10), b(1), b(110))},
    {'4', glyph(b(101), b(101), b(111), b(1), b(1))},     {'5', glyph(b(111), b(100), b(110), b(1), b(110))},
    {'6', glyph(b(11), b(100), b(111), b(101), b(111))},  {'7', glyph(b(111), b(1), b(10), b(10), b(10))},
    {'8', glyph(b(111), b(101), b(111), b(101), b(111))}, {'9', glyph(b(111), b(101), b(111), b(1), b(110))},
    {'_', glyph(0, 0, 0, 0, b(111))},                     {'-', glyph(0, 0, b(111), 0, 0)},
    {'.', glyph(0, 0, 0, 0, b(10))},                      {':', glyph(0, b(10), 0, b(10), 0)},
    {'/', glyph(b(1), b(1), b(10), b(100), b(100))},      {'#', glyph(b(101), b(111), b(101), b(111), b(101))},
    {'(', glyph(b(1), b(10), b(10), b(10), b(1))},        {')', glyph(b(100), b(10), b(10), b(10), b(100))},
    {'[', glyph(b(11), b(10), b(10), b(10), b(11))},      {']', glyph(b(110), b(10), b(10), b(10), b(110))},
    {'!', glyph(b(10), b(10), b(10), 0, b(10))},          {'?', glyph(b(110), b(1), b(10), 0, b(10))},
    {'+', glyph(0, b(10), b(111), b(10), 0)},             {'=', glyph(0, b(111), 0, b(111), 0)},
    {',', glyph(0, 0, 0, b(10), b(100))},                 {'\'', glyph(b(10), b(10), 0, 0, 0)},
    {' ', 0},
};

}  // namespace

// The records take the arrays' addresses, and members are initialised in the order the class
// declares them, so the arrays must be declared before the records.
OverlayBatch::OverlayBatch()
    : mIndices(new RenderIndex[(size_t)CAPACITY * 6]),
      mVertices(new RenderVector3[(size_t)CAPACITY * 4]),
      mColors(new RenderColor[(size_t)CAPACITY * 4]),
      mUvs(new RenderVector2[(size_t)CAPACITY * 4]),
      mIndexRecord(CAPACITY * 6, mIndices.get(), sizeof(RenderIndex)),
      mVertexRecord(CAPACITY * 4, mVertices.get(), sizeof(RenderVector3)),
      mColorRecord(CAPACITY * 4, mColors.get(), sizeof(RenderColor)),
      mUvRecord(CAPACITY * 4, mUvs.get(), sizeof(RenderVector2)) {
    for (int q = 0; q < CAPACITY; ++q) {
        RenderIndex v = (RenderIndex)(q * 4);
        // Two triangles sharing the diagonal from top left to bottom right, matching the corner
        // order addRect writes. Quad 1 starts at vertex 4 and gives 4, 5, 7 and 4, 7, 6.
        const RenderIndex order[6] = {v, (RenderIndex)(v + 1), (RenderIndex)(v + 3),
                                      v, (RenderIndex)(v + 3), (RenderIndex)(v + 2)};
        std::memcpy(&mIndices[(size_t)q * 6], order, sizeof(order));
    }
    for (int i = 0; i < CAPACITY * 4; ++i)
        mUvs[(size_t)i] = RenderVector2{0.0f, 0.0f};
    clear();
}

OverlayBatch::~OverlayBatch() = default;

// Only the counts go back to zero; old positions and colours stay in the arrays until they are
// overwritten.
void OverlayBatch::clear() {
    mQuads = 0;
    mIndexRecord.count = mVertexRecord.count = mColorRecord.count = mUvRecord.count = 0;
}

void OverlayBatch::addRect(float left, float top, float right, float bottom, RenderColor color) {
    // A full batch drops further quads silently, so whatever is added last goes missing first.
    // Empty or inverted rectangles use up no room.
    if (mQuads >= CAPACITY || right <= left || bottom <= top)
        return;
    size_t v = (size_t)mQuads * 4;
    mVertices[v] = {left, top, 0, 0};
    mVertices[v + 1] = {right, top, 0, 0};
    mVertices[v + 2] = {left, bottom, 0, 0};
    mVertices[v + 3] = {right, bottom, 0, 0};
    for (size_t i = 0; i < 4; ++i)
        mColors[v + i] = color;
    ++mQuads;
    // The records must follow each added quad, as they tell the material how much to draw: 3 quads
    // make 18 indices and 12 entries in each other stream.
    mIndexRecord.count = mQuads * 6;
    mVertexRecord.count = mColorRecord.count = mUvRecord.count = mQuads * 4;
}

void OverlayBatch::addOutline(float left, float top, float right, float bottom, float thickness, RenderColor color) {
    // A border wider than half the rectangle fills it: the pieces stop at its middle.
    float across = right - left < 2 * thickness ? (right - left) / 2 : thickness;
    // Each direction is limited on its own: a rectangle 3 wide and 10 high with thickness 2 gets
    // sides of 1.5 and a top and bottom of 2.
    float down = bottom - top < 2 * thickness ? (bottom - top) / 2 : thickness;
    // Top and bottom take the full width and the sides fit between them. No two pieces overlap,
    // which would show as darker corners in a see-through colour. When top and bottom already
    // meet, the sides have no height and addRect skips them.
    addRect(left, top, right, top + down, color);
    addRect(left, bottom - down, right, bottom, color);
    addRect(left, top + down, left + across, bottom - down, color);
    addRect(right - across, top + down, right, bottom - down, color);
}

unsigned OverlayBatch::glyphBits(char c) {
    // The cast matters because toupper is undefined for negative values, which a plain char can
    // hold for bytes above 127.
    char upper = (char)std::toupper((unsigned char)c);
    for (const Glyph& g : GLYPHS)
        if (g.c == upper)
            return g.bits;
    // Ends after one more call, because '?' is in the table.
    return glyphBits('?');
}

float OverlayBatch::textWidth(const char* text) {
    size_t length = text != nullptr ? std::strlen(text) : 0;
    // Each character takes one advance, and the last one's trailing unit of space is not counted.
    // The length is in bytes, matching addText, which draws one glyph per byte.
    return length > 0 ? length * GLYPH_ADVANCE - 1.0f : 0.0f;
}

float OverlayBatch::addText(float x, float y, const char* text, RenderColor color) {
    if (text == nullptr)
        return 0.0f;
    float pen = x;
    for (const char* p = text; *p != 0; ++p, pen += GLYPH_ADVANCE) {
        unsigned bits = glyphBits(*p);
        for (int row = 0; row < 5; ++row) {
            // Row 0 is shifted down by 12 and row 4 by 0; the mask keeps that row's three pixels,
            // with the leftmost as 4.
            unsigned pixels = (bits >> (3 * (4 - row))) & 7;
            // One quad per run of lit pixels in the row.
            for (int column = 0; column < 3;) {
                if ((pixels & (4u >> column)) == 0) {
                    ++column;
                    continue;
                }
                int end = column;
                // Merging neighbours saves capacity: 111 becomes one quad three wide, while 101
                // needs two. An 'H' takes 2 + 2 + 1 + 2 + 2 = 9 quads instead of 11.
                while (end < 3 && (pixels & (4u >> end)) != 0)
                    ++end;
                addRect(pen + column, y + row, pen + end, y + row + 1, color);
                column = end;
            }
        }
    }
    // This is the full width of the text, even when a full batch dropped some of its quads.
    return textWidth(text);
}

// Hands over the addresses of the records, which are members of this batch, so the batch must
// neither move nor go away while the material still draws from it.
void OverlayBatch::bind(RenderMaterial* material) {
    material->beginGeometry();
    material->bindIndexStream("iBase", &mIndexRecord);
    material->bindVertexStream("vBase", &mVertexRecord);
    material->bindColorStream("cBase", &mColorRecord);
    material->bindTexCoordStream("tcBase", &mUvRecord);
    material->commitSettings();
}
