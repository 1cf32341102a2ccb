#pragma once
// How a generic's caption is drawn (block GUI_CAPTION_DRAWER): font, material, scale, colours,
// drop shadow, wrapping or truncation to a width, justification. The glyph quads are rebuilt
// only when the drawer is dirty; otherwise its GUIDrawer repeats the quads of the last rebuild.
//
// Text escapes: a backslash and N (either case) starts a new line; a backslash and a button
// name of GUIButtonTable is removed from the text, taking part in the layout by its width.
#include <cstddef>

#include "GUI/Elements/GUIElementAttribute.h"
#include "GUI/Drawing/GUIQuad.h"
#include "Interfaces/RenderGeometry.h"

class GUIDrawer;
class GUIElementCaption;
class GUIFont;

class GUIElementTextDrawer : public GUIElementAttribute {
public:
    enum LimitMode { LIMIT_NONE = 0, LIMIT_WRAP = 1, LIMIT_TRUNCATE = 2 };
    enum Justify { JUSTIFY_LEFT = -1, JUSTIFY_CENTER = 0, JUSTIFY_RIGHT = 1 };
    enum Vertical { VERTICAL_TOP = -1, VERTICAL_CENTER = 0, VERTICAL_BOTTOM = 1 };
    static const char* const mDEFAULT_FONT;

    explicit GUIElementTextDrawer(GUI* owner);
    ~GUIElementTextDrawer() override;

    bool parse() override;
    // Material and font texture into the drawer; false when either is missing.
    bool prepare();
    void drawCaption(GUIElementCaption* caption, bool isFocus, int left, int top, int right,
                     int bottom);
    // `right` is not used: the box width is the WRAP or TRUNCATE width.
    void drawText(const char* text, bool isFocus, int left, int top, int right, int bottom);

    GUIDrawer* getDrawer() const { return drawer; }
    GUIFont* getFont() const { return font; }
    int getMaterialSlot() const { return materialSlot; }
    int getLimitMode() const { return limitMode; }
    float getLimitWidth() const { return limitWidth; }
    int getJustify() const { return justify; }
    int getVertical() const { return vertical; }
    bool getDropShadow() const { return dropShadow; }
    const RenderColor& getFocusColor() const { return focusColor; }
    const RenderColor& getNormalColor() const { return normalColor; }

private:
    enum ItemKind { ITEM_END, ITEM_PLAIN, ITEM_BREAK, ITEM_BUTTON };
    // What one walk over a line knows so far.
    struct LineWalk {
        int width = 0;
        int height = 0;
        bool placed = false;   // something was put on the line
        bool cutting = false;  // a word wider than the line is being cut at the limit
        // The word under way was walked at its start and fits: its other characters would
        // compare the same widths, so they need no walk of their own.
        bool wordFits = false;
    };
    struct LineResult {
        int width;
        int height;
        size_t end;
        ItemKind endedBy;
    };

    int advanceOf(unsigned char c) const { return advances[c]; }
    int heightOf(unsigned char c) const { return heights[c]; }
    // Scaled advance and height of every character, worked out again when font or scale change.
    void updateMetrics();
    int ellipsisWidth() const;
    bool breakDue(const unsigned char* text, size_t pos, LineWalk& walk) const;
    // The common case decided without a call: a character that is plainly drawn with no break
    // before it (the same answer nextItem would give, with the same effect on `walk`).
    bool isPlainWithoutBreak(unsigned char c, LineWalk& walk) const {
        if (c == '\0' || c == '\\') return false;
        if (!(limitWidth > 0.0f)) return true;
        if (limitMode == LIMIT_TRUNCATE) return false;
        if (c <= 32 || c == 127) {
            walk.cutting = false;
            walk.wordFits = false;
            return true;
        }
        return walk.wordFits && !walk.cutting;
    }
    ItemKind nextItem(const unsigned char* text, size_t pos, LineWalk& walk, size_t* next) const;
    // One line from `pos` up to its break or the end; `place(c, offset)` is told of every
    // character put on it, with its distance from the line's start.
    template <class Place>
    LineResult walkLine(const unsigned char* text, size_t pos, Place place) const;
    LineResult measureLine(const unsigned char* text, size_t pos) const;
    LineResult emitLine(const unsigned char* text, size_t pos, int x, int y, const RenderColor& color);
    // Draws a line already measured (its end and how it ended are known): no break tests.
    void emitMeasuredLine(const unsigned char* text, size_t pos, const LineResult& line, int x, int y,
                          const RenderColor& color);
    void emitEllipsis(int x, int y, int width, const RenderColor& color);
    void emitGlyph(unsigned char c, int x, int y, const RenderColor& color);
    int measureText(const unsigned char* text) const;
    void layOut(const unsigned char* text, int left, int y, const RenderColor& color);

    int materialSlot;
    char* fontName = nullptr;
    GUIFont* font = nullptr;
    GUIDrawer* drawer = nullptr;
    bool dropShadow = false;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float limitWidth = -1.0f;
    int limitMode = LIMIT_NONE;
    int justify = JUSTIFY_LEFT;
    int vertical = VERTICAL_TOP;
    RenderColor focusColor = {0, 224, 255, 255};   // red 255, green 224, blue 0
    RenderColor normalColor = {0, 82, 184, 255};   // red 184, green 82, blue 0
    GUIQuad glyphQuad;  // reused for every glyph: only its rectangles and colour change
    const GUIFont* metricsFont = nullptr;
    float metricsScaleX = 0.0f;
    float metricsScaleY = 0.0f;
    int advances[256] = {};
    int heights[256] = {};
};
