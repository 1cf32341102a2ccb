/*
 * Pulls text entries from script commands, breaks them into lines and draws those lines as glyph
 * quads, starting at the lowest row. parse() sets up font, material, colours and the owned list of
 * commands; draw() collects and lays out the text anew on each call. Entry copies live in
 * textMemory and the records in lines point into them, so both hold good only between the push and
 * the pop inside draw(). scroll() and setMousePosition() merely store numbers for the next draw().
 */
#include "GUI/Elements/GUIElementTextWindow.h"

#include "GUI/Actions/GUICommand.h"
#include "GUI/Core/GUI.h"
#include "GUI/Drawing/GUIDrawer.h"
#include "GUI/Drawing/GUIFont.h"
#include "GUI/Drawing/GUIQuad.h"
#include "GUI/Elements/GUIElementTextDrawer.h"
#include "GUI/Elements/GUIFontDrawer.h"
#include "GUI/Elements/GUIScriptValues.h"
#include "GUI/Library/Services.h"
#include "GUI/Resources/GUIResourceManager.h"
#include "GUI/Script/GUIParser.h"
#include "GUI/Variables/GUIVariable.h"
#include "GUI/Variables/GUIVariableString.h"
#include "Platform/Memory.h"
#include "Platform/Strings.h"
#include "GUI/Script/GUIScriptNumber.h"
#include "GUI/Variables/GUINumberConversion.h"

using GUIScriptValues::colorByte;
using GUIScriptValues::is;

const char* const GUIElementTextWindow::mINPUT_VARIABLE = "TextWindowDataSourceCommandInput";
const char* const GUIElementTextWindow::mVALID_VARIABLE = "TextWindowDataSourceCommandIsOutputValid";
const char* const GUIElementTextWindow::mOUTPUT_VARIABLE = "TextWindowDataSourceCommandOutputData";

namespace {
const char* const kTag = "GUI::New";
const RenderColor kOpaqueBlack = {0, 0, 0, 255};
}  // namespace

GUIElementTextWindow::GUIElementTextWindow(GUI* owner)
    : GUIElementAttribute(owner),
      materialSlot(GUIResourceManager::NO_MATERIAL),
      inputVariable(mINPUT_VARIABLE),
      validVariable(mVALID_VARIABLE),
      outputVariable(mOUTPUT_VARIABLE) {
    dataSources.initialize(2, 2, Container::GROW_BY_INCREMENT);
    textMemory.initialize(mTEXT_MEMORY_SIZE, StackMemory::mSTANDARD_MEMORY_ALIGNMENT);
}

GUIElementTextWindow::~GUIElementTextWindow() {
    clearSources();
    dataSources.shutdown();
    textMemory.shutdown();
    deleteTagged(drawer);
    deleteTagged(highlightDrawer);
    freex(fontName);
    freex(lines);
}

// Deletes the commands through the list's pointers and only afterwards empties the list. Between
// the two steps the list holds pointers to deleted objects, so nothing may use an element there.
void GUIElementTextWindow::clearSources() {
    ForwardIterator* it = dataSources.createIterator();
    for (dataSources.rewindIterator(it); it->isValid(); it->moveForward(1))
        delete static_cast<GUICommand*>(it->get());
    dataSources.destroyIterator(it);
    dataSources.removeAllElements();
}

void GUIElementTextWindow::readDataSources() {
    GUIParser* parser = gui->getParser();
    const char* token = parser->getNextToken();  // the word before the first call
    if (!token || is(token, "END")) return;
    for (;;) {
        GUICommand* command = new GUICommand();
        command->parse(parser, gui);
        // Adding at the front reverses the script's order: sources A then B are queried as B, A,
        // which puts B's entries in the rows nearest the bottom.
        dataSources.addToFrontOfList(command);
        token = parser->getNextToken();
        if (!token || is(token, "END")) return;
    }
}

