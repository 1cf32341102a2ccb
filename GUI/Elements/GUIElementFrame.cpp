/*
 * Turns a script block into nine textured quads and replays them whenever the frame is drawn.
 * parse does its work once per object: it collects rectangles, colours, material and texture from
 * the GUI's parser, then creates the drawer and converts the texture rectangles from texels to
 * fractions. Until then draw returns at once, because there is no drawer. Afterwards it rebuilds
 * the quads from the parsed fields while the inherited dirty flag is set and otherwise submits
 * those already held. textureRect, color and the table in draw share one piece index, so their
 * order must stay the same.
 */
#include "GUI/Elements/GUIElementFrame.h"

#include "GUI/Core/GUI.h"
#include "GUI/Drawing/GUIDrawer.h"
#include "GUI/Drawing/GUIQuad.h"
#include "GUI/Elements/GUIScriptValues.h"
#include "GUI/Library/Services.h"
#include "GUI/Resources/GUIResourceManager.h"
#include "GUI/Script/GUIParser.h"
#include "Platform/Diagnostics.h"
#include "Platform/Memory.h"
#include "Platform/Strings.h"
#include "GUI/Script/GUIScriptNumber.h"

using GUIScriptValues::colorByte;
using GUIScriptValues::is;

namespace {
const char* const kTag = "GUI::New";
}  // namespace

GUIElementFrame::GUIElementFrame(GUI* owner)
    : GUIElementAttribute(owner), materialSlot(GUIResourceManager::NO_MATERIAL) {
    for (RenderColor& c : color) c = RenderColor{255, 255, 255, 255};
}

// Only the drawer is owned here; the texture comes from the resource manager and is left alone.
GUIElementFrame::~GUIElementFrame() { deleteTagged(drawer); }

// Reads nine groups of four numbers, one per piece in index order. With widthHeight the last two
// are a size and become right and bottom: 10 20 30 40 turns into left 10, top 20, right 40, bottom
// 60. The values stay in texels until parse scales them.
void GUIElementFrame::readPieceRects(bool widthHeight) {
    GUIParser* parser = gui->getParser();
    for (GUIScreenRect& r : textureRect) {
        parser->readNextFourNumbers(&r.left, &r.top, &r.right, &r.bottom);
        if (widthHeight) {
            r.right += r.left;
            r.bottom += r.top;
        }
    }
    parser->getNextToken();  // a closing word, read and not used
}

