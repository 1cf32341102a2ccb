#include "Pictor/SDL/SdlDevice.h"

#include <cstdio>
#include <utility>

#include "Pictor/PictorImage.h"
#include "Pictor/SDL/WindowHandle.h"

namespace {

SDL_BlendMode sdlBlend(MaterialBlend blend) {
    switch (blend) {
    case MATERIAL_BLEND_ADD: return SDL_BLENDMODE_ADD;
    case MATERIAL_BLEND_MODULATE: return SDL_BLENDMODE_MOD;
    case MATERIAL_BLEND_NONE: return SDL_BLENDMODE_NONE;
    case MATERIAL_BLEND_ALPHA: break;
    }
    return SDL_BLENDMODE_BLEND;
}

class SdlTexture final : public PictorDeviceTexture {
public:
    explicit SdlTexture(SDL_Texture* texture) : mTexture(texture) {}
    ~SdlTexture() override { SDL_DestroyTexture(mTexture); }

    bool upload(const uint8_t* pixels, int pitch) override {
        return SDL_UpdateTexture(mTexture, nullptr, pixels, pitch) == 0;
    }

    // The texture with the filter asked for, set only when it changes.
    SDL_Texture* withFilter(bool linearFilter) {
        if (!mFilterSet || mLinearFilter != linearFilter)
            SDL_SetTextureScaleMode(mTexture, linearFilter ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        mFilterSet = true;
        mLinearFilter = linearFilter;
        return mTexture;
    }

private:
    SDL_Texture* mTexture;
    bool mFilterSet = false;
    bool mLinearFilter = true;
};

}  // namespace

PictorDevice* createPictorDevice() { return new SdlDevice(); }

SdlDevice::~SdlDevice() { close(); }

bool SdlDevice::available() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "Pictor: no video: %s\n", SDL_GetError());
        return false;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);  // the window layer keeps video running; this was a probe
    return true;
}

DisplayCapabilities SdlDevice::capabilities() {
    DisplayCapabilities capabilities;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return capabilities;  // nothing at all can be given
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        capabilities.desktopWidth = (unsigned)desktop.w;
        capabilities.desktopHeight = (unsigned)desktop.h;
    }
    int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(0, i, &mode) != 0)
            continue;
        ListedDisplayMode listed;
        listed.width = (unsigned)mode.w;
        listed.height = (unsigned)mode.h;
        listed.depth = SDL_BITSPERPIXEL(mode.format) == 16 ? 16 : 32;
        listed.refreshRate = mode.refresh_rate > 0 ? (unsigned)mode.refresh_rate : 0;
        capabilities.modes.push_back(listed);
        if (listed.refreshRate == 0)
            continue;
        bool known = false;
        for (int k = 0; k < capabilities.refreshRateCount; ++k)
            known = known || capabilities.refreshRates[k] == listed.refreshRate;
        if (!known && capabilities.refreshRateCount < 16)
            capabilities.refreshRates[capabilities.refreshRateCount++] = listed.refreshRate;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return capabilities;  // fullscreen scales the mode onto the desktop: not exclusive
}

