#pragma once
// The renderer of the stand-in renderer library: opens the display in the window the launcher
// creates and draws materials' geometry, mapping the GUI's 640 x 480 space onto the display. The
// platform's graphics sit behind PictorDevice (SDL2 on Linux, Direct3D 9 on Windows); modes and
// their choice, materials, textures' pictures, geometry and statistics are the same on both. One
// per open attempt; main thread only.
#include <chrono>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Interfaces/Renderer.h"
#include "OS/Win32/WinTypes.h"
#include "Pictor/DisplayMode.h"
#include "Pictor/PictorDevice.h"
#include "Pictor/RenderExtensions.h"

class PictorPlatformInfo;
class PictorSettings;
class PictorTextureSource;
struct PictorImage;

class PictorRenderer final : public Renderer, public RenderExtensions {
public:
    // The largest texture side taken, whatever the display allows: what graphics hardware
    // commonly takes, and a bound on what one image can claim (256 MB). It also stands for
    // displays that state no limit (SDL's software renderer).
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
    bool isDisplayOpen() override { return mDevice->isOpen(); }
    void getStatistics(RenderStatistics* out) override;
    void setFileServices(RenderFindDataFileFunction findDataFile) override { mFindDataFile = findDataFile; }

    // For the renderer's own objects.
    PictorDevice* device() const { return mDevice.get(); }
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
    // What has been drawn in the current frame, the whole window (as saveScreenshot writes it).
    bool readFrame(PictorImage* out);

private:
    ~PictorRenderer();
    void refreshSettings();

    std::unique_ptr<PictorDevice> mDevice;
    PictorPlatformInfo* mPlatformInfo = nullptr;
    DisplayMode mWanted;
    DisplayMode mCurrent;
    HWND mWindowHandle = nullptr;
    int mOutputMode = 0;

    PictorSettings* mSettings = nullptr;  // every live settings object of this renderer
    std::unordered_map<RenderTexture*, PictorTextureSource*> mTextures;
    RenderLoadTextureFunction mLoadTexture = nullptr;
    RenderReleaseTextureFunction mReleaseTexture = nullptr;
    RenderFindDataFileFunction mFindDataFile = nullptr;

    std::vector<PictorVertex> mVertexScratch;
    std::vector<int> mIndexScratch;
    RenderStatistics mStatistics = {};
    std::chrono::steady_clock::duration mDrawTime{};
};
