/*
 * Lays out a text line by line and turns its characters into quads. drawCaption formats the
 * caption when a rebuild is due and hands over to drawText, which either replays the old quads or
 * measures, places and emits new ones. walkLine finds the end of a line for measuring and for
 * drawing alike, asking nextItem and through it breakDue, so the height used for vertical
 * placement follows the same breaks as the drawn lines. parse sets the font, scale, colours and
 * limits these steps read, and updateMetrics has to run before anything is measured.
 */
#include "GUI/Elements/GUIElementTextDrawer.h"

#include "GUI/Core/GUI.h"
#include "GUI/Drawing/GUIDrawer.h"
#include "GUI/Drawing/GUIFont.h"
#include "GUI/Drawing/GUIQuad.h"
#include "GUI/Elements/GUIButtonTable.h"
#include "GUI/Elements/GUIElementCaption.h"
#include "GUI/Elements/GUIFontDrawer.h"
#include "GUI/Elements/GUIScriptValues.h"
#include "GUI/Library/Services.h"
#include "GUI/Resources/GUIResourceManager.h"
#include "GUI/Script/GUIParser.h"
#include "Platform/Memory.h"
#include "Platform/Strings.h"
#include "GUI/Script/GUIScriptNumber.h"
#include "GUI/Variables/GUINumberConversion.h"

using GUIScriptValues::colorByte;
using GUIScriptValues::is;

const char* const GUIElementTextDrawer::mDEFAULT_FONT = "generic.font.txt";

namespace {
// A character that counts for truncation's look-ahead (the blank included).
inline bool isPrintable(unsigned char c) { return c >= 32 && c != 127; }
// A character of a word for wrapping: printable and not a blank.
inline bool isWordCharacter(unsigned char c) { return c > 32 && c != 127; }
}  // namespace

GUIElementTextDrawer::GUIElementTextDrawer(GUI* owner)
    : GUIElementAttribute(owner), materialSlot(GUIResourceManager::NO_MATERIAL) {}

// fontName is this object's own copy; the font it names comes from the resource manager and is not
// deleted here.
GUIElementTextDrawer::~GUIElementTextDrawer() {
    deleteTagged(drawer);
    freex(fontName);
}