bool GUIElementTextWindow::parse() {
    if (parsed) return false;
    GUIResourceManager* resources = gui->getResourceManager();
    freex(fontName);
    fontName = strdupx(GUIElementTextDrawer::mDEFAULT_FONT);
    font = resources->findFont(fontName);
    materialSlot = GUIResourceManager::NO_MATERIAL;
    scaleX = scaleY = 1.0f;
    color = RenderColor{0, 82, 184, 255};
    pendingPages = firstLine = 0;
    mouseX = mouseY = -1;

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
        if (is(token, "COLOR")) {
            float r, g, b, a;
            parser->readNextFourNumbers(&r, &g, &b, &a);
            color = RenderColor{colorByte(b), colorByte(g), colorByte(r), colorByte(a)};
        }
        if (is(token, "MATERIAL_INFO")) {
            materialInfo.parse(parser, resources, gui->getVariableManager());
            hasMaterialInfo = true;
            if (!highlightDrawer) highlightDrawer = newTagged<GUIDrawer>(kTag);
            materialInfo.loadInto(highlightDrawer, resources);
        }
        if (is(token, "DATA_SOURCE")) readDataSources();
        if (!token) break;
    }
    if (!resources->getMaterialName(materialSlot))
        services.consolePrintf("GUI_TEXT_WINDOW: no usable MATERIAL, the text is not drawn\n");
    const bool prepared = prepare();
    parsed = true;
    return prepared;
}

// draw() calls this again on each frame and ignores the result: it needs only that drawer exists
// afterwards, which holds even when material or font is missing.
bool GUIElementTextWindow::prepare() {
    return GUIFontDrawer::prepare(drawer, gui->getResourceManager(), materialSlot, font);
}

// Pages cannot be turned into lines here, since a page is the number of rows that fit the
// rectangle, which draw() works out. They add up in pendingPages until then. Lines are applied at
// once, and draw() clamps the sum to the text.
void GUIElementTextWindow::scroll(int pages, int lines) {
    // Scripts may scroll by any whole number: the counts stay within an int.
    pendingPages = saturatingInt(static_cast<long long>(pendingPages) + pages);
    firstLine = saturatingInt(static_cast<long long>(firstLine) + lines);
}

void GUIElementTextWindow::setMousePosition(int x, int y) {
    mouseX = x;
    mouseY = y;
}

// Doubles the array when it is full: 64, 128, 256 records and so on. lines and lineCapacity change
// only once the memory was obtained, so after a failure the records stored so far still count.
bool GUIElementTextWindow::addLine(const char* start, int length) {
    if (lineCount == lineCapacity) {
        const int capacity = lineCapacity > 0 ? lineCapacity * 2 : 64;
        const size_t bytes = sizeof(LineRecord) * static_cast<size_t>(capacity);
        LineRecord* grown = static_cast<LineRecord*>(lines ? reallocx(lines, bytes) : mallocx(bytes, kTag));
        if (!grown) return false;
        lines = grown;
        lineCapacity = capacity;
    }
    lines[lineCount++] = LineRecord{start, length};
    return true;
}