bool GUIElementFrame::parse() {
    if (parsed) return false;
    blockWidth = blockHeight = 0.0f;
    texture = nullptr;
    drawX = drawY = -1;
    materialSlot = GUIResourceManager::NO_MATERIAL;
    for (int piece = 0; piece < mPIECE_COUNT; ++piece) {
        color[piece] = RenderColor{255, 255, 255, 255};
        textureRect[piece] = GUIScreenRect();
    }

    GUIParser* parser = gui->getParser();
    GUIResourceManager* resources = gui->getResourceManager();
    const char* token;
    while ((token = parser->getNextToken()) && !is(token, "END")) {
        if (is(token, "SCREEN_RECT"))
            parser->readNextFourNumbers(&frameRect.left, &frameRect.top, &frameRect.right,
                                        &frameRect.bottom);
        if (is(token, "SCREEN_RECT_LTWH")) {
            parser->readNextFourNumbers(&frameRect.left, &frameRect.top, &frameRect.right,
                                        &frameRect.bottom);
            frameRect.right += frameRect.left;
            frameRect.bottom += frameRect.top;
        }
        if (is(token, "TEXTURE_RECT")) readPieceRects(false);
        if (is(token, "TEXTURE_RECT_LTWH")) readPieceRects(true);
        if (is(token, "COLORS")) {
            GUIParser* p = parser;
            // The script gives red, green, blue, alpha, while RenderColor is filled blue first, so
            // the numbers are swapped here.
            for (RenderColor& c : color) {
                float r, g, b, a;
                p->readNextFourNumbers(&r, &g, &b, &a);
                c = RenderColor{colorByte(b), colorByte(g), colorByte(r), colorByte(a)};
            }
            parser->getNextToken();  // a closing word, read and not used
        }
        if (is(token, "MATERIAL")) {
            token = parser->getNextToken();
            if (token) materialSlot = resources->findMaterial(token);
        }
        if (is(token, "TEXTURE")) {
            token = parser->getNextToken();
            if (token) texture = resources->getTexture(resources->findTexture(token));
        }
        if (is(token, "BLOCKSIZE")) {
            token = parser->getNextToken();
            if (token) blockWidth = scriptNumber(token);
            token = parser->getNextToken();
            if (token) blockHeight = scriptNumber(token);
        }
        // Reading a value may have hit the end of the input and left token null; the block then
        // ends without its END.
        if (!token) break;
    }

    // The parsed check at the top lets this run only once, so no earlier drawer is overwritten and
    // lost.
    drawer = newTagged<GUIDrawer>(kTag);
    const char* materialName = resources->getMaterialName(materialSlot);
    if (materialName)
        drawer->setMaterial(materialName);
    else  // the drawer then has nothing to draw with; tell the author which block lacks it
        services.consolePrintf("GUI_FRAME: no usable MATERIAL, the frame is not drawn\n");
    drawer->setTexture(texture);

    int textureWidth = 0, textureHeight = 0;
    if (!drawer->getTextureSize(&textureWidth, &textureHeight))
        CorvidAssert("mpDrawer->GetTexDims(texwidth,texheight)", "GUIElementFrame", 108);
    // A size of zero or less becomes 1, which avoids a division by zero and leaves the rectangles
    // unscaled. With a texture 256 texels wide, a left edge of 64 becomes 0.25.
    if (textureWidth <= 0) textureWidth = 1;
    if (textureHeight <= 0) textureHeight = 1;
    const float toU = 1.0f / static_cast<float>(textureWidth);
    const float toV = 1.0f / static_cast<float>(textureHeight);
    for (GUIScreenRect& r : textureRect) {
        r.left *= toU;
        r.right *= toU;
        r.top *= toV;
        r.bottom *= toV;
    }
    parsed = true;
    return true;
}

// x and y take effect only in a rebuild, so a caller that moves the frame needs it dirty first;
// drawX and drawY remember the place the quads were built for. The flag is read here but not
// cleared.
void GUIElementFrame::draw(int x, int y) {
    if (!drawer) return;
    if (dirty) {
        drawer->clear();
        drawX = x;
        drawY = y;
        const float fx = static_cast<float>(x);
        const float fy = static_cast<float>(y);
        const float l = frameRect.left, t = frameRect.top, r = frameRect.right,
                    b = frameRect.bottom;
        const float bw = blockWidth, bh = blockHeight;
        // What remains between two corners: a frame 100 wide with blocks of 16 has an inner width
        // of 68, so the top edge starts at 16 and the right corner at 84.
        const float innerWidth = r - l - 2.0f * bw;
        const float innerHeight = b - t - 2.0f * bh;
        // Left, top, width, height of pieces 0 to 8: corners and edges clockwise from the top
        // left, then the centre.
        const float pieces[mPIECE_COUNT][4] = {
            {fx + l, fy + t, bw, bh},
            {fx + l + bw, fy + t, innerWidth, bh},
            {fx + r - bw, fy + t, bw, bh},
            {fx + r - bw, fy + t + bh, bw, innerHeight},
            {fx + r - bw, fy + b - bh, bw, bh},
            {fx + l + bw, fy + b - bh, innerWidth, bh},
            {fx + l, fy + b - bh, bw, bh},
            {fx + l, fy + t + bh, bw, innerHeight},
            {fx + l + bw, fy + t + bh, innerWidth, innerHeight},
        };
        for (int piece = 0; piece < mPIECE_COUNT; ++piece) {
            GUIQuad quad;
            quad.screen.setLTWH(pieces[piece][0], pieces[piece][1], pieces[piece][2],
                                pieces[piece][3]);
            const GUIScreenRect& tr = textureRect[piece];
            quad.setTextureRect(tr.left, tr.top, tr.right, tr.bottom);
            quad.setColorValue(&color[piece]);
            drawer->addQuad(&quad);
        }
    }
    drawer->draw();
}