bool GUIElementTextDrawer::parse() {
    if (parsed) return false;
    GUIResourceManager* resources = gui->getResourceManager();
    freex(fontName);
    // The defaults are set before the block is read, so a block without FONT still gets a font
    // lookup, for the default name.
    fontName = strdupx(mDEFAULT_FONT);
    font = resources->findFont(fontName);
    materialSlot = GUIResourceManager::NO_MATERIAL;
    dropShadow = false;
    scaleX = scaleY = 1.0f;
    limitWidth = -1.0f;
    limitMode = LIMIT_NONE;
    justify = JUSTIFY_LEFT;
    vertical = VERTICAL_TOP;
    // RenderColor is filled blue first, so this default is red 255, green 224, blue 0, and the
    // normal colour below is red 184, green 82, blue 0.
    focusColor = RenderColor{0, 224, 255, 255};
    normalColor = RenderColor{0, 82, 184, 255};

    GUIParser* parser = gui->getParser();
    const char* token;
    while ((token = parser->getNextToken()) && !is(token, "END")) {
        if (is(token, "FONT")) {
            token = parser->getNextToken();
            if (token) {
                freex(fontName);
                fontName = strdupx(token);
                font = resources->findFont(fontName);
            }
        }
        if (is(token, "MATERIAL")) {
            token = parser->getNextToken();
            if (token) materialSlot = resources->findMaterial(token);
        }
        if (is(token, "SCALE")) {
            token = parser->getNextToken();
            if (token) scaleX = scriptNumber(token);
            token = parser->getNextToken();
            if (token) scaleY = scriptNumber(token);
        }
        if (is(token, "COLORS")) {
            // Eight numbers: the focus colour, then the normal one, each as red, green, blue,
            // alpha. They are swapped into RenderColor's order below.
            float f[8];
            parser->readNextFourNumbers(&f[0], &f[1], &f[2], &f[3]);
            parser->readNextFourNumbers(&f[4], &f[5], &f[6], &f[7]);
            focusColor = RenderColor{colorByte(f[2]), colorByte(f[1]), colorByte(f[0]), colorByte(f[3])};
            normalColor = RenderColor{colorByte(f[6]), colorByte(f[5]), colorByte(f[4]), colorByte(f[7])};
        }
        // WRAP and TRUNCATE share one mode and one width, so the later keyword wins. If the input
        // ends before the number, the width keeps its earlier value; at the default of -1 breakDue
        // never asks for a break.
        if (is(token, "WRAP")) {
            token = parser->getNextToken();
            limitMode = LIMIT_WRAP;
            if (token) limitWidth = scriptNumber(token);
        }
        if (is(token, "TRUNCATE")) {
            token = parser->getNextToken();
            limitMode = LIMIT_TRUNCATE;
            if (token) limitWidth = scriptNumber(token);
        }
        if (is(token, "DROPSHADOW")) {
            token = parser->getNextToken();
            dropShadow = is(token, "YES");
        }
        // An unknown word leaves the earlier setting in place; the same goes for VERTICAL.
        if (is(token, "JUSTIFY")) {
            token = parser->getNextToken();
            if (is(token, "LEFT")) justify = JUSTIFY_LEFT;
            else if (is(token, "CENTER")) justify = JUSTIFY_CENTER;
            else if (is(token, "RIGHT")) justify = JUSTIFY_RIGHT;
        }
        if (is(token, "VERTICAL")) {
            token = parser->getNextToken();
            if (is(token, "TOP")) vertical = VERTICAL_TOP;
            else if (is(token, "CENTER")) vertical = VERTICAL_CENTER;
            else if (is(token, "BOTTOM")) vertical = VERTICAL_BOTTOM;
        }
        if (!token) break;
    }

    // Without a material the glyphs are laid out but nothing reaches the screen; say so once,
    // where the author can see which block lacks it.
    if (!resources->getMaterialName(materialSlot))
        services.consolePrintf("GUI_CAPTION_DRAWER: no usable MATERIAL, the caption is not drawn\n");
    // The block counts as read even if this fails, so a second parse will not try again; drawText
    // calls prepare anew at every rebuild.
    const bool prepared = prepare();
    parsed = true;
    return prepared;
}

bool GUIElementTextDrawer::prepare() {
    return GUIFontDrawer::prepare(drawer, gui->getResourceManager(), materialSlot, font);
}

void GUIElementTextDrawer::drawCaption(GUIElementCaption* caption, bool isFocus, int left, int top,
                                       int right, int bottom) {
    if (!caption) return;
    // The caption's change has to reach this object's own flag, since drawText looks only at that
    // one. The formatted text lies in the buffer all captions share, so it is laid out at once and
    // no pointer to it is kept.
    if (caption->isDirty()) dirty = true;
    // Formatting only when the quads are rebuilt keeps a still caption free of work.
    drawText(dirty ? caption->format() : nullptr, isFocus, left, top, right, bottom);
}

void GUIElementTextDrawer::drawText(const char* text, bool isFocus, int left, int top, int right,
                                    int bottom) {
    (void)right;
    // On this path text, focus and position are all ignored: a change in any of them shows only
    // once the flag is set.
    if (!dirty) {
        if (drawer) drawer->draw();
        return;
    }
    prepare();
    // The tables must match the current font and scale before measureText or layOut adds up any
    // widths.
    updateMetrics();
    drawer->clear();
    const RenderColor& color = isFocus ? focusColor : normalColor;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text ? text : "");

    int y = top;
    if (vertical != VERTICAL_TOP) {
        // With top 100, bottom 200 and a text 30 high, centring starts at 150 - 15 = 135 and
        // bottom alignment at 170. A text higher than the box starts above top.
        const int height = measureText(bytes);
        y = vertical == VERTICAL_CENTER ? (top + bottom) / 2 - height / 2 : bottom - height;
    }
    layOut(bytes, left, y, color);
    drawer->draw();
}

