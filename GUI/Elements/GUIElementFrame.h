#pragma once
// A resizable border drawn from nine pieces of one texture (block GUI_FRAME): four corners of
// BLOCKSIZE, four edges stretched between them and a stretched centre, each with its own texture
// rectangle and colour. The frame's rectangle is relative to where the generic draws it (its
// top-left corner). The quads are rebuilt only when the frame is dirty.
#include "GUI/Elements/GUIElementAttribute.h"
#include "GUI/Elements/GUIScreenRect.h"
#include "Interfaces/RenderGeometry.h"

class GUIDrawer;
class GUITexture;

class GUIElementFrame : public GUIElementAttribute {
public:
    static constexpr int mPIECE_COUNT = 9;

    explicit GUIElementFrame(GUI* owner);
    ~GUIElementFrame() override;

    bool parse() override;
    void draw(int x, int y);

    GUIDrawer* getDrawer() const { return drawer; }
    const GUIScreenRect& getFrameRect() const { return frameRect; }
    // Fractions of the texture size once the block has been read.
    const GUIScreenRect& getTextureRect(int piece) const { return textureRect[piece]; }
    const RenderColor& getColor(int piece) const { return color[piece]; }
    int getMaterialSlot() const { return materialSlot; }
    int getDrawX() const { return drawX; }
    int getDrawY() const { return drawY; }

private:
    void readPieceRects(bool widthHeight);

    GUIDrawer* drawer = nullptr;
    int drawX = -1;
    int drawY = -1;
    float blockWidth = 0.0f;
    float blockHeight = 0.0f;
    GUIScreenRect frameRect;
    GUIScreenRect textureRect[mPIECE_COUNT];
    RenderColor color[mPIECE_COUNT];
    int materialSlot;
    GUITexture* texture = nullptr;
};
