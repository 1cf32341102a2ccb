#pragma once
// One textured, coloured rectangle as an owner hands it to its drawer (GUIDrawer::addQuad).
#include <cstdint>

#include "GUI/Drawing/GUIRotatedRect.h"
#include "Interfaces/RenderGeometry.h"

class GUIQuad {
public:
    // Screen all 0, texture the whole image (0, 0, 1, 1), opaque white, no rotation.
    GUIQuad();

    // Back to the new-quad edges and colour; the two angles stay.
    void reset();
    void setColor(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);
    void setColorValue(const RenderColor* value);
    void setTextureRect(float u0, float v0, float u1, float v1);
    // Pixel edges as fractions of the texture; an unknown size (0) leaves the rectangle as it was.
    void setTextureRectPixels(int left, int top, int right, int bottom, int textureWidth, int textureHeight);

    GUIRotatedRect screen;   // GUI coordinates (640 x 480)
    GUIRotatedRect texture;  // fractions of the texture; its angle turns the opposite way
    RenderColor color;
};
