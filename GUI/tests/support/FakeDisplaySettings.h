/*
 * Keeps a display size in two public fields, 640 by 480 at first, which a test can change directly
 * or through the setters and which the getters report at once. The other settings are fixed: their
 * setters discard the value, depth reads 32 and the rest read 0.
 */
#pragma once
#include "Interfaces/RenderSettings.h"

// The display-settings object the manager reads the display size from (operations 6 and 8).
class FakeDisplaySettings final : public RenderSettings {
public:
    unsigned getWidth() override { return width; }
    void setWidth(unsigned value) override { width = value; }
    unsigned getHeight() override { return height; }
    void setHeight(unsigned value) override { height = value; }
    unsigned getRefreshRate() override { return 0; }
    void setRefreshRate(unsigned) override {}
    unsigned char getVsync() override { return 0; }
    void setVsync(unsigned char) override {}
    unsigned getDepth() override { return 32; }
    void setDepth(unsigned) override {}
    unsigned getZBits() override { return 0; }
    void setZBits(unsigned) override {}
    unsigned getStencilBits() override { return 0; }
    void setStencilBits(unsigned) override {}
    unsigned char getFullscreen() override { return 0; }
    void setFullscreen(unsigned char) override {}
    unsigned getMultisampleCount() override { return 0; }
    void setMultisampleCount(unsigned) override {}
    // Frees nothing, so the object stays with whoever created it.
    void release() override {}

    unsigned width = 640;
    unsigned height = 480;
};