namespace {
// A glyph size times a scale, truncated; kept within a range where the conversion is defined.
int scaledSize(int32_t size, float scale) {
    const float value = static_cast<float>(size) * scale;
    // The negated test also catches NaN, which becomes 0; converting NaN or a value too large for
    // int would be undefined. An ordinary value loses its fraction: 7 times 1.5 gives 10.
    if (!(value > -1.0e6f)) return value != value ? 0 : -1000000;
    if (value > 1.0e6f) return 1000000;
    return static_cast<int>(value);
}
}  // namespace

// Fills the tables of scaled advances and heights for all 256 byte values, and only when the font
// or a scale differs from the last fill. A character without a glyph gets zero for both.
void GUIElementTextDrawer::updateMetrics() {
    if (font == metricsFont && scaleX == metricsScaleX && scaleY == metricsScaleY) return;
    for (int c = 0; c < 256; ++c) {
        const GUIGlyph* glyph = font ? font->findGlyph(static_cast<unsigned char>(c)) : nullptr;
        advances[c] = glyph ? scaledSize(glyph->advance, scaleX) : 0;
        heights[c] = glyph ? scaledSize(glyph->height, scaleY) : 0;
    }
    metricsFont = font;
    metricsScaleX = scaleX;
    metricsScaleY = scaleY;
}

// Each of the three dots advances 2 less than its scaled advance, as in emitEllipsis. An advance
// of 8 at scale 1 gives (8 - 2) * 3 = 18. The scale of the size 1 serves only to truncate the
// total safely to int.
int GUIElementTextDrawer::ellipsisWidth() const {
    const GUIGlyph* dot = font ? font->findGlyph('.') : nullptr;
    const float advance = dot ? static_cast<float>(dot->advance) : 0.0f;
    return scaledSize(1, (advance * scaleX - 2.0f) * 3.0f);
}

// Tells whether the line must end before the character at pos. The walk carries what is already
// known about the current word, so a word found to fit is not scanned again at each of its
// letters. A limit of zero or less means no break.
bool GUIElementTextDrawer::breakDue(const unsigned char* text, size_t pos, LineWalk& walk) const {
    if (!(limitWidth > 0.0f)) return false;
    const unsigned char c = text[pos];
    if (limitMode == LIMIT_TRUNCATE) {
        // The next character is counted too, so the line stops while text still follows. At limit
        // 100 with advances of 10, ten characters fit, as nothing follows the last one; of eleven,
        // nine are placed, because 90 + 10 + 10 exceeds 100.
        int width = walk.width + advanceOf(c);
        if (isPrintable(text[pos + 1])) width += advanceOf(text[pos + 1]);
        return static_cast<float>(width) > limitWidth;
    }
    // A blank never causes a break itself; it ends the current word, so the next letter starts a
    // new scan.
    if (!isWordCharacter(c)) {
        walk.cutting = false;
        walk.wordFits = false;
        return false;
    }
    // A backslash ends a word's walk with no break; the text after it is walked afresh.
    if (c == '\\') {
        walk.wordFits = false;
        return false;
    }
    // A word wider than a whole line would never fit: it is cut where the line is full.
    if (walk.cutting)
        return walk.placed && static_cast<float>(walk.width + advanceOf(c)) > limitWidth;
    if (walk.wordFits) return false;
    int width = walk.width;
    // Looks ahead through the word, testing the width before each letter is added. At limit 100
    // with 60 used and advances of 10, a word of six letters reaches 110 at its sixth, so the
    // whole word moves to the next line. On an empty line there is nothing to gain by moving it,
    // and cutting starts instead.
    for (size_t p = pos; isWordCharacter(text[p]); ++p) {
        if (text[p] == '\\') break;
        if (static_cast<float>(width) > limitWidth) {
            if (walk.placed) return true;
            walk.cutting = true;
            return false;
        }
        width += advanceOf(text[p]);
    }
    walk.wordFits = true;
    return false;
}

