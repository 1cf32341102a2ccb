#pragma once
// The renderer's platform-info object: holds the launcher's window callbacks, which the
// renderer calls to create, destroy and re-place the application window.
#include "Interfaces/RenderPlatformInfo.h"

class PictorPlatformInfo final : public RenderPlatformInfo {
public:
    void setCreateWindowCallback(RenderCreateWindowCallback callback) override { createWindow = callback; }
    void setDestroyWindowCallback(RenderDestroyWindowCallback callback) override { destroyWindow = callback; }
    void setModeChangedCallback(RenderModeChangedCallback callback) override { modeChanged = callback; }
    void release() override { delete this; }

    RenderCreateWindowCallback createWindow = nullptr;
    RenderDestroyWindowCallback destroyWindow = nullptr;
    RenderModeChangedCallback modeChanged = nullptr;

private:
    ~PictorPlatformInfo() = default;
};
