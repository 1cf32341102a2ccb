#pragma once
// What the renderer needs from the platform's graphics: a display in the launcher's window,
// textures, triangles of 2D vertices, presenting, and reading the frame back. Everything else of
// the renderer (modes and their choice, materials, the textures' pictures, geometry, statistics)
// is the platform's business nowhere: PictorRenderer keeps it. One implementation per platform,
// made by createPictorDevice(): SDL/ (SDL2's renderer) and Direct3D9/. Main thread only.
#include <cstdint>

#include "OS/Win32/WinTypes.h"
#include "Pictor/DisplayMode.h"
#include "Pictor/MaterialDefinition.h"

struct PictorImage;

// A corner as the renderer hands it over: a position in the mode's pixels (the device maps the
// mode's picture onto what it draws into), a colour and texture coordinates.
struct PictorVertex {
    float x, y;
    uint8_t red, green, blue, alpha;
    float u, v;
};

// A picture on the display, made by the device's createTexture; the renderer's texture objects
// own it and drop it when the display closes.
class PictorDeviceTexture {
public:
    virtual ~PictorDeviceTexture() = default;
    // Replaces the whole picture: rows top-down, blue, green, red, alpha, `pitch` bytes apart.
    virtual bool upload(const uint8_t* pixels, int pitch) = 0;
};

class PictorDevice {
public:
    virtual ~PictorDevice() = default;

    // Whether the platform can show anything at all (the renderer's initialize).
    virtual bool available() = 0;
    // What the display can give, with or without a display open.
    virtual DisplayCapabilities capabilities() = 0;
    // Draws into `window` (made by the launcher's callback for `mode`) from now on. False, after
    // saying why on stderr, when it cannot; the window is then the caller's to destroy.
    virtual bool open(HWND window, const DisplayMode& mode) = 0;
    // Switches the open display from `previous` to `mode`, which the capabilities allow, and
    // gives the window the mode's shape.
    virtual bool changeMode(const DisplayMode& mode, const DisplayMode& previous) = 0;
    // Lets the display go; textures made for it must be gone already. The window stays.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // The name the statistics give ("software", "opengl", "direct3d9", ...).
    virtual const char* driverName() const = 0;
    // The largest texture side the open display takes; 0 when it states none.
    virtual int maxTextureSide() const = 0;
    // A texture of that size for the open display, or null. `streaming`: replaced often (movies).
    virtual PictorDeviceTexture* createTexture(int width, int height, bool streaming) = 0;

    // Begins a frame: black outside the mode's picture, the colour given over it.
    virtual void clear(uint8_t red, uint8_t green, uint8_t blue) = 0;
    // Whole triangles; every index is below vertexCount. Without a texture the vertices' colours
    // alone; with one, the texture tinted by them.
    virtual void drawTriangles(const PictorVertex* vertices, int vertexCount, const int* indices, int indexCount,
                               PictorDeviceTexture* texture, MaterialBlend blend, bool linearFilter) = 0;
    virtual void present() = 0;
    // What has been drawn in the current frame: the whole output, the bars beside a scaled
    // picture included, opaque.
    virtual bool readFrame(PictorImage* out) = 0;
};

// The platform's device, not yet open.
PictorDevice* createPictorDevice();
