/*
 * Runs the display from opening to closing and turns materials into triangles on it. applyFeatures
 * stores the wanted mode, openDisplay has the launcher create a window and opens the device in it,
 * and frames then run as beginFrame, drawMaterial calls, endFrame. Settings objects and textures
 * register themselves here: a new mode is written into the settings, and closing the display makes
 * the textures drop their device copies. Work that needs the display is skipped while the device
 * is closed.
 */
#include "Pictor/PictorRenderer.h"

#include <cstdio>
#include <utility>

#include "Interfaces/RenderGeometry.h"
#include "Pictor/PictorImage.h"
#include "Pictor/PictorMaterial.h"
#include "Pictor/PictorPlatformInfo.h"
#include "Pictor/PictorSettings.h"
#include "Pictor/PictorTexture.h"
#include "Pictor/PictorTextureSource.h"
#include "Pictor/PngHeader.h"

namespace {

const float GUI_WIDTH = 640.0f;
const float GUI_HEIGHT = 480.0f;

double toSeconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

}  // namespace

PictorRenderer::PictorRenderer() : mDevice(createPictorDevice()) { mWanted.vsync = true; }

PictorRenderer::~PictorRenderer() {
    // Settings objects may outlive the renderer; once detached, their release no longer calls back
    // into it. detach leaves nextOfRenderer alone, so the walk can go on.
    for (PictorSettings* settings = mSettings; settings != nullptr; settings = settings->nextOfRenderer)
        settings->detach();
    if (mDevice->isOpen())
        closeDisplay(mPlatformInfo);
}

void PictorRenderer::release() { delete this; }

bool PictorRenderer::initialize(RenderPlatformInfo* platformInfo) {
    if (platformInfo == nullptr)
        return false;
    // The pointer is kept but not owned: it must stay valid while the display can be closed or
    // switch modes, since both call through it.
    mPlatformInfo = static_cast<PictorPlatformInfo*>(platformInfo);
    return mDevice->available();
}

void PictorRenderer::applyFeatures(RenderSettings* settings) {
    // Takes a copy, so later edits to the settings object have no effect until it is applied
    // again.
    if (settings != nullptr)
        mWanted = static_cast<PictorSettings*>(settings)->mode();
}

bool PictorRenderer::readFeatures(RenderSettings* settings) {
    if (settings == nullptr || !mDevice->isOpen())
        return false;
    static_cast<PictorSettings*>(settings)->setMode(mCurrent);
    return true;
}

bool PictorRenderer::openDisplay(RenderPlatformInfo* platformInfo) {
    PictorPlatformInfo* info = static_cast<PictorPlatformInfo*>(platformInfo);
    if (info == nullptr || info->createWindow == nullptr || mDevice->isOpen())
        return false;
    mPlatformInfo = info;
    const char* reason = nullptr;
    if (!isModeAvailable(mWanted, mDevice->capabilities(), &reason)) {
        std::fprintf(stderr, "Pictor: %ux%ux%u %s: %s\n", mWanted.width, mWanted.height, mWanted.depth,
                     mWanted.fullscreen ? "fullscreen" : "windowed", reason);
        return false;
    }
    HWND handle = info->createWindow(0, mWanted.fullscreen, (int)mWanted.width, (int)mWanted.height);
    // The device is opened only with a real window. If that fails, the window just created is
    // handed back through the launcher's callback, and mCurrent keeps its old value.
    if (handle == nullptr || !mDevice->open(handle, mWanted)) {
        if (handle != nullptr && info->destroyWindow != nullptr)
            info->destroyWindow(0, handle);
        return false;
    }
    mWindowHandle = handle;
    mCurrent = mWanted;
    mCurrent.zBits = 0;  // a 2D renderer: no depth or stencil buffer
    mCurrent.stencilBits = 0;
    mStatistics = {};
    // Overwrites the mode in every registered settings object, including values set there but
    // never applied.
    refreshSettings();
    return true;
}

void PictorRenderer::closeDisplay(RenderPlatformInfo* platformInfo) {
    if (!mDevice->isOpen())
        return;
    // Device textures have to go before the device that made them. The entries stay registered, so
    // each texture can be made again after the next openDisplay.
    for (auto& entry : mTextures)
        entry.second->forgetDeviceTexture();
    mDevice->close();
    // A null argument falls back on the platform info remembered from initialize or openDisplay.
    // The window is destroyed only after the device drawing in it has closed.
    PictorPlatformInfo* info = platformInfo != nullptr ? static_cast<PictorPlatformInfo*>(platformInfo)
                                                       : mPlatformInfo;
    if (info != nullptr && info->destroyWindow != nullptr)
        info->destroyWindow(0, mWindowHandle);
    mWindowHandle = nullptr;
}

