#pragma once
// The renderer's display-settings object. The launcher fills one before opening a display and
// reads back what the renderer chose; the GUI reads the display size from one. Every settings
// object of a renderer is brought up to date when the renderer switches modes, so a holder
// never reads a stale size.
#include "Interfaces/RenderSettings.h"
#include "Pictor/DisplayMode.h"

class PictorRenderer;

class PictorSettings final : public RenderSettings {
public:
    explicit PictorSettings(PictorRenderer* renderer);

    unsigned getWidth() override { return mMode.width; }
    void setWidth(unsigned width) override { mMode.width = width; }
    unsigned getHeight() override { return mMode.height; }
    void setHeight(unsigned height) override { mMode.height = height; }
    unsigned getRefreshRate() override { return mMode.refreshRate; }
    void setRefreshRate(unsigned hertz) override { mMode.refreshRate = hertz; }
    unsigned char getVsync() override { return mMode.vsync ? 1 : 0; }
    void setVsync(unsigned char vsync) override { mMode.vsync = vsync != 0; }
    unsigned getDepth() override { return mMode.depth; }
    void setDepth(unsigned bits) override { mMode.depth = bits; }
    unsigned getZBits() override { return mMode.zBits; }
    void setZBits(unsigned bits) override { mMode.zBits = bits; }
    unsigned getStencilBits() override { return mMode.stencilBits; }
    void setStencilBits(unsigned bits) override { mMode.stencilBits = bits; }
    unsigned char getFullscreen() override { return mMode.fullscreen ? 1 : 0; }
    void setFullscreen(unsigned char fullscreen) override { mMode.fullscreen = fullscreen != 0; }
    unsigned getMultisampleCount() override { return mMode.multisampleCount; }
    void setMultisampleCount(unsigned count) override { mMode.multisampleCount = count; }
    void release() override;

    const DisplayMode& mode() const { return mMode; }
    void setMode(const DisplayMode& mode) { mMode = mode; }
    // The renderer went away first: the object keeps its values and forgets the renderer.
    void detach() { mRenderer = nullptr; }
    PictorSettings* nextOfRenderer = nullptr;  // the renderer's list of live settings objects

private:
    ~PictorSettings() = default;

    PictorRenderer* mRenderer;
    DisplayMode mMode;
};
