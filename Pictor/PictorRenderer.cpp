#include "Pictor/PictorRenderer.h"

#include <SDL_image.h>

#include <cstdio>
#include <utility>

#include "Interfaces/RenderGeometry.h"
#include "Pictor/PictorMaterial.h"
#include "Pictor/PictorPlatformInfo.h"
#include "Pictor/PictorSettings.h"
#include "Pictor/PictorTexture.h"
#include "Pictor/PictorTextureSource.h"
#include "Pictor/PngHeader.h"
#include "Pictor/WindowHandle.h"

namespace {

const float GUI_WIDTH = 640.0f;
const float GUI_HEIGHT = 480.0f;

SDL_BlendMode sdlBlend(MaterialBlend blend) {
    switch (blend) {
    case MATERIAL_BLEND_ADD: return SDL_BLENDMODE_ADD;
    case MATERIAL_BLEND_MODULATE: return SDL_BLENDMODE_MOD;
    case MATERIAL_BLEND_NONE: return SDL_BLENDMODE_NONE;
    case MATERIAL_BLEND_ALPHA: break;
    }
    return SDL_BLENDMODE_BLEND;
}

}  // namespace

PictorRenderer::PictorRenderer() { mWanted.vsync = true; }

PictorRenderer::~PictorRenderer() {
    for (PictorSettings* settings = mSettings; settings != nullptr; settings = settings->nextOfRenderer)
        settings->detach();
    if (mSdlRenderer != nullptr)
        closeDisplay(mPlatformInfo);
}

void PictorRenderer::release() { delete this; }

bool PictorRenderer::initialize(RenderPlatformInfo* platformInfo) {
    if (platformInfo == nullptr)
        return false;
    mPlatformInfo = static_cast<PictorPlatformInfo*>(platformInfo);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "Pictor: no video: %s\n", SDL_GetError());
        return false;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);  // the window layer keeps video running; this was a probe
    return true;
}

void PictorRenderer::applyFeatures(RenderSettings* settings) {
    if (settings != nullptr)
        mWanted = static_cast<PictorSettings*>(settings)->mode();
}

bool PictorRenderer::readFeatures(RenderSettings* settings) {
    if (settings == nullptr || mSdlRenderer == nullptr)
        return false;
    static_cast<PictorSettings*>(settings)->setMode(mCurrent);
    return true;
}

DisplayCapabilities PictorRenderer::queryCapabilities() const {
    DisplayCapabilities capabilities;
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        capabilities.desktopWidth = (unsigned)desktop.w;
        capabilities.desktopHeight = (unsigned)desktop.h;
    }
    int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(0, i, &mode) != 0 || mode.refresh_rate <= 0)
            continue;
        bool known = false;
        for (int k = 0; k < capabilities.refreshRateCount; ++k)
            known = known || capabilities.refreshRates[k] == (unsigned)mode.refresh_rate;
        if (!known && capabilities.refreshRateCount < 16)
            capabilities.refreshRates[capabilities.refreshRateCount++] = (unsigned)mode.refresh_rate;
    }
    return capabilities;
}

