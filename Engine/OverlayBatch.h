#pragma once
// Flat-coloured quads for the engine's debug drawing, in the GUI's 640 x 480 space: filled and
// outlined rectangles and text in a small built-in 3 x 5 pixel font (upper case; lower case is
// shown as upper case), so that debug views need no font or texture from the data folder.
// The arrays are made once and bound to a material once; each frame refills them.
#include <memory>
#include <string>

#include "Interfaces/RenderGeometry.h"

class RenderMaterial;

class OverlayBatch {
public:
    // 16-bit indices address at most 65536 vertices; quads past the capacity are left out (the
    // overlay is cut, never overrun), and `isFull` tells.
    static constexpr int CAPACITY = 8192;
    static constexpr float GLYPH_ADVANCE = 4.0f;  // 3 pixels and a gap, one GUI unit per pixel
    static constexpr float GLYPH_HEIGHT = 5.0f;

    OverlayBatch();
    ~OverlayBatch();
    OverlayBatch(const OverlayBatch&) = delete;
    OverlayBatch& operator=(const OverlayBatch&) = delete;

    void clear();
    void addRect(float left, float top, float right, float bottom, RenderColor color);
    // The border inside the rectangle, `thickness` units wide.
    void addOutline(float left, float top, float right, float bottom, float thickness, RenderColor color);
    // Left-aligned text whose top left corner is (x, y); returns its width.
    float addText(float x, float y, const char* text, RenderColor color);
    static float textWidth(const char* text);

    int quadCount() const { return mQuads; }
    bool isFull() const { return mQuads >= CAPACITY; }
    // Binds the arrays to `material`, once: the counts of each frame are read at every draw.
    void bind(RenderMaterial* material);

    // The 15 bits of a glyph, 3 per row from the top, the left pixel highest; characters
    // without a glyph of their own show as '?'.
    static unsigned glyphBits(char c);

    // For tests: the corners and colour of quad `index`.
    const RenderVector3& corner(int index, int which) const { return mVertices[(size_t)index * 4 + which]; }
    const RenderColor& color(int index) const { return mColors[(size_t)index * 4]; }

private:
    std::unique_ptr<RenderIndex[]> mIndices;
    std::unique_ptr<RenderVector3[]> mVertices;
    std::unique_ptr<RenderColor[]> mColors;
    std::unique_ptr<RenderVector2[]> mUvs;
    RenderGeometryBase mIndexRecord, mVertexRecord, mColorRecord, mUvRecord;
    int mQuads = 0;
};