bool SdlDevice::open(HWND handle, const DisplayMode& mode) {
    if (mRenderer != nullptr || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    SDL_Window* window = sdlWindowFromHandle(handle);
    if (window == nullptr) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    mWindow = window;
    placeWindow(mode, false);

    // A software renderer draws into the window's own framebuffer; letting SDL put a GL texture
    // behind that framebuffer costs a full upload per frame (twenty milliseconds offscreen).
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    Uint32 vsync = mode.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (renderer == nullptr)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) {
        std::fprintf(stderr, "Pictor: no SDL renderer: %s\n", SDL_GetError());
        mWindow = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_RendererInfo rendererInfo;
    mDriverName = SDL_GetRendererInfo(renderer, &rendererInfo) == 0 ? rendererInfo.name : "unknown";
    mSoftware = (rendererInfo.flags & SDL_RENDERER_SOFTWARE) != 0;
    mRenderer = renderer;
    mMode = mode;
    applyLogicalSize();
    return true;
}

void SdlDevice::close() {
    if (mRenderer == nullptr)
        return;
    SDL_DestroyRenderer(mRenderer);
    mRenderer = nullptr;
    mWindow = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlDevice::changeMode(const DisplayMode& mode, const DisplayMode& previous) {
    if (mRenderer == nullptr)
        return false;
    placeWindow(mode, previous.fullscreen);
    SDL_RenderSetVSync(mRenderer, mode.vsync ? 1 : 0);
    mMode = mode;
    applyLogicalSize();
    return true;
}

// Fullscreen is a borderless window over the whole display that the renderer places and sizes
// itself, not SDL's desktop fullscreen: that asks the window manager for its fullscreen state,
// and where none runs (a bare X server) nothing happens while SDL takes the window for
// desktop-sized, so the picture is cut. Geometry asked directly is applied by X itself when no
// window manager runs; one that changes it reports the real size, which the picture follows.
void SdlDevice::placeWindow(const DisplayMode& mode, bool wasFullscreen) {
    if (mode.fullscreen) {
        if (!wasFullscreen) mBorderedWhenWindowed = (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_BORDERLESS) == 0;
        SDL_Rect bounds = {0, 0, 0, 0};  // display 0: the one the modes are checked against
        if (SDL_GetDisplayBounds(0, &bounds) != 0) {
            SDL_DisplayMode desktop;
            if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) return;
            bounds = {0, 0, desktop.w, desktop.h};
        }
        SDL_SetWindowBordered(mWindow, SDL_FALSE);
        SDL_SetWindowPosition(mWindow, bounds.x, bounds.y);
        SDL_SetWindowSize(mWindow, bounds.w, bounds.h);
        return;
    }
    if (wasFullscreen) SDL_SetWindowBordered(mWindow, mBorderedWhenWindowed ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowSize(mWindow, (int)mode.width, (int)mode.height);
}

void SdlDevice::applyLogicalSize() {
    // The mode's picture is scaled into the window as it really is, aspect kept. The window may
    // not get the size asked for (the desktop when fullscreen, the mode when windowed: a window
    // manager may refuse or tile it, or none may run to grant it) and may change size at any
    // time. SDL's logical size follows the window's size as SDL learns it, at creation and on
    // every change, letterboxes, and gives mouse events in the mode's pixels, which is what the
    // GUI scales by.
    SDL_RenderSetLogicalSize(mRenderer, (int)mMode.width, (int)mMode.height);
}

int SdlDevice::maxTextureSide() const {
    SDL_RendererInfo info;
    if (mRenderer == nullptr || SDL_GetRendererInfo(mRenderer, &info) != 0)
        return 0;
    int side = info.max_texture_width;
    if (info.max_texture_height > 0 && (side <= 0 || info.max_texture_height < side))
        side = info.max_texture_height;
    return side > 0 ? side : 0;
}

PictorDeviceTexture* SdlDevice::createTexture(int width, int height, bool streaming) {
    if (mRenderer == nullptr)
        return nullptr;
    // One pixel format for every texture: the windows' own channel order, so that the software
    // renderer's blits need no swizzling.
    SDL_Texture* texture =
        SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888,
                          streaming ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, width, height);
    return texture != nullptr ? new SdlTexture(texture) : nullptr;
}

void SdlDevice::clear(uint8_t red, uint8_t green, uint8_t blue) {
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
    SDL_RenderClear(mRenderer);  // the letterbox bars of a scaled fullscreen mode stay black
    SDL_SetRenderDrawColor(mRenderer, red, green, blue, 255);
    SDL_FRect picture = {0, 0, (float)mMode.width, (float)mMode.height};
    SDL_RenderFillRectF(mRenderer, &picture);
}

void SdlDevice::present() { SDL_RenderPresent(mRenderer); }

bool SdlDevice::readFrame(PictorImage* out) {
    int width = 0, height = 0;
    if (mRenderer == nullptr || SDL_GetRendererOutputSize(mRenderer, &width, &height) != 0)
        return false;
    out->resize(width, height);
    // The whole window, bars included: under the logical size a read covers the picture only.
    SDL_RenderSetLogicalSize(mRenderer, 0, 0);
    bool ok = SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels.data(), width * 4) == 0;
    applyLogicalSize();
    // The picture is opaque whatever the frame's alpha channel holds.
    for (size_t i = 3; ok && i < out->pixels.size(); i += 4)
        out->pixels[i] = 255;
    return ok;
}

void SdlDevice::drawTriangles(const PictorVertex* vertices, int vertexCount, const int* indices, int indexCount,
                              PictorDeviceTexture* deviceTexture, MaterialBlend blend, bool linearFilter) {
    mVertices.resize((size_t)vertexCount);
    for (int i = 0; i < vertexCount; ++i) {
        const PictorVertex& in = vertices[i];
        SDL_Vertex& out = mVertices[(size_t)i];
        out.position = {in.x, in.y};
        out.color = {in.red, in.green, in.blue, in.alpha};
        out.tex_coord = {in.u, in.v};
    }
    mIndices.assign(indices, indices + indexCount);
    SDL_Texture* texture =
        deviceTexture != nullptr ? static_cast<SdlTexture*>(deviceTexture)->withFilter(linearFilter) : nullptr;
    SDL_BlendMode mode = sdlBlend(blend);
    if (texture != nullptr)
        SDL_SetTextureBlendMode(texture, mode);
    SDL_SetRenderDrawBlendMode(mRenderer, mode);
    if (mSoftware)
        drawQuadsAsRectangles(texture);
    if (!mIndices.empty())
        SDL_RenderGeometry(mRenderer, texture, mVertices.data(), vertexCount, mIndices.data(), (int)mIndices.size());
}

