/*
 * Holds the values of one rectangle until a batch takes them, converting pixel edges of a texture
 * into fractions.
 */
#include "GUI/Drawing/GUIQuad.h"

GUIQuad::GUIQuad() { reset(); }

void GUIQuad::reset() {
    screen.set(0.0f, 0.0f, 0.0f, 0.0f);
    texture.set(0.0f, 0.0f, 1.0f, 1.0f);
    color = RenderColor{255, 255, 255, 255};
}

void GUIQuad::setColor(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
    color.red = red;
    color.green = green;
    color.blue = blue;
    color.alpha = alpha;
}

// Null keeps the present colour.
void GUIQuad::setColorValue(const RenderColor* value) {
    if (value) color = *value;
}

void GUIQuad::setTextureRect(float u0, float v0, float u1, float v1) { texture.set(u0, v0, u1, v1); }

void GUIQuad::setTextureRectPixels(int left, int top, int right, int bottom, int textureWidth,
                                   int textureHeight) {
    // Avoids a division by zero. With a known size, edges 64 and 128 in a texture 256 wide become
    // 0.25 and 0.5.
    if (textureWidth == 0 || textureHeight == 0) return;
    const float width = static_cast<float>(textureWidth);
    const float height = static_cast<float>(textureHeight);
    texture.set(static_cast<float>(left) / width, static_cast<float>(top) / height,
                static_cast<float>(right) / width, static_cast<float>(bottom) / height);
}