// Breaks at newlines, else after the last blank that fits, else inside a word. s is the start of
// the current line and b the place just after its last blank. With maxChars 5, "aaa bbb ccc"
// yields "aaa ", "bbb " and "ccc", which end up stored as "ccc", "bbb ", "aaa ".
bool GUIElementTextWindow::wrapEntry(const char* entry, int width) {
    const GUIGlyph* blank = font->findGlyph(' ');
    // The width is counted in blanks, whatever the real characters measure. 48 pixels at a blank
    // advance of 8 give maxChars 5; a line is cut only when i - s exceeds that, so it holds 6
    // characters, plus a blank that directly follows them.
    const int blankAdvance = truncateToInt(static_cast<float>(blank->advance) * scaleX);
    // A window narrower than two blanks gives 0 here, which cuts after every character: one
    // character to a line, also when it is narrower than a single blank.
    int maxChars = blankAdvance > 0 ? width / blankAdvance - 1 : width;
    // A width of 0 would leave -1, and then even the first character would count as past the limit
    // and produce an empty record.
    if (maxChars < 0) maxChars = 0;

    const int first = lineCount;
    const int length = static_cast<int>(strlenx(entry));
    bool complete = true;
    if (length < maxChars) {
        complete = addLine(entry, length);
    } else {
        int s = 0, b = 0;
        for (int i = 0; i < length && complete; ++i) {
            const char c = entry[i];
            if (c == ' ') b = i + 1;
            if (c == '\n') {
                complete = addLine(entry + s, i - s);
                s = b = i + 1;
            }
            if (complete && i - s > maxChars) {
                // No blank within reach: the word alone is too long and is cut before character i.
                // With maxChars 5, "abcdefgh" becomes "abcdef" and "gh".
                if (i - b > maxChars) {
                    complete = addLine(entry + s, i - s);
                    s = b = i;
                } else {
                    // Here b lies beyond s, since i - s is over the limit and i - b is not. The
                    // line is therefore not empty and the scan moves on.
                    complete = addLine(entry + s, b - s);
                    s = b;
                }
            }
        }
        // Whatever is left, down to a single character, is the last line.
        if (complete && s < length) complete = addLine(entry + s, length - s);
    }

    // The entry's lines were found first line first; rows take them last line first.
    for (int low = first, high = lineCount - 1; low < high; ++low, --high) {
        const LineRecord swapped = lines[low];
        lines[low] = lines[high];
        lines[high] = swapped;
    }
    return complete;
}

// Puts down two quads per character. A quad keeps its fractional width while x moves by whole
// pixels: an advance of 7 at scale 1.5 is drawn 10.5 wide and moves x by 10.
void GUIElementTextWindow::drawLine(const LineRecord& line, int x, int y) {
    GUIQuad quad;
    for (int i = 0; i < line.length; ++i) {
        const unsigned char c = static_cast<unsigned char>(line.start[i]);
        if (c == '\n' || c == '\r') continue;
        const GUIGlyph* glyph = font->findGlyph(c);
        quad.screen.setLTWH(static_cast<float>(x), static_cast<float>(y),
                            static_cast<float>(glyph->advance) * scaleX,
                            static_cast<float>(glyph->height) * scaleY);
        quad.setTextureRect(glyph->u0, glyph->v0, glyph->u1, glyph->v1);
        // Black under the colour keeps translucent text readable on any background.
        quad.setColorValue(&kOpaqueBlack);
        drawer->addQuad(&quad);
        quad.setColorValue(&color);
        drawer->addQuad(&quad);
        x = saturatingInt(static_cast<long long>(x) + truncateToInt(static_cast<float>(glyph->advance) * scaleX));
    }
}

