#pragma once
// The renderer of the stand-in renderer library: opens the display through SDL2 in the window
// the launcher creates, and draws materials' geometry with SDL_RenderGeometry, mapping the
// GUI's 640 x 480 space onto the display. One per open attempt; main thread only.
#include <SDL.h>

#include <unordered_map>
#include <vector>

#include "Interfaces/Renderer.h"
#include "OS/Win32/WinTypes.h"
#include "Pictor/DisplayMode.h"
#include "Pictor/RenderExtensions.h"

class PictorPlatformInfo;
class PictorSettings;
class PictorTextureSource;

class PictorRenderer final : public Renderer, public RenderExtensions {
public:
    // The largest texture side taken, whatever the display allows: what graphics hardware
    // commonly takes, and a bound on what one image can claim (256 MB). It also stands for
    // displays that state no limit (the software renderer).
    static constexpr int mMAX_TEXTURE_SIDE = 8192;

    PictorRenderer();

    // RenderOutput, the second interface.
    void op0(int value) override { mOutputMode = value; }
    void op1() override {}
    void drawMaterial(int mode, RenderMaterial* material) override;
    int op3() override { return 0; }
    int op4() override { return 0; }

    // Renderer.
    bool initialize(RenderPlatformInfo* platformInfo) override;
    void applyFeatures(RenderSettings* settings) override;
    bool readFeatures(RenderSettings* settings) override;
    bool openDisplay(RenderPlatformInfo* platformInfo) override;
    void closeDisplay(RenderPlatformInfo* platformInfo) override;
    void release() override;

    // RenderExtensions.
    void setTextureServices(RenderLoadTextureFunction load, RenderReleaseTextureFunction release) override;
    RenderTexture* createTexture(const char* name, const void* bytes, int size) override;
    RenderMaterial* createMaterial(const char* name, const char* definition) override;
    void beginFrame(unsigned char red, unsigned char green, unsigned char blue) override;
    void endFrame() override;
    bool saveScreenshot(const char* path) override;
    bool changeMode(RenderSettings* settings) override;
    bool isDisplayOpen() override { return mSdlRenderer != nullptr; }
    void getStatistics(RenderStatistics* out) override;
    void setFileServices(RenderFindDataFileFunction findDataFile) override { mFindDataFile = findDataFile; }

    // For the renderer's own objects.
    SDL_Renderer* sdlRenderer() const { return mSdlRenderer; }
    void registerTexture(RenderTexture* texture, PictorTextureSource* source);
    void unregisterTexture(RenderTexture* texture);
    void registerSettings(PictorSettings* settings);
    void unregisterSettings(PictorSettings* settings);
    RenderTexture* loadTextureThroughEngine(const char* name);
    void releaseTextureThroughEngine(RenderTexture* texture);
    const DisplayMode& currentMode() const { return mCurrent; }
    HWND windowHandle() const { return mWindowHandle; }
    // The largest texture side this renderer takes now: the display's limit, at most
    // mMAX_TEXTURE_SIDE. Larger images are refused.
    int maxTextureSide() const;
    RenderFindDataFileFunction dataFileFinder() const { return mFindDataFile; }

private:
    ~PictorRenderer();
    DisplayCapabilities queryCapabilities() const;
    void refreshSettings();
    void computeViewport();
    // Gives the window the mode's shape: the mode's size, or the whole display when fullscreen.
    void placeWindow(SDL_Window* window, const DisplayMode& mode, bool wasFullscreen);
    void drawQuadsAsRectangles(SDL_Texture* texture);

    PictorPlatformInfo* mPlatformInfo = nullptr;
    DisplayMode mWanted;
    DisplayMode mCurrent;
    HWND mWindowHandle = nullptr;
    SDL_Window* mWindow = nullptr;
    bool mBorderedWhenWindowed = false;  // the window's border, given back when leaving fullscreen
    SDL_Renderer* mSdlRenderer = nullptr;
    const char* mDriverName = "";
    bool mSoftware = false;  // the software renderer: upright quads go out as blits
    unsigned mTrianglesAsRectangles = 0;
    int mOutputMode = 0;
    SDL_FRect mViewport = {0, 0, 0, 0};  // where the mode's picture lies in the window

    PictorSettings* mSettings = nullptr;  // every live settings object of this renderer
    std::unordered_map<RenderTexture*, PictorTextureSource*> mTextures;
    RenderLoadTextureFunction mLoadTexture = nullptr;
    RenderReleaseTextureFunction mReleaseTexture = nullptr;
    RenderFindDataFileFunction mFindDataFile = nullptr;

    std::vector<SDL_Vertex> mVertexScratch;
    std::vector<int> mIndexScratch;
    RenderStatistics mStatistics = {};
    Uint64 mDrawTicks = 0;
};