// Classifies what stands at pos and sets next to where the walk resumes. A break for lack of room
// leaves next at pos, so the same character opens the following line.
GUIElementTextDrawer::ItemKind GUIElementTextDrawer::nextItem(const unsigned char* text,
                                                              size_t pos, LineWalk& walk,
                                                              size_t* next) const {
    if (text[pos] == '\0') {
        *next = pos;
        return ITEM_END;
    }
    if (breakDue(text, pos, walk)) {
        *next = pos;
        return ITEM_BREAK;
    }
    if (text[pos] != '\\') {
        *next = pos + 1;
        return ITEM_PLAIN;
    }
    const GUIButtonEscape* row = GUIButtonTable::match(reinterpret_cast<const char*>(text + pos + 1));
    // A backslash that starts no known escape is shown as an ordinary character.
    if (!row) {
        *next = pos + 1;
        return ITEM_PLAIN;
    }
    // A button that does not fit moves to the next line, unless the line is still empty (it
    // would not fit there either, and the layout must move on).
    if (limitWidth != -1.0f && walk.placed &&
        static_cast<float>(walk.width + row->width) > limitWidth) {
        *next = pos;
        return ITEM_BREAK;
    }
    *next = pos + 1 + strlenx(row->name);
    // Unlike a break for lack of room, the line break escape is consumed: next already lies behind
    // it. In truncate mode it too ends the text with an ellipsis.
    return row->id == GUIButtonTable::mLINE_BREAK_ID ? ITEM_BREAK : ITEM_BUTTON;
}

// Walks one line from pos and calls place with each character and its offset from the line's
// start. Measuring passes a callback that does nothing, drawing one that emits glyphs, so both see
// the same breaks.
template <class Place>
GUIElementTextDrawer::LineResult GUIElementTextDrawer::walkLine(const unsigned char* text,
                                                                size_t pos, Place place) const {
    LineWalk walk;
    size_t next = pos;
    for (;;) {
        // A shortcut past nextItem that must do the same bookkeeping as the ITEM_PLAIN branch
        // below. The line's height is that of the last character placed.
        if (isPlainWithoutBreak(text[pos], walk)) {
            place(text[pos], walk.width);
            walk.width += advanceOf(text[pos]);
            walk.height = heightOf(text[pos]);
            walk.placed = true;
            ++pos;
            continue;
        }
        const ItemKind kind = nextItem(text, pos, walk, &next);
        if (kind == ITEM_END) return LineResult{walk.width, walk.height, pos, kind};
        if (kind == ITEM_BREAK) return LineResult{walk.width, walk.height, next, kind};
        if (kind == ITEM_PLAIN) {
            place(text[pos], walk.width);
            walk.width += advanceOf(text[pos]);
            walk.height = heightOf(text[pos]);
        }
        // A button arrives here without adding width, yet it makes the line count as started,
        // which allows a break before the next item.
        walk.placed = true;
        pos = next;
    }
}

GUIElementTextDrawer::LineResult GUIElementTextDrawer::measureLine(const unsigned char* text,
                                                                   size_t pos) const {
    LineResult line = walkLine(text, pos, [](unsigned char, int) {});
    // A truncated line is measured with the ellipsis that will end it.
    if (line.endedBy == ITEM_BREAK && limitMode == LIMIT_TRUNCATE) line.width += ellipsisWidth();
    return line;
}

void GUIElementTextDrawer::emitGlyph(unsigned char c, int x, int y, const RenderColor& color) {
    const GUIGlyph* glyph = font ? font->findGlyph(c) : nullptr;
    if (!glyph) return;
    GUIQuad& quad = glyphQuad;
    // The quad keeps its fractional size, while the tables from updateMetrics hold truncated
    // values.
    const float width = static_cast<float>(glyph->advance) * scaleX;
    const float height = static_cast<float>(glyph->height) * scaleY;
    quad.setTextureRect(glyph->u0, glyph->v0, glyph->u1, glyph->v1);
    // The shadow goes in before the glyph so that the glyph is drawn over it. It is offset by 1
    // both ways and takes the text's alpha, so both fade together.
    if (dropShadow) {
        const RenderColor shadow = {0, 0, 0, color.alpha};
        quad.screen.setLTWH(static_cast<float>(x + 1), static_cast<float>(y + 1), width, height);
        quad.setColorValue(&shadow);
        drawer->addQuad(&quad);
    }
    quad.screen.setLTWH(static_cast<float>(x), static_cast<float>(y), width, height);
    quad.setColorValue(&color);
    drawer->addQuad(&quad);
}

