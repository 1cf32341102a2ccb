/*
 * Answers the display questions by asking Direct3D 9 itself, with no use of the renderer. Each
 * query function builds a short-lived Adapter on its stack, tests that it holds an interface, and
 * lets its destructor release that interface on every return path.
 */
#include <windows.h>

#include <d3d9.h>

#include "support/PlatformDisplay.h"

namespace {

// The adapter, asked through an object of the test's own.
class Adapter {
public:
    Adapter() : mDirect3D(Direct3DCreate9(D3D_SDK_VERSION)) {}
    ~Adapter() {
        if (mDirect3D != nullptr)
            mDirect3D->Release();
    }
    // A copy would hold the same pointer without a reference of its own, so both destructors would
    // release it.
    Adapter(const Adapter&) = delete;
    Adapter& operator=(const Adapter&) = delete;
    // Does not check for null; test the object as a bool first, as both callers do.
    IDirect3D9* operator->() const { return mDirect3D; }
    explicit operator bool() const { return mDirect3D != nullptr; }

private:
    IDirect3D9* mDirect3D;
};

}  // namespace

int displayTextureLimit(PictorRenderer*) {
    Adapter adapter;
    D3DCAPS9 caps;
    if (!adapter || FAILED(adapter->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &caps)))
        return 0;
    // The smaller side is the answer, so a square texture of that size fits: 8192 x 4096 gives
    // 4096.
    return (int)(caps.MaxTextureWidth < caps.MaxTextureHeight ? caps.MaxTextureWidth : caps.MaxTextureHeight);
}

// Fullscreen switches the display: only a mode the adapter lists.
bool displayCanShowFullscreen(unsigned width, unsigned height, unsigned depth) {
    Adapter adapter;
    if (!adapter)
        return false;
    // Modes are listed per format. A depth of 16 selects the 5-6-5 format; every other depth is
    // looked up as 32-bit.
    D3DFORMAT format = depth == 16 ? D3DFMT_R5G6B5 : D3DFMT_X8R8G8B8;
    UINT count = adapter->GetAdapterModeCount(D3DADAPTER_DEFAULT, format);
    for (UINT i = 0; i < count; ++i) {
        D3DDISPLAYMODE mode;
        // Width and height must match exactly; the refresh rate is not compared. A mode that
        // cannot be read is passed over, and a count of zero ends in false.
        if (SUCCEEDED(adapter->EnumAdapterModes(D3DADAPTER_DEFAULT, format, i, &mode)) && mode.Width == width &&
            mode.Height == height)
            return true;
    }
    return false;
}

void followWindowSizeChanges(bool) {}
