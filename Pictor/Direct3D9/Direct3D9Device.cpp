// The renderer's device on Direct3D 9: a HAL device on the launcher's window. Windowed, the back
// buffer is the window's client area and the mode's picture is scaled into it, aspect kept, with
// black bars beside it when the window did not get the mode's shape. Fullscreen is the display
// itself switched to the mode (exclusive), so only the adapter's listed modes can be had.
// Vertices go out pre-transformed (positions in back-buffer pixels), coloured and textured by
// the fixed-function pipeline; textures live in the managed pool, so a reset (mode switch, lost
// device, resized window) keeps them.
#include <windows.h>

#include <d3d9.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Pictor/PictorDevice.h"
#include "Pictor/PictorImage.h"

namespace {

const DWORD SCREEN_VERTEX_FORMAT = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

struct ScreenVertex {
    float x, y, z, rhw;
    D3DCOLOR color;
    float u, v;
};

int nextPowerOfTwo(int value) {
    int power = 1;
    while (power < value)
        power *= 2;
    return power;
}

class Direct3D9Texture final : public PictorDeviceTexture {
public:
    Direct3D9Texture(IDirect3DTexture9* texture, int width, int height, int storedWidth, int storedHeight)
        : mTexture(texture), mWidth(width), mHeight(height), mStoredWidth(storedWidth), mStoredHeight(storedHeight) {}
    ~Direct3D9Texture() override { mTexture->Release(); }

    bool upload(const uint8_t* pixels, int pitch) override {
        D3DLOCKED_RECT locked;
        if (FAILED(mTexture->LockRect(0, &locked, nullptr, 0)))
            return false;
        uint8_t* target = static_cast<uint8_t*>(locked.pBits);
        const size_t rowBytes = (size_t)mWidth * 4;
        for (int y = 0; y < mHeight; ++y) {
            uint8_t* row = target + (size_t)y * locked.Pitch;
            std::memcpy(row, pixels + (size_t)y * pitch, rowBytes);
            // A texture padded to a power of two: the picture's last column and row go on into
            // the padding, so filtering at the picture's edge blends with the edge, not with
            // whatever the padding holds.
            if (mStoredWidth > mWidth)
                std::memcpy(row + rowBytes, row + rowBytes - 4, 4);
        }
        if (mStoredHeight > mHeight)
            std::memcpy(target + (size_t)mHeight * locked.Pitch, target + (size_t)(mHeight - 1) * locked.Pitch,
                        (size_t)std::min(mStoredWidth, mWidth + 1) * 4);
        mTexture->UnlockRect(0);
        return true;
    }

    IDirect3DTexture9* texture() const { return mTexture; }
    // Texture coordinates of the picture's far edges (1 unless padded).
    float uScale() const { return (float)mWidth / (float)mStoredWidth; }
    float vScale() const { return (float)mHeight / (float)mStoredHeight; }

private:
    IDirect3DTexture9* mTexture;
    int mWidth, mHeight;              // the picture
    int mStoredWidth, mStoredHeight;  // the texture, larger where the device needs powers of two
};

class Direct3D9Device final : public PictorDevice {
public:
    ~Direct3D9Device() override {
        close();
        if (mDirect3D != nullptr)
            mDirect3D->Release();
    }

    bool available() override {
        if (direct3D() != nullptr)
            return true;
        std::fprintf(stderr, "Pictor: Direct3D 9 is not available\n");
        return false;
    }

    DisplayCapabilities capabilities() override {
        DisplayCapabilities capabilities;
        capabilities.exclusiveFullscreen = true;
        IDirect3D9* d3d = direct3D();
        if (d3d == nullptr)
            return capabilities;
        D3DDISPLAYMODE desktop;
        if (SUCCEEDED(d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &desktop))) {
            capabilities.desktopWidth = desktop.Width;
            capabilities.desktopHeight = desktop.Height;
        }
        const struct {
            D3DFORMAT format;
            unsigned depth;
        } formats[] = {{D3DFMT_X8R8G8B8, 32}, {D3DFMT_R5G6B5, 16}};
        for (const auto& format : formats) {
            UINT count = d3d->GetAdapterModeCount(D3DADAPTER_DEFAULT, format.format);
            for (UINT i = 0; i < count; ++i) {
                D3DDISPLAYMODE mode;
                if (FAILED(d3d->EnumAdapterModes(D3DADAPTER_DEFAULT, format.format, i, &mode)))
                    continue;
                ListedDisplayMode listed;
                listed.width = mode.Width;
                listed.height = mode.Height;
                listed.depth = format.depth;
                listed.refreshRate = mode.RefreshRate;
                capabilities.modes.push_back(listed);
                if (mode.RefreshRate == 0)
                    continue;
                bool known = false;
                for (int k = 0; k < capabilities.refreshRateCount; ++k)
                    known = known || capabilities.refreshRates[k] == mode.RefreshRate;
                if (!known && capabilities.refreshRateCount < 16)
                    capabilities.refreshRates[capabilities.refreshRateCount++] = mode.RefreshRate;
            }
        }
        return capabilities;
    }

