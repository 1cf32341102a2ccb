#pragma once
// The renderer's platform-info object, used by slot. `CreateRenderPlatformInfo` makes one; the
// launcher gives it the three window callbacks, and the renderer calls them from openDisplay,
// closeDisplay and whenever it switches the display mode. All on the main thread.
#include "OS/Win32/WinTypes.h"

// Creates the application window for the mode; returns it, or null after reporting the failure.
typedef HWND (*RenderCreateWindowCallback)(int ignored, bool fullscreen, int width, int height);
// Destroys the window (null: only unregister the window class).
typedef void (*RenderDestroyWindowCallback)(int ignored, HWND window);
// The renderer switched the display mode; the launcher re-reads the settings and re-places the window.
typedef void (*RenderModeChangedCallback)();

class RenderPlatformInfo {
public:
    virtual void setCreateWindowCallback(RenderCreateWindowCallback callback) = 0;    // 0
    virtual void setDestroyWindowCallback(RenderDestroyWindowCallback callback) = 0;  // 1
    virtual void slot2() {}
    virtual void setModeChangedCallback(RenderModeChangedCallback callback) = 0;      // 3
    virtual void release() = 0;                                                        // 4

protected:
    ~RenderPlatformInfo() = default;  // only through release()
};
