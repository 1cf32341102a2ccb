#pragma once
// One MATERIAL_INFO block: which material to draw with, which texture (a name, or "@variable"
// for a texture or movie variable), which part of it, what colour and what rotation. It loads
// itself into a GUIDrawer, fills a GUIQuad, merges another description into itself (dependency
// states) and blends two descriptions (animated transitions). Two marks say what changed since
// the owner last drew: `loadChanged` (material or texture: load again) and `lookChanged`
// (colour, texture rectangle, rotation: rebuild the quad).
//
// MATERIAL_INFO keywords, up to END (others skipped; values are never read as keywords):
//   TEXTURE name | @variable     MATERIAL name      ROTATION degrees
//   TEXTURE_RECT l t r b         TEXTURE_RECT_LTWH l t w h (pixels)
//   COLOR r g b a (each truncated to a whole number and held within 0-255)
#include <cstdint>

class GUIDrawer;
class GUIParser;
class GUIQuad;
class GUIResourceManager;
class GUITexture;
class GUIVariable;
class GUIVariableManager;
class GUIVariableTextureAPI;

struct GUIMaterialColor {
    uint8_t red, green, blue, alpha;
};

class GUIMaterialInfo {
public:
    static constexpr int NO_MATERIAL = 8;

    GUIMaterialInfo() = default;

    // Reads a MATERIAL_INFO block body (after the keyword) up to END.
    void parse(GUIParser* parser, GUIResourceManager* resources, GUIVariableManager* variables);
    // A bound texture variable may change its texture at any time: it is fetched every time.
    bool needsLoad() const { return loadChanged || textureVariable; }
    bool isChanged() const { return loadChanged || lookChanged; }
    void clearChanged() { loadChanged = lookChanged = 0; }
    // Sets the drawer's material and base texture; false when the material slot has no name
    // (none given, or the engine could not load it).
    bool loadInto(GUIDrawer* drawer, GUIResourceManager* resources);
    // Fills the texture rectangle, colour and rotation of a freshly constructed or reset quad;
    // the caller sets the screen rectangle.
    void build(GUIQuad* quad, int textureWidth, int textureHeight) const;
    // Takes every attribute `source` has (of the texture, the texture itself: a bound texture
    // variable of this object stays); true when a change mark is set afterwards.
    bool mergeFrom(const GUIMaterialInfo& source);
    // This object becomes a at t = 0 and b at t = 1, attribute by attribute.
    void blend(const GUIMaterialInfo& a, const GUIMaterialInfo& b, float t);
    // Screens with a texture sort before those without.
    int getSortKey() const { return texture ? 0 : -1; }

    uint8_t loadChanged = 0;
    uint8_t lookChanged = 0;
    uint8_t hasTexture = 0;
    uint8_t hasMaterial = 0;
    uint8_t hasTextureRect = 0;
    uint8_t hasColor = 0;
    uint8_t hasRotation = 0;
    int32_t materialIndex = NO_MATERIAL;
    GUITexture* texture = nullptr;
    GUIVariableTextureAPI* textureVariable = nullptr;
    int32_t textureRect[4] = {0, 0, 0, 0};  // pixels: left, top, right, bottom
    float rotation = 0.0f;                  // degrees, within (-360, 360)
    GUIMaterialColor color = {255, 255, 255, 255};

private:
    void readTexture(GUIParser* parser, GUIResourceManager* resources, GUIVariableManager* variables);
};