// The software renderer fills triangles a pixel at a time, but blits rectangles fast. The GUI
// draws almost only upright rectangles of one colour (two triangles over four corners), so
// those go out as blits; anything else (rotated, shaded) stays in the triangle list.
void SdlDevice::drawQuadsAsRectangles(SDL_Texture* texture) {
    float scaleX = 1.0f, scaleY = 1.0f;
    SDL_RenderGetScale(mRenderer, &scaleX, &scaleY);
    int textureWidth = 0, textureHeight = 0;
    if (texture != nullptr)
        SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
    size_t kept = 0;
    for (size_t i = 0; i + 6 <= mIndices.size(); i += 6) {
        const int* q = &mIndices[i];
        int v = q[0];
        bool quadShape = v % 4 == 0 && q[1] == v + 1 && q[2] == v + 3 && q[3] == v && q[4] == v + 3 &&
                         q[5] == v + 2;
        const SDL_Vertex* c = quadShape ? &mVertices[(size_t)v] : nullptr;
        auto sameColor = [](const SDL_Color& a, const SDL_Color& b) {
            return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
        };
        bool upright = c != nullptr && c[0].position.y == c[1].position.y && c[2].position.y == c[3].position.y &&
                       c[0].position.x == c[2].position.x && c[1].position.x == c[3].position.x &&
                       c[0].tex_coord.y == c[1].tex_coord.y && c[2].tex_coord.y == c[3].tex_coord.y &&
                       c[0].tex_coord.x == c[2].tex_coord.x && c[1].tex_coord.x == c[3].tex_coord.x &&
                       sameColor(c[0].color, c[1].color) && sameColor(c[0].color, c[2].color) &&
                       sameColor(c[0].color, c[3].color);
        if (!upright) {
            for (int k = 0; k < 6; ++k)
                mIndices[kept + k] = q[k];
            kept += 6;
            continue;
        }
        // Edges on whole output pixels (after the renderer's own scaling, which truncates
        // position and size apart), so that quads sharing an edge leave no seam between them.
        float left = SDL_roundf(SDL_min(c[0].position.x, c[1].position.x) * scaleX);
        float top = SDL_roundf(SDL_min(c[0].position.y, c[2].position.y) * scaleY);
        float right = SDL_roundf(SDL_max(c[0].position.x, c[1].position.x) * scaleX);
        float bottom = SDL_roundf(SDL_max(c[0].position.y, c[2].position.y) * scaleY);
        SDL_FRect target = {(left + 0.25f) / scaleX, (top + 0.25f) / scaleY, (right - left + 0.5f) / scaleX,
                            (bottom - top + 0.5f) / scaleY};
        if (right <= left || bottom <= top)
            continue;
        const SDL_Color& color = c[0].color;
        if (texture == nullptr) {
            SDL_SetRenderDrawColor(mRenderer, color.r, color.g, color.b, color.a);
            SDL_RenderFillRectF(mRenderer, &target);
        } else {
            float u0 = c[0].tex_coord.x, u1 = c[1].tex_coord.x, v0 = c[0].tex_coord.y, v1 = c[2].tex_coord.y;
            int flip = SDL_FLIP_NONE;
            if (u0 > u1) {
                std::swap(u0, u1);
                flip |= SDL_FLIP_HORIZONTAL;
            }
            if (v0 > v1) {
                std::swap(v0, v1);
                flip |= SDL_FLIP_VERTICAL;
            }
            if (c[0].position.x > c[1].position.x)
                flip ^= SDL_FLIP_HORIZONTAL;
            if (c[0].position.y > c[2].position.y)
                flip ^= SDL_FLIP_VERTICAL;
            SDL_Rect source = {(int)SDL_lroundf(u0 * textureWidth), (int)SDL_lroundf(v0 * textureHeight), 0, 0};
            source.w = (int)SDL_lroundf(u1 * textureWidth) - source.x;
            source.h = (int)SDL_lroundf(v1 * textureHeight) - source.y;
            if (source.w <= 0 || source.h <= 0)
                continue;
            SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
            SDL_SetTextureAlphaMod(texture, color.a);
            // The plain copy is a blit; the flipping one goes through a much slower path.
            if (flip == SDL_FLIP_NONE)
                SDL_RenderCopyF(mRenderer, texture, &source, &target);
            else
                SDL_RenderCopyExF(mRenderer, texture, &source, &target, 0.0, nullptr, (SDL_RendererFlip)flip);
        }
    }
    mIndices.resize(kept);
    if (texture != nullptr) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
}