bool PictorRenderer::openDisplay(RenderPlatformInfo* platformInfo) {
    PictorPlatformInfo* info = static_cast<PictorPlatformInfo*>(platformInfo);
    if (info == nullptr || info->createWindow == nullptr || mSdlRenderer != nullptr)
        return false;
    mPlatformInfo = info;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    const char* reason = nullptr;
    if (!isModeAvailable(mWanted, queryCapabilities(), &reason)) {
        std::fprintf(stderr, "Pictor: %ux%ux%u %s: %s\n", mWanted.width, mWanted.height, mWanted.depth,
                     mWanted.fullscreen ? "fullscreen" : "windowed", reason);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    HWND handle = info->createWindow(0, mWanted.fullscreen, (int)mWanted.width, (int)mWanted.height);
    SDL_Window* window = sdlWindowFromHandle(handle);
    if (window == nullptr) {
        if (handle != nullptr && info->destroyWindow != nullptr)
            info->destroyWindow(0, handle);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    placeWindow(window, mWanted, false);

    // A software renderer draws into the window's own framebuffer; letting SDL put a GL texture
    // behind that framebuffer costs a full upload per frame (twenty milliseconds offscreen).
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    Uint32 vsync = mWanted.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (renderer == nullptr)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) {
        std::fprintf(stderr, "Pictor: no SDL renderer: %s\n", SDL_GetError());
        if (info->destroyWindow != nullptr)
            info->destroyWindow(0, handle);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_RendererInfo rendererInfo;
    mDriverName = SDL_GetRendererInfo(renderer, &rendererInfo) == 0 ? rendererInfo.name : "unknown";
    mSoftware = (rendererInfo.flags & SDL_RENDERER_SOFTWARE) != 0;
    mWindowHandle = handle;
    mWindow = window;
    mSdlRenderer = renderer;
    mCurrent = mWanted;
    mCurrent.zBits = 0;  // a 2D renderer: no depth or stencil buffer
    mCurrent.stencilBits = 0;
    mStatistics = {};
    computeViewport();
    refreshSettings();
    return true;
}

void PictorRenderer::closeDisplay(RenderPlatformInfo* platformInfo) {
    if (mSdlRenderer == nullptr)
        return;
    for (auto& entry : mTextures)
        entry.second->forgetSdlTexture();
    SDL_DestroyRenderer(mSdlRenderer);
    mSdlRenderer = nullptr;
    mWindow = nullptr;
    PictorPlatformInfo* info = platformInfo != nullptr ? static_cast<PictorPlatformInfo*>(platformInfo)
                                                       : mPlatformInfo;
    if (info != nullptr && info->destroyWindow != nullptr)
        info->destroyWindow(0, mWindowHandle);
    mWindowHandle = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool PictorRenderer::changeMode(RenderSettings* settings) {
    if (settings == nullptr || mSdlRenderer == nullptr)
        return false;
    DisplayMode mode = static_cast<PictorSettings*>(settings)->mode();
    const char* reason = nullptr;
    if (!isModeAvailable(mode, queryCapabilities(), &reason)) {
        std::fprintf(stderr, "Pictor: cannot switch to %ux%ux%u: %s\n", mode.width, mode.height,
                     mode.depth, reason);
        return false;
    }
    placeWindow(mWindow, mode, mCurrent.fullscreen);
    SDL_RenderSetVSync(mSdlRenderer, mode.vsync ? 1 : 0);
    mode.zBits = 0;
    mode.stencilBits = 0;
    mWanted = mode;
    mCurrent = mode;
    computeViewport();
    refreshSettings();
    if (mPlatformInfo != nullptr && mPlatformInfo->modeChanged != nullptr)
        mPlatformInfo->modeChanged();
    return true;
}

// Fullscreen is a borderless window over the whole display that the renderer places and sizes
// itself, not SDL's desktop fullscreen: that asks the window manager for its fullscreen state,
// and where none runs (a bare X server) nothing happens while SDL takes the window for
// desktop-sized, so the picture is cut. Geometry asked directly is applied by X itself when no
// window manager runs; one that changes it reports the real size, which the picture follows.
void PictorRenderer::placeWindow(SDL_Window* window, const DisplayMode& mode, bool wasFullscreen) {
    if (mode.fullscreen) {
        if (!wasFullscreen) mBorderedWhenWindowed = (SDL_GetWindowFlags(window) & SDL_WINDOW_BORDERLESS) == 0;
        SDL_Rect bounds = {0, 0, 0, 0};  // display 0: the one the modes are checked against
        if (SDL_GetDisplayBounds(0, &bounds) != 0) {
            SDL_DisplayMode desktop;
            if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) return;
            bounds = {0, 0, desktop.w, desktop.h};
        }
        SDL_SetWindowBordered(window, SDL_FALSE);
        SDL_SetWindowPosition(window, bounds.x, bounds.y);
        SDL_SetWindowSize(window, bounds.w, bounds.h);
        return;
    }
    if (wasFullscreen) SDL_SetWindowBordered(window, mBorderedWhenWindowed ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowSize(window, (int)mode.width, (int)mode.height);
}

void PictorRenderer::computeViewport() {
    // The mode's picture is scaled into the window as it really is, aspect kept. The window may
    // not get the size asked for (the desktop when fullscreen, the mode when windowed: a window
    // manager may refuse or tile it, or none may run to grant it) and may change size at any
    // time. SDL's logical size follows the window's size as SDL learns it, at creation and on
    // every change, letterboxes, and gives mouse events in the mode's pixels, which is what the
    // GUI scales by.
    if (mSdlRenderer != nullptr)
        SDL_RenderSetLogicalSize(mSdlRenderer, (int)mCurrent.width, (int)mCurrent.height);
    mViewport = {0, 0, (float)mCurrent.width, (float)mCurrent.height};
}

void PictorRenderer::refreshSettings() {
    for (PictorSettings* settings = mSettings; settings != nullptr; settings = settings->nextOfRenderer)
        settings->setMode(mCurrent);
}

void PictorRenderer::registerSettings(PictorSettings* settings) {
    settings->nextOfRenderer = mSettings;
    mSettings = settings;
}

void PictorRenderer::unregisterSettings(PictorSettings* settings) {
    for (PictorSettings** link = &mSettings; *link != nullptr; link = &(*link)->nextOfRenderer)
        if (*link == settings) {
            *link = settings->nextOfRenderer;
            return;
        }
}

void PictorRenderer::registerTexture(RenderTexture* texture, PictorTextureSource* source) {
    mTextures[texture] = source;
}

void PictorRenderer::unregisterTexture(RenderTexture* texture) { mTextures.erase(texture); }

void PictorRenderer::setTextureServices(RenderLoadTextureFunction load, RenderReleaseTextureFunction release) {
    mLoadTexture = load;
    mReleaseTexture = release;
}

RenderTexture* PictorRenderer::loadTextureThroughEngine(const char* name) {
    return mLoadTexture != nullptr ? mLoadTexture(name) : nullptr;
}

void PictorRenderer::releaseTextureThroughEngine(RenderTexture* texture) {
    if (mReleaseTexture != nullptr)
        mReleaseTexture(texture);
    else
        texture->release();
}

int PictorRenderer::maxTextureSide() const {
    int limit = mMAX_TEXTURE_SIDE;
    SDL_RendererInfo info;
    if (mSdlRenderer != nullptr && SDL_GetRendererInfo(mSdlRenderer, &info) == 0) {
        if (info.max_texture_width > 0 && info.max_texture_width < limit) limit = info.max_texture_width;
        if (info.max_texture_height > 0 && info.max_texture_height < limit) limit = info.max_texture_height;
    }
    return limit;
}

RenderTexture* PictorRenderer::createTexture(const char* name, const void* bytes, int size) {
    if (bytes == nullptr || size <= 0)
        return nullptr;
    const char* shownName = name != nullptr ? name : "?";
    // The game's textures are PNG files. The size comes from the header, before the decoder
    // allocates anything, so a small file that claims a huge picture costs nothing.
    unsigned width = 0, height = 0;
    if (!readPngSize(bytes, (size_t)size, &width, &height)) {
        std::fprintf(stderr, "Pictor: %s is not a PNG image: not loaded\n", shownName);
        return nullptr;
    }
    const int limit = maxTextureSide();
    if (width > (unsigned)limit || height > (unsigned)limit) {
        std::fprintf(stderr,
                     "Pictor: %s is %u x %u pixels, larger than the largest texture (%d x %d): not loaded\n",
                     shownName, width, height, limit, limit);
        return nullptr;
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes, size);
    SDL_Surface* loaded = source != nullptr ? IMG_LoadPNG_RW(source) : nullptr;
    if (source != nullptr) SDL_RWclose(source);
    if (loaded == nullptr) {
        std::fprintf(stderr, "Pictor: %s cannot be read: %s\n", shownName, IMG_GetError());
        return nullptr;
    }
    // One pixel format for every texture: the windows' own channel order, so that the software
    // renderer's blits need no swizzling.
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (image == nullptr)
        return nullptr;
    return new PictorTexture(this, image);
}

RenderMaterial* PictorRenderer::createMaterial(const char* name, const char* definition) {
    MaterialDefinition parsed;
    char error[128];
    if (definition != nullptr && !parseMaterialDefinition(definition, &parsed, error, sizeof(error))) {
        std::fprintf(stderr, "Pictor: material %s: %s\n", name != nullptr ? name : "?", error);
        return nullptr;
    }
    return new PictorMaterial(this, parsed);
}

void PictorRenderer::beginFrame(unsigned char red, unsigned char green, unsigned char blue) {
    if (mSdlRenderer == nullptr)
        return;
    mStatistics.drawCalls = 0;
    mStatistics.triangles = 0;
    mDrawTicks = 0;
    SDL_SetRenderDrawBlendMode(mSdlRenderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(mSdlRenderer, 0, 0, 0, 255);
    SDL_RenderClear(mSdlRenderer);  // the letterbox bars of a scaled fullscreen mode stay black
    SDL_SetRenderDrawColor(mSdlRenderer, red, green, blue, 255);
    SDL_RenderFillRectF(mSdlRenderer, &mViewport);
}

void PictorRenderer::endFrame() {
    if (mSdlRenderer == nullptr)
        return;
    Uint64 start = SDL_GetPerformanceCounter();
    SDL_RenderPresent(mSdlRenderer);
    double frequency = (double)SDL_GetPerformanceFrequency();
    mStatistics.presentSeconds = (SDL_GetPerformanceCounter() - start) / frequency;
    mStatistics.drawSeconds = mDrawTicks / frequency;
    ++mStatistics.frames;
}

bool PictorRenderer::saveScreenshot(const char* path) {
    if (mSdlRenderer == nullptr || path == nullptr)
        return false;
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(mSdlRenderer, &width, &height) != 0)
        return false;
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (image == nullptr)
        return false;
    // The whole window, bars included: under the logical size a read covers the picture only.
    SDL_RenderSetLogicalSize(mSdlRenderer, 0, 0);
    bool ok = SDL_RenderReadPixels(mSdlRenderer, nullptr, SDL_PIXELFORMAT_RGBA32, image->pixels,
                                   image->pitch) == 0;
    computeViewport();
    if (ok) {
        // The picture is opaque whatever the frame's alpha channel holds.
        for (int y = 0; y < height; ++y) {
            Uint8* line = (Uint8*)image->pixels + (size_t)y * image->pitch;
            for (int x = 0; x < width; ++x)
                line[x * 4 + 3] = 255;
        }
        ok = IMG_SavePNG(image, path) == 0;
    }
    SDL_FreeSurface(image);
    return ok;
}

void PictorRenderer::getStatistics(RenderStatistics* out) {
    if (out == nullptr)
        return;
    *out = mStatistics;
    out->driverName = mDriverName;
}

void PictorRenderer::drawMaterial(int, RenderMaterial* renderMaterial) {
    if (mSdlRenderer == nullptr || renderMaterial == nullptr)
        return;
    Uint64 start = SDL_GetPerformanceCounter();
    PictorMaterial* material = static_cast<PictorMaterial*>(renderMaterial);
    RenderGeometryBase* indices = material->indices();
    RenderGeometryBase* vertices = material->vertices();
    if (indices == nullptr || vertices == nullptr || indices->count <= 0 || vertices->count <= 0)
        return;
    RenderGeometryBase* colors = material->colors();
    RenderGeometryBase* texCoords = material->texCoords();
    int vertexCount = vertices->count;

    float scaleX, scaleY;
    if (material->guiSpace()) {
        scaleX = mViewport.w / GUI_WIDTH;
        scaleY = mViewport.h / GUI_HEIGHT;
    } else {
        scaleX = mCurrent.width > 0 ? mViewport.w / mCurrent.width : 1.0f;
        scaleY = mCurrent.height > 0 ? mViewport.h / mCurrent.height : 1.0f;
    }
    mVertexScratch.resize((size_t)vertexCount);
    const RenderVector3* positions = static_cast<const RenderVector3*>(vertices->data);
    for (int i = 0; i < vertexCount; ++i) {
        SDL_Vertex& out = mVertexScratch[(size_t)i];
        out.position.x = mViewport.x + positions[i].x * scaleX;
        out.position.y = mViewport.y + positions[i].y * scaleY;
        if (colors != nullptr && i < colors->count) {
            const RenderColor& c = static_cast<const RenderColor*>(colors->data)[i];
            out.color = {c.red, c.green, c.blue, c.alpha};
        } else {
            out.color = {255, 255, 255, 255};
        }
        if (texCoords != nullptr && i < texCoords->count) {
            const RenderVector2& t = static_cast<const RenderVector2*>(texCoords->data)[i];
            out.tex_coord = {t.u, t.v};
        } else {
            out.tex_coord = {0, 0};
        }
    }
    // Whole triangles only, and only those whose corners exist.
    int indexCount = indices->count - indices->count % 3;
    mIndexScratch.clear();
    const RenderIndex* source = static_cast<const RenderIndex*>(indices->data);
    for (int i = 0; i < indexCount; i += 3) {
        if (source[i] >= vertexCount || source[i + 1] >= vertexCount || source[i + 2] >= vertexCount)
            continue;
        mIndexScratch.push_back(source[i]);
        mIndexScratch.push_back(source[i + 1]);
        mIndexScratch.push_back(source[i + 2]);
    }
    SDL_Texture* texture = nullptr;
    RenderTexture* renderTexture = material->texture();
    if (renderTexture != nullptr) {
        auto found = mTextures.find(renderTexture);
        if (found != mTextures.end()) {
            texture = found->second->sdlTexture(material->linearFilter());
            if (texture == nullptr && found->second->blackWithoutPicture())
                for (SDL_Vertex& vertex : mVertexScratch)
                    vertex.color.r = vertex.color.g = vertex.color.b = 0;
        }
    }
    SDL_BlendMode blend = sdlBlend(material->blend());
    if (texture != nullptr)
        SDL_SetTextureBlendMode(texture, blend);
    SDL_SetRenderDrawBlendMode(mSdlRenderer, blend);
    if (mSoftware)
        drawQuadsAsRectangles(texture);
    if (!mIndexScratch.empty())
        SDL_RenderGeometry(mSdlRenderer, texture, mVertexScratch.data(), vertexCount,
                           mIndexScratch.data(), (int)mIndexScratch.size());
    ++mStatistics.drawCalls;
    mStatistics.triangles += mTrianglesAsRectangles + (unsigned)mIndexScratch.size() / 3;
    mDrawTicks += SDL_GetPerformanceCounter() - start;
}

// The software renderer fills triangles a pixel at a time, but blits rectangles fast. The GUI
// draws almost only upright rectangles of one colour (two triangles over four corners), so
// those go out as blits; anything else (rotated, shaded) stays in the triangle list.
void PictorRenderer::drawQuadsAsRectangles(SDL_Texture* texture) {
    mTrianglesAsRectangles = 0;
    float scaleX = 1.0f, scaleY = 1.0f;
    SDL_RenderGetScale(mSdlRenderer, &scaleX, &scaleY);
    int textureWidth = 0, textureHeight = 0;
    if (texture != nullptr)
        SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
    size_t kept = 0;
    for (size_t i = 0; i + 6 <= mIndexScratch.size(); i += 6) {
        const int* q = &mIndexScratch[i];
        int v = q[0];
        bool quadShape = v % 4 == 0 && q[1] == v + 1 && q[2] == v + 3 && q[3] == v && q[4] == v + 3 &&
                         q[5] == v + 2;
        const SDL_Vertex* c = quadShape ? &mVertexScratch[(size_t)v] : nullptr;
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
                mIndexScratch[kept + k] = q[k];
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
        if (right <= left || bottom <= top) {
            mTrianglesAsRectangles += 2;
            continue;
        }
        const SDL_Color& color = c[0].color;
        if (texture == nullptr) {
            SDL_SetRenderDrawColor(mSdlRenderer, color.r, color.g, color.b, color.a);
            SDL_RenderFillRectF(mSdlRenderer, &target);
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
                SDL_RenderCopyF(mSdlRenderer, texture, &source, &target);
            else
                SDL_RenderCopyExF(mSdlRenderer, texture, &source, &target, 0.0, nullptr, (SDL_RendererFlip)flip);
        }
        mTrianglesAsRectangles += 2;
    }
    mIndexScratch.resize(kept);
    if (texture != nullptr) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
}