int GUIElementTextWindow::draw(int left, int top, int right, int bottom) {
    prepare();
    drawer->clear();
    if (highlightDrawer) highlightDrawer->clear();

    const GUIGlyph* blank = font ? font->findGlyph(' ') : nullptr;
    const int lineHeight = blank ? truncateToInt(static_cast<float>(blank->height) * scaleY) : 0;
    // Guards the division by lineHeight below. It returns before the stack position is pushed, so
    // no pop is owed, and pendingPages waits for a draw with a usable font.
    if (lineHeight <= 0) {
        // No usable font: no rows can be measured, so nothing is drawn and the rectangle stays.
        drawer->draw();
        return bottom;
    }

    textMemory.pushStackPosition();
    lineCount = 0;
    int visibleLines = saturatingInt((static_cast<long long>(bottom) - top) / lineHeight);
    if (visibleLines < 0) visibleLines = 0;
    // With 10 rows visible, one pending page turns firstLine 5 into 15; a page the other way gives
    // -5, which the next test lifts to 0.
    firstLine = saturatingInt(firstLine + static_cast<long long>(pendingPages) * visibleLines);
    if (firstLine <= 0) firstLine = 0;
    pendingPages = 0;
    const int target = saturatingInt(static_cast<long long>(firstLine) + visibleLines);

    GUIVariable* input = inputVariable.resolve(gui);
    // The kind is checked because both answer variables are cast to GUIVariableString further
    // down. input is used without a cast, so its kind does not matter, and it may be missing.
    GUIVariable* valid = validVariable.getKind(gui) == GUIVariableLink::STRING
                             ? validVariable.resolve(gui)
                             : nullptr;
    GUIVariable* output = outputVariable.getKind(gui) == GUIVariableLink::STRING
                              ? outputVariable.resolve(gui)
                              : nullptr;

    // Without the answer variables no source can answer; nothing is queried.
    bool querying = valid && output;
    ForwardIterator* it = dataSources.createIterator();
    for (dataSources.rewindIterator(it); querying && it->isValid(); it->moveForward(1)) {
        GUICommand* source = static_cast<GUICommand*>(it->get());
        // Each source is asked from request 0 upwards. The first answer not marked "true" ends
        // that source alone, while clearing querying ends them all.
        for (int n = 0; querying; ++n) {
            if (input) {
                char number[34];
                safe_snprintf(number, sizeof(number), "%d", n);
                input->setVariableValue(number);
            }
            source->run(gui);
            if (!StringsIdenticalInsensitive(
                    static_cast<GUIVariableString*>(valid)->getCurrentValue(), "true"))
                break;
            // The text is copied because the next run may change the variable while line records
            // still point at this answer.
            const char* answer = static_cast<GUIVariableString*>(output)->getCurrentValue();
            const int size = static_cast<int>(strlenx(answer)) + 1;
            char* copy = static_cast<char*>(textMemory.allocate(size));
            // A full entry memory ends the querying for this frame: what fits is shown.
            if (!copy ||
                !wrapEntry(static_cast<const char*>(memcpyx(copy, answer, static_cast<size_t>(size))),
                           saturatingInt(static_cast<long long>(right) - left))) {
                querying = false;
                break;
            }
            if (lineCount >= target) querying = false;
        }
    }
    dataSources.destroyIterator(it);

    const int shown = lineCount < visibleLines ? lineCount : visibleLines;
    // Scrolled past the last line collected: pull back so that the window is full. With 12 lines,
    // 10 rows and firstLine 5, firstLine becomes 2.
    if (lineCount > visibleLines && lineCount < static_cast<long long>(firstLine) + visibleLines)
        firstLine = lineCount - visibleLines;
    if (lineCount <= visibleLines) firstLine = 0;

    int textureWidth = 0, textureHeight = 0;
    if (highlightDrawer) highlightDrawer->getTextureSize(&textureWidth, &textureHeight);
    // Rows are placed in 64 bits: a huge SCALE makes lineHeight the largest int.
    long long y = top + static_cast<long long>(lineHeight) * (shown - 1);
    // The line at firstLine takes the lowest row and later indexes go above it. With top 100,
    // lineHeight 16 and 3 rows, y runs 132, 116, 100 and the returned edge is 148.
    for (int row = 0, index = firstLine; row < shown && index < lineCount; ++row, ++index) {
        drawLine(lines[index], left, saturatingInt(y));
        if (highlightDrawer && y <= mouseY && mouseY < y + lineHeight) {
            GUIQuad quad;
            materialInfo.build(&quad, textureWidth, textureHeight);
            quad.screen.set(static_cast<float>(left), static_cast<float>(y),
                            static_cast<float>(right), static_cast<float>(y + lineHeight));
            highlightDrawer->addQuad(&quad);
        }
        y -= lineHeight;
    }

    if (highlightDrawer) highlightDrawer->draw();
    textMemory.popStackPosition();
    lineCount = 0;  // the records pointed into the entry copies just released
    drawer->draw();
    return saturatingInt(top + static_cast<long long>(shown) * lineHeight);
}