bool PictorRenderer::changeMode(RenderSettings* settings) {
    if (settings == nullptr || !mDevice->isOpen())
        return false;
    DisplayMode mode = static_cast<PictorSettings*>(settings)->mode();
    const char* reason = nullptr;
    if (!isModeAvailable(mode, mDevice->capabilities(), &reason)) {
        std::fprintf(stderr, "Pictor: cannot switch to %ux%ux%u: %s\n", mode.width, mode.height,
                     mode.depth, reason);
        return false;
    }
    // mWanted and mCurrent are replaced only after the device has accepted the mode, so a refusal
    // leaves both as they were.
    if (!mDevice->changeMode(mode, mCurrent))
        return false;
    mode.zBits = 0;
    mode.stencilBits = 0;
    mWanted = mode;
    mCurrent = mode;
    // The settings are refreshed before the callback, so a launcher that reads the size from
    // inside modeChanged already gets the new one.
    refreshSettings();
    if (mPlatformInfo != nullptr && mPlatformInfo->modeChanged != nullptr)
        mPlatformInfo->modeChanged();
    return true;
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
    // Walks the links rather than the objects, so the head needs no special case: removing B from
    // A, B, C writes C into A's nextOfRenderer, and removing A writes B into mSettings. An object
    // that is not listed changes nothing.
    for (PictorSettings** link = &mSettings; *link != nullptr; link = &(*link)->nextOfRenderer)
        if (*link == settings) {
            *link = settings->nextOfRenderer;
            return;
        }
}

