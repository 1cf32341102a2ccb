#pragma once
// The renderer's device on SDL2: SDL's 2D renderer (accelerated when it can be, its software
// renderer otherwise) in the SDL window behind the launcher's window. The mode's picture is
// SDL's logical size, so SDL letterboxes it into the window whatever size the window really has
// and reports the mouse in the mode's pixels. Fullscreen is a borderless window over the whole
// display that this device places itself.
#include <SDL.h>

#include <vector>

#include "Pictor/PictorDevice.h"

class SdlDevice final : public PictorDevice {
public:
    ~SdlDevice() override;

    bool available() override;
    DisplayCapabilities capabilities() override;
    bool open(HWND window, const DisplayMode& mode) override;
    bool changeMode(const DisplayMode& mode, const DisplayMode& previous) override;
    void close() override;
    bool isOpen() const override { return mRenderer != nullptr; }
    const char* driverName() const override { return mDriverName; }
    int maxTextureSide() const override;
    PictorDeviceTexture* createTexture(int width, int height, bool streaming) override;
    void clear(uint8_t red, uint8_t green, uint8_t blue) override;
    void drawTriangles(const PictorVertex* vertices, int vertexCount, const int* indices, int indexCount,
                       PictorDeviceTexture* texture, MaterialBlend blend, bool linearFilter) override;
    void present() override;
    bool readFrame(PictorImage* out) override;

    SDL_Renderer* sdlRenderer() const { return mRenderer; }

private:
    // Gives the window the mode's shape: the mode's size, or the whole display when fullscreen.
    void placeWindow(const DisplayMode& mode, bool wasFullscreen);
    void applyLogicalSize();
    void drawQuadsAsRectangles(SDL_Texture* texture);

    SDL_Window* mWindow = nullptr;
    bool mBorderedWhenWindowed = false;  // the window's border, given back when leaving fullscreen
    SDL_Renderer* mRenderer = nullptr;
    const char* mDriverName = "";
    bool mSoftware = false;  // the software renderer: upright quads go out as blits
    DisplayMode mMode;
    std::vector<SDL_Vertex> mVertices;
    std::vector<int> mIndices;
};