    bool open(HWND window, const DisplayMode& mode) override {
        IDirect3D9* d3d = direct3D();
        if (mDevice != nullptr || d3d == nullptr)
            return false;
        if (!IsWindow(window)) {
            std::fprintf(stderr, "Pictor: no window to draw into\n");
            return false;
        }
        mWindow = window;
        mMode = mode;
        if (!mode.fullscreen)
            sizeWindowForMode();
        fillPresentParameters();
        // Hardware vertex processing where the device has it: with software processing Wine
        // runs every vertex through its slow path (five times the frame time measured under
        // Wine). FPU_PRESERVE: without it the device puts the x87 unit into single precision on
        // 32-bit Windows, which every double computed on this thread would then suffer.
        HRESULT result = E_FAIL;
        for (DWORD processing : {D3DCREATE_HARDWARE_VERTEXPROCESSING, D3DCREATE_SOFTWARE_VERTEXPROCESSING}) {
            result = d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window, processing | D3DCREATE_FPU_PRESERVE,
                                       &mPresent, &mDevice);
            if (SUCCEEDED(result))
                break;
        }
        if (FAILED(result)) {
            std::fprintf(stderr, "Pictor: no Direct3D 9 device for %ux%ux%u %s (error 0x%08lx)\n", mode.width,
                         mode.height, mode.depth, mode.fullscreen ? "fullscreen" : "windowed",
                         (unsigned long)result);
            mDevice = nullptr;
            mWindow = nullptr;
            return false;
        }
        D3DCAPS9 caps;
        mDevice->GetDeviceCaps(&caps);
        mMaxTextureSide = (int)std::min(caps.MaxTextureWidth, caps.MaxTextureHeight);
        mPowerOfTwoOnly = (caps.TextureCaps & D3DPTEXTURECAPS_POW2) != 0 &&
                          (caps.TextureCaps & D3DPTEXTURECAPS_NONPOW2CONDITIONAL) == 0;
        mSquareOnly = (caps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY) != 0;
        mLost = false;
        placePicture();
        return true;
    }

    bool changeMode(const DisplayMode& mode, const DisplayMode&) override {
        if (mDevice == nullptr)
            return false;
        DisplayMode previous = mMode;
        mMode = mode;
        if (!mode.fullscreen)
            sizeWindowForMode();
        if (!reset()) {
            std::fprintf(stderr, "Pictor: Direct3D 9 cannot switch to %ux%ux%u %s\n", mode.width, mode.height,
                         mode.depth, mode.fullscreen ? "fullscreen" : "windowed");
            // Back to the mode it had, if the device lets itself be reset to that.
            mMode = previous;
            if (!previous.fullscreen)
                sizeWindowForMode();
            reset();
            return false;
        }
        return true;
    }

    void close() override {
        if (mDevice == nullptr)
            return;
        if (mInScene)
            mDevice->EndScene();
        mInScene = false;
        mDevice->Release();
        mDevice = nullptr;
        mWindow = nullptr;
    }

    bool isOpen() const override { return mDevice != nullptr; }
    const char* driverName() const override { return "direct3d9"; }
    int maxTextureSide() const override { return mDevice != nullptr ? mMaxTextureSide : 0; }

    PictorDeviceTexture* createTexture(int width, int height, bool) override {
        if (mDevice == nullptr || width <= 0 || height <= 0)
            return nullptr;
        int storedWidth = width, storedHeight = height;
        if (mPowerOfTwoOnly) {
            storedWidth = nextPowerOfTwo(width);
            storedHeight = nextPowerOfTwo(height);
        }
        if (mSquareOnly)
            storedWidth = storedHeight = std::max(storedWidth, storedHeight);
        // The managed pool: the runtime keeps a copy, so the texture survives a reset. Bytes
        // blue, green, red, alpha, as the renderer keeps its pictures.
        IDirect3DTexture9* texture = nullptr;
        if (FAILED(mDevice->CreateTexture((UINT)storedWidth, (UINT)storedHeight, 1, 0, D3DFMT_A8R8G8B8,
                                          D3DPOOL_MANAGED, &texture, nullptr)))
            return nullptr;
        return new Direct3D9Texture(texture, width, height, storedWidth, storedHeight);
    }

    void clear(uint8_t red, uint8_t green, uint8_t blue) override {
        if (mDevice == nullptr || !ready())
            return;
        beginScene();
        mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_XRGB(0, 0, 0), 1.0f, 0);
        D3DRECT picture = {mPictureLeft, mPictureTop, mPictureRight, mPictureBottom};
        mDevice->Clear(1, &picture, D3DCLEAR_TARGET, D3DCOLOR_XRGB(red, green, blue), 1.0f, 0);
    }

    void drawTriangles(const PictorVertex* vertices, int vertexCount, const int* indices, int indexCount,
                       PictorDeviceTexture* deviceTexture, MaterialBlend blend, bool linearFilter) override {
        if (mDevice == nullptr || mLost || indexCount < 3)
            return;
        beginScene();
        Direct3D9Texture* texture = static_cast<Direct3D9Texture*>(deviceTexture);
        const float uScale = texture != nullptr ? texture->uScale() : 1.0f;
        const float vScale = texture != nullptr ? texture->vScale() : 1.0f;
        // Mode pixels to back-buffer pixels; the half pixel puts Direct3D 9's pixel centres where
        // the other renderers have them.
        const float scaleX = (float)(mPictureRight - mPictureLeft) / (float)mMode.width;
        const float scaleY = (float)(mPictureBottom - mPictureTop) / (float)mMode.height;
        const float left = (float)mPictureLeft - 0.5f, top = (float)mPictureTop - 0.5f;
        mVertices.resize((size_t)vertexCount);
        for (int i = 0; i < vertexCount; ++i) {
            const PictorVertex& in = vertices[i];
            ScreenVertex& out = mVertices[(size_t)i];
            out.x = left + in.x * scaleX;
            out.y = top + in.y * scaleY;
            out.z = 0.0f;
            out.rhw = 1.0f;
            out.color = D3DCOLOR_ARGB(in.alpha, in.red, in.green, in.blue);
            out.u = in.u * uScale;
            out.v = in.v * vScale;
        }
        mIndices.resize((size_t)indexCount);
        for (int i = 0; i < indexCount; ++i)
            mIndices[(size_t)i] = (WORD)indices[i];  // below vertexCount, which came in 16-bit indices

        mDevice->SetTexture(0, texture != nullptr ? texture->texture() : nullptr);
        // Textured: the texture tinted by the vertex colour; untextured: the vertex colour.
        DWORD operation = texture != nullptr ? D3DTOP_MODULATE : D3DTOP_SELECTARG2;
        mDevice->SetTextureStageState(0, D3DTSS_COLOROP, operation);
        mDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, operation);
        DWORD filter = linearFilter ? D3DTEXF_LINEAR : D3DTEXF_POINT;
        mDevice->SetSamplerState(0, D3DSAMP_MINFILTER, filter);
        mDevice->SetSamplerState(0, D3DSAMP_MAGFILTER, filter);
        setBlend(blend);
        mDevice->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, (UINT)vertexCount, (UINT)indexCount / 3,
                                        mIndices.data(), D3DFMT_INDEX16, mVertices.data(), sizeof(ScreenVertex));
    }

    void present() override {
        if (mDevice == nullptr)
            return;
        endScene();
        if (mLost)
            return;
        if (mDevice->Present(nullptr, nullptr, nullptr, nullptr) == D3DERR_DEVICELOST)
            mLost = true;  // another program took the display; reset when it is given back
    }

    bool readFrame(PictorImage* out) override {
        if (mDevice == nullptr || mLost)
            return false;
        endScene();  // drawing after the read begins a new scene
        IDirect3DSurface9* back = nullptr;
        if (FAILED(mDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back)))
            return false;
        D3DSURFACE_DESC description;
        back->GetDesc(&description);
        IDirect3DSurface9* copy = nullptr;
        bool ok = SUCCEEDED(mDevice->CreateOffscreenPlainSurface(description.Width, description.Height,
                                                                 description.Format, D3DPOOL_SYSTEMMEM, &copy,
                                                                 nullptr)) &&
                  SUCCEEDED(mDevice->GetRenderTargetData(back, copy));
        D3DLOCKED_RECT locked;
        if (ok && SUCCEEDED(copy->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
            ok = convertToImage(static_cast<const uint8_t*>(locked.pBits), locked.Pitch, description, out);
            copy->UnlockRect();
        } else {
            ok = false;
        }
        if (copy != nullptr)
            copy->Release();
        back->Release();
        return ok;
    }

