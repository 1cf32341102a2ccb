#pragma once
// What the engine asks of its renderer beyond the launcher's and the GUI's interfaces: frames,
// textures from file bytes, materials from their definition text, screenshots, mode switches
// and drawing figures. The engine reaches it through the renderer library's export
// "PictorGetExtensions" (looked up in the library the launcher loaded). Main thread only.
class Renderer;
class RenderMaterial;
class RenderPlatformInfo;
class RenderSettings;
class RenderTexture;

typedef RenderTexture* (*RenderLoadTextureFunction)(const char* name);
typedef void (*RenderReleaseTextureFunction)(RenderTexture* texture);
// Writes the file on disk of a data path (relative to the engine's data folders) into `out`;
// nonzero when the file exists and its path fits `capacity` bytes with the NUL.
typedef int (*RenderFindDataFileFunction)(const char* path, char* out, int capacity);

struct RenderStatistics {
    unsigned frames;         // frames presented since the display opened
    unsigned drawCalls;      // drawMaterial calls in the last frame
    unsigned triangles;      // triangles drawn in the last frame
    double drawSeconds;      // time spent in drawMaterial in the last frame
    double presentSeconds;   // time spent presenting the last frame
    const char* driverName;  // what draws: SDL's render driver ("software", "opengl", ...) or "direct3d9"
};

class RenderExtensions {
public:
    // Materials name a default texture; the renderer loads and releases it through these
    // (the engine's texture services, which own the file system and the sharing by name).
    virtual void setTextureServices(RenderLoadTextureFunction load, RenderReleaseTextureFunction release) = 0;
    // A texture decoded from PNG file bytes; null when the bytes are not a PNG image the display
    // can take. Released through its slot 2.
    virtual RenderTexture* createTexture(const char* name, const void* bytes, int size) = 0;
    // A material from its definition text (null: the default material). Released through slot 96.
    virtual RenderMaterial* createMaterial(const char* name, const char* definition) = 0;
    // Clears the frame to the colour given; drawing follows until endFrame presents it.
    virtual void beginFrame(unsigned char red, unsigned char green, unsigned char blue) = 0;
    virtual void endFrame() = 0;
    // Writes what has been drawn in the current frame as a PNG file; call before endFrame.
    virtual bool saveScreenshot(const char* path) = 0;
    // Switches the open display to the mode in `settings` in place, then tells the launcher
    // through the mode-changed callback. False, and nothing changes, when the display cannot
    // give the mode.
    virtual bool changeMode(RenderSettings* settings) = 0;
    virtual bool isDisplayOpen() = 0;
    virtual void getStatistics(RenderStatistics* out) = 0;
    // Movies named by a data path are looked up through this (the engine's file system); without
    // it, in the data folder beside the renderer library. Never in the working folder.
    virtual void setFileServices(RenderFindDataFileFunction findDataFile) = 0;

protected:
    ~RenderExtensions() = default;  // part of the renderer
};

extern "C" typedef RenderExtensions* (*PictorGetExtensionsFunction)(Renderer* renderer);
#define PICTOR_EXPORT_GET_EXTENSIONS "PictorGetExtensions"