GUIElementTextDrawer::LineResult GUIElementTextDrawer::emitLine(const unsigned char* text,
                                                                size_t pos, int x, int y,
                                                                const RenderColor& color) {
    const LineResult line = walkLine(text, pos, [this, x, y, &color](unsigned char c, int offset) {
        emitGlyph(c, x + offset, y, color);
    });
    // line.width comes straight from walkLine and excludes the ellipsis, so it is the offset of
    // the first dot.
    if (line.endedBy == ITEM_BREAK && limitMode == LIMIT_TRUNCATE) emitEllipsis(x, y, line.width, color);
    return line;
}

void GUIElementTextDrawer::emitEllipsis(int x, int y, int width, const RenderColor& color) {
    const int step = advanceOf('.') - 2;
    for (int dot = 0; dot < 3; ++dot) {
        emitGlyph('.', x + width, y, color);
        width += step;
    }
}

// Draws a line that measureLine has already bounded, without deciding the breaks again. The width
// is counted afresh from zero because line.width may include the ellipsis, which has to start
// after the last character.
void GUIElementTextDrawer::emitMeasuredLine(const unsigned char* text, size_t pos,
                                            const LineResult& line, int x, int y,
                                            const RenderColor& color) {
    int width = 0;
    while (pos < line.end) {
        const unsigned char c = text[pos];
        if (c == '\\') {
            const GUIButtonEscape* row = GUIButtonTable::match(reinterpret_cast<const char*>(text + pos + 1));
            if (row) {
                // A button takes no room; "\N" can only be the break that ends the line.
                pos += 1 + strlenx(row->name);
                continue;
            }
        }
        emitGlyph(c, x + width, y, color);
        width += advanceOf(c);
        ++pos;
    }
    if (line.endedBy == ITEM_BREAK && limitMode == LIMIT_TRUNCATE) emitEllipsis(x, y, width, color);
}

// Adds up the line heights. It has to stop under the same conditions as layOut, or centred and
// bottom-aligned text would be placed for a different number of lines.
int GUIElementTextDrawer::measureText(const unsigned char* text) const {
    int total = 0;
    size_t pos = 0;
    for (;;) {
        const LineResult line = measureLine(text, pos);
        total += line.height;
        if (line.endedBy == ITEM_END || limitMode == LIMIT_TRUNCATE || line.end == pos) break;
        pos = line.end;
    }
    return total;
}

void GUIElementTextDrawer::layOut(const unsigned char* text, int left, int y,
                                  const RenderColor& color) {
    // Only a justified line needs its width before it is drawn.
    const bool justified = limitMode != LIMIT_NONE && justify != JUSTIFY_LEFT;
    size_t pos = 0;
    for (;;) {
        LineResult line;
        if (justified) {
            line = measureLine(text, pos);
            const float room = limitWidth - static_cast<float>(line.width);
            const int x = left + truncateToInt(justify == JUSTIFY_CENTER ? room * 0.5f : room);
            emitMeasuredLine(text, pos, line, x, y, color);
        } else {
            line = emitLine(text, pos, left, y, color);
        }
        // Truncation always gives one line; a line that did not move on ends the text.
        if (line.endedBy == ITEM_END || limitMode == LIMIT_TRUNCATE || line.end == pos) break;
        // The next line starts below by the height of the line just drawn, and behind any line
        // break escape that ended it.
        y += line.height;
        pos = line.end;
    }
}