private:
    IDirect3D9* direct3D() {
        if (mDirect3D == nullptr)
            mDirect3D = Direct3DCreate9(D3D_SDK_VERSION);
        return mDirect3D;
    }

    // Windowed: the client area the mode's size, the window's frame around it as its style has.
    void sizeWindowForMode() {
        RECT client = {0, 0, 0, 0};
        GetClientRect(mWindow, &client);
        if (client.right - client.left == (LONG)mMode.width && client.bottom - client.top == (LONG)mMode.height)
            return;
        RECT frame = {0, 0, (LONG)mMode.width, (LONG)mMode.height};
        AdjustWindowRectEx(&frame, (DWORD)GetWindowLongPtrA(mWindow, GWL_STYLE), FALSE,
                           (DWORD)GetWindowLongPtrA(mWindow, GWL_EXSTYLE));
        SetWindowPos(mWindow, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    void fillPresentParameters() {
        mPresent = D3DPRESENT_PARAMETERS();
        mPresent.hDeviceWindow = mWindow;
        mPresent.SwapEffect = D3DSWAPEFFECT_DISCARD;
        mPresent.BackBufferCount = 1;
        mPresent.PresentationInterval = mMode.vsync ? D3DPRESENT_INTERVAL_ONE : D3DPRESENT_INTERVAL_IMMEDIATE;
        if (mMode.fullscreen) {
            mPresent.Windowed = FALSE;
            mPresent.BackBufferWidth = mMode.width;
            mPresent.BackBufferHeight = mMode.height;
            mPresent.BackBufferFormat = mMode.depth == 16 ? D3DFMT_R5G6B5 : D3DFMT_X8R8G8B8;
            mPresent.FullScreen_RefreshRateInHz = mMode.refreshRate;
            return;
        }
        // Windowed: the desktop's format, the client area's size (the mode's when it has none).
        RECT client = {0, 0, 0, 0};
        GetClientRect(mWindow, &client);
        mPresent.Windowed = TRUE;
        mPresent.BackBufferFormat = D3DFMT_UNKNOWN;
        mPresent.BackBufferWidth = client.right > client.left ? (UINT)(client.right - client.left) : mMode.width;
        mPresent.BackBufferHeight = client.bottom > client.top ? (UINT)(client.bottom - client.top) : mMode.height;
    }

    // Where the mode's picture lies in the back buffer: as large as the shape allows, centred.
    void placePicture() {
        const double width = mPresent.BackBufferWidth, height = mPresent.BackBufferHeight;
        const double scale = std::min(width / mMode.width, height / mMode.height);
        const LONG pictureWidth = (LONG)(mMode.width * scale + 0.5), pictureHeight = (LONG)(mMode.height * scale + 0.5);
        mPictureLeft = ((LONG)width - pictureWidth) / 2;
        mPictureTop = ((LONG)height - pictureHeight) / 2;
        mPictureRight = mPictureLeft + pictureWidth;
        mPictureBottom = mPictureTop + pictureHeight;
    }

    bool reset() {
        endScene();
        fillPresentParameters();
        if (FAILED(mDevice->Reset(&mPresent))) {
            mLost = true;
            return false;
        }
        mLost = false;
        placePicture();
        return true;
    }

    // Whether this frame can be drawn: a lost device given back is reset, and a window whose
    // client area changed size gets a back buffer of the new size.
    bool ready() {
        if (mLost) {
            HRESULT level = mDevice->TestCooperativeLevel();
            if (level == D3DERR_DEVICELOST || (level == D3DERR_DEVICENOTRESET && !reset()))
                return false;
            mLost = false;
        }
        if (!mMode.fullscreen) {
            RECT client = {0, 0, 0, 0};
            GetClientRect(mWindow, &client);
            UINT width = (UINT)(client.right - client.left), height = (UINT)(client.bottom - client.top);
            if (width > 0 && height > 0 && (width != mPresent.BackBufferWidth || height != mPresent.BackBufferHeight))
                return reset();
        }
        return true;
    }

    void beginScene() {
        if (mInScene || FAILED(mDevice->BeginScene()))
            return;
        mInScene = true;
        // The fixed-function state a 2D picture needs; set each scene, as a reset forgets it.
        mDevice->SetFVF(SCREEN_VERTEX_FORMAT);
        mDevice->SetRenderState(D3DRS_LIGHTING, FALSE);
        mDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        mDevice->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
        mDevice->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
        mDevice->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
        mDevice->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        mDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
        mDevice->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        mDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
        mDevice->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
        mDevice->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
        mDevice->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
        mDevice->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
        mDevice->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_NONE);
    }

    void endScene() {
        if (!mInScene)
            return;
        mDevice->EndScene();
        mInScene = false;
    }

    // The material's blend as the frame buffer's: what the source (the triangle) and the
    // destination (what is drawn) are multiplied by before they are added.
    void setBlend(MaterialBlend blend) {
        if (blend == MATERIAL_BLEND_NONE) {
            mDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
            return;
        }
        DWORD source = D3DBLEND_SRCALPHA, destination = D3DBLEND_INVSRCALPHA;
        if (blend == MATERIAL_BLEND_ADD) {
            destination = D3DBLEND_ONE;
        } else if (blend == MATERIAL_BLEND_MODULATE) {
            source = D3DBLEND_ZERO;
            destination = D3DBLEND_SRCCOLOR;
        }
        mDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        mDevice->SetRenderState(D3DRS_BLENDOP, D3DBLENDOP_ADD);
        mDevice->SetRenderState(D3DRS_SRCBLEND, source);
        mDevice->SetRenderState(D3DRS_DESTBLEND, destination);
    }

    // The back buffer's pixels as the renderer's pictures are: blue, green, red, alpha (opaque).
    static bool convertToImage(const uint8_t* pixels, int pitch, const D3DSURFACE_DESC& description,
                               PictorImage* out) {
        out->resize((int)description.Width, (int)description.Height);
        for (int y = 0; y < out->height; ++y) {
            const uint8_t* in = pixels + (size_t)y * pitch;
            uint8_t* row = out->row(y);
            for (int x = 0; x < out->width; ++x, row += 4) {
                if (description.Format == D3DFMT_X8R8G8B8 || description.Format == D3DFMT_A8R8G8B8) {
                    std::memcpy(row, in + (size_t)x * 4, 3);
                } else if (description.Format == D3DFMT_R5G6B5 || description.Format == D3DFMT_X1R5G5B5) {
                    unsigned value = (unsigned)in[x * 2] | (unsigned)in[x * 2 + 1] << 8;
                    bool sixGreen = description.Format == D3DFMT_R5G6B5;
                    unsigned red = sixGreen ? value >> 11 : (value >> 10) & 31;
                    unsigned green = sixGreen ? (value >> 5) & 63 : (value >> 5) & 31;
                    unsigned blue = value & 31;
                    row[0] = (uint8_t)(blue * 255 / 31);
                    row[1] = (uint8_t)(green * 255 / (sixGreen ? 63 : 31));
                    row[2] = (uint8_t)(red * 255 / 31);
                } else {
                    return false;  // a back buffer format this device never asks for
                }
                row[3] = 255;
            }
        }
        return true;
    }

    IDirect3D9* mDirect3D = nullptr;
    IDirect3DDevice9* mDevice = nullptr;
    D3DPRESENT_PARAMETERS mPresent = {};
    HWND mWindow = nullptr;
    DisplayMode mMode;
    bool mInScene = false;
    bool mLost = false;
    int mMaxTextureSide = 0;
    bool mPowerOfTwoOnly = false;
    bool mSquareOnly = false;
    LONG mPictureLeft = 0, mPictureTop = 0, mPictureRight = 0, mPictureBottom = 0;
    std::vector<ScreenVertex> mVertices;
    std::vector<WORD> mIndices;
};

}  // namespace

PictorDevice* createPictorDevice() { return new Direct3D9Device(); }