void PictorRenderer::registerTexture(RenderTexture* texture, PictorTextureSource* source) {
    // Both pointers name the same object through different base classes. The map leads from the
    // RenderTexture a material holds to the interface that supplies its device texture, without a
    // downcast.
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

// Without an engine release function the texture is released directly, so the caller's reference
// is given up either way.
void PictorRenderer::releaseTextureThroughEngine(RenderTexture* texture) {
    if (mReleaseTexture != nullptr)
        mReleaseTexture(texture);
    else
        texture->release();
}

int PictorRenderer::maxTextureSide() const {
    int limit = mMAX_TEXTURE_SIDE;
    int display = mDevice->isOpen() ? mDevice->maxTextureSide() : 0;
    // A display limit of 4096 gives 4096, one of 16384 gives 8192, and 0 (closed, or no limit
    // stated) also gives 8192.
    if (display > 0 && display < limit)
        limit = display;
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
    PictorImage image;
    std::string error;
    if (!decodePngImage(bytes, (size_t)size, &image, &error)) {
        std::fprintf(stderr, "Pictor: %s cannot be read: %s\n", shownName, error.c_str());
        return nullptr;
    }
    return new PictorTexture(this, std::move(image));
}

RenderMaterial* PictorRenderer::createMaterial(const char* name, const char* definition) {
    MaterialDefinition parsed;
    char error[128];
    // A null definition skips the parser, and the material is built from MaterialDefinition's
    // defaults. A definition that fails to parse yields no material at all.
    if (definition != nullptr && !parseMaterialDefinition(definition, &parsed, error, sizeof(error))) {
        std::fprintf(stderr, "Pictor: material %s: %s\n", name != nullptr ? name : "?", error);
        return nullptr;
    }
    return new PictorMaterial(this, parsed);
}

void PictorRenderer::beginFrame(unsigned char red, unsigned char green, unsigned char blue) {
    if (!mDevice->isOpen())
        return;
    // Only the per-frame counts restart here; the frame total runs on, and the two times keep the
    // previous frame's values until endFrame replaces them.
    mStatistics.drawCalls = 0;
    mStatistics.triangles = 0;
    mDrawTime = {};
    mDevice->clear(red, green, blue);  // the bars beside a scaled picture stay black
}

void PictorRenderer::endFrame() {
    if (!mDevice->isOpen())
        return;
    auto start = std::chrono::steady_clock::now();
    // Timed apart from drawing, so time spent waiting inside present does not show up as drawing
    // time.
    mDevice->present();
    mStatistics.presentSeconds = toSeconds(std::chrono::steady_clock::now() - start);
    mStatistics.drawSeconds = toSeconds(mDrawTime);
    ++mStatistics.frames;
}

bool PictorRenderer::readFrame(PictorImage* out) {
    return out != nullptr && mDevice->isOpen() && mDevice->readFrame(out);
}

bool PictorRenderer::saveScreenshot(const char* path) {
    if (path == nullptr)
        return false;
    PictorImage frame;
    return readFrame(&frame) && savePngImage(frame, path);
}

void PictorRenderer::getStatistics(RenderStatistics* out) {
    if (out == nullptr)
        return;
    *out = mStatistics;
    // Filled in on the caller's copy at each call, since the name belongs to the device that is
    // open now.
    out->driverName = mDevice->isOpen() ? mDevice->driverName() : "";
}

void PictorRenderer::drawMaterial(int, RenderMaterial* renderMaterial) {
    if (!mDevice->isOpen() || renderMaterial == nullptr)
        return;
    auto start = std::chrono::steady_clock::now();
    PictorMaterial* material = static_cast<PictorMaterial*>(renderMaterial);
    RenderGeometryBase* indices = material->indices();
    RenderGeometryBase* vertices = material->vertices();
    // Materials without geometry leave here and are not counted as draw calls.
    if (indices == nullptr || vertices == nullptr || indices->count <= 0 || vertices->count <= 0)
        return;
    RenderGeometryBase* colors = material->colors();
    RenderGeometryBase* texCoords = material->texCoords();
    int vertexCount = vertices->count;

    // Positions in the mode's pixels; the device puts the mode's picture where it belongs.
    float scaleX = 1.0f, scaleY = 1.0f;
    // In a 1920 x 1080 mode the factors are 3 and 2.25, so the GUI point (320, 240) lands on pixel
    // (960, 540). Other materials give their positions in pixels already.
    if (material->guiSpace()) {
        scaleX = mCurrent.width / GUI_WIDTH;
        scaleY = mCurrent.height / GUI_HEIGHT;
    }
    // The scratch vectors are members so that their memory is reused from one draw to the next.
    mVertexScratch.resize((size_t)vertexCount);
    const RenderVector3* positions = static_cast<const RenderVector3*>(vertices->data);
    for (int i = 0; i < vertexCount; ++i) {
        PictorVertex& out = mVertexScratch[(size_t)i];
        out.x = positions[i].x * scaleX;
        out.y = positions[i].y * scaleY;
        // Colours and texture coordinates may be missing or shorter than the positions: with four
        // vertices and two colours, the last two vertices become opaque white.
        if (colors != nullptr && i < colors->count) {
            const RenderColor& c = static_cast<const RenderColor*>(colors->data)[i];
            out.red = c.red;
            out.green = c.green;
            out.blue = c.blue;
            out.alpha = c.alpha;
        } else {
            out.red = out.green = out.blue = out.alpha = 255;
        }
        if (texCoords != nullptr && i < texCoords->count) {
            const RenderVector2& t = static_cast<const RenderVector2*>(texCoords->data)[i];
            out.u = t.u;
            out.v = t.v;
        } else {
            out.u = out.v = 0;
        }
    }
    // Whole triangles only, and only those whose corners exist.
    int indexCount = indices->count - indices->count % 3;
    mIndexScratch.clear();
    const RenderIndex* source = static_cast<const RenderIndex*>(indices->data);
    for (int i = 0; i < indexCount; i += 3) {
        // One bad corner drops its whole triangle, which keeps the device from reading past the
        // vertex array and the remaining indices in groups of three.
        if (source[i] >= vertexCount || source[i + 1] >= vertexCount || source[i + 2] >= vertexCount)
            continue;
        mIndexScratch.push_back(source[i]);
        mIndexScratch.push_back(source[i + 1]);
        mIndexScratch.push_back(source[i + 2]);
    }
    PictorDeviceTexture* texture = nullptr;
    RenderTexture* renderTexture = material->texture();
    if (renderTexture != nullptr) {
        auto found = mTextures.find(renderTexture);
        // A texture that is not registered here leaves the pointer null, and the geometry is drawn
        // in its vertex colours alone.
        if (found != mTextures.end()) {
            texture = found->second->deviceTexture();
            // With no picture, the vertices turn black but keep their alpha, so the quad still
            // fades with its material. Sources that answer false keep their vertex colours.
            if (texture == nullptr && found->second->blackWithoutPicture())
                for (PictorVertex& vertex : mVertexScratch)
                    vertex.red = vertex.green = vertex.blue = 0;
        }
    }
    if (!mIndexScratch.empty())
        mDevice->drawTriangles(mVertexScratch.data(), vertexCount, mIndexScratch.data(), (int)mIndexScratch.size(),
                               texture, material->blend(), material->linearFilter());
    // A call whose triangles were all dropped still counts as a draw call, with no triangles
    // added.
    ++mStatistics.drawCalls;
    mStatistics.triangles += (unsigned)mIndexScratch.size() / 3;
    mDrawTime += std::chrono::steady_clock::now() - start;
}
