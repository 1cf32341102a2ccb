#pragma once
// The renderer's display-settings object ("features"), used by slot. `CreateRenderFeatures`
// makes one; the launcher fills it before opening a display and reads back what the renderer
// chose, and the GUI reads the display size from it. Getters sit at even slots 6 to 22, each
// followed by its setter; slots 0 to 5 are the renderer's own.
class RenderSettings {
public:
    virtual void slot0() {} virtual void slot1() {} virtual void slot2() {}
    virtual void slot3() {} virtual void slot4() {} virtual void slot5() {}
    virtual unsigned getWidth() = 0;                           // 6: display width in pixels
    virtual void setWidth(unsigned width) = 0;                 // 7
    virtual unsigned getHeight() = 0;                          // 8
    virtual void setHeight(unsigned height) = 0;               // 9
    virtual unsigned getRefreshRate() = 0;                     // 10: Hz, 0 = the renderer's default
    virtual void setRefreshRate(unsigned hertz) = 0;           // 11
    virtual unsigned char getVsync() = 0;                      // 12: 0 or 1
    virtual void setVsync(unsigned char vsync) = 0;            // 13
    virtual unsigned getDepth() = 0;                           // 14: bits per pixel
    virtual void setDepth(unsigned bits) = 0;                  // 15
    virtual unsigned getZBits() = 0;                           // 16: reported as "Z"
    virtual void setZBits(unsigned bits) = 0;                  // 17: the launcher sets 0
    virtual unsigned getStencilBits() = 0;                     // 18: reported as "stencil"
    virtual void setStencilBits(unsigned bits) = 0;            // 19
    virtual unsigned char getFullscreen() = 0;                 // 20: 0 or 1
    virtual void setFullscreen(unsigned char fullscreen) = 0;  // 21
    virtual unsigned getMultisampleCount() = 0;                // 22: 0 = none
    virtual void setMultisampleCount(unsigned count) = 0;      // 23
    virtual void release() = 0;                                // 24

protected:
    ~RenderSettings() = default;  // only through release()
};
