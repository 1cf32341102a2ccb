/*
 * Makes fake materials, textures and video textures for the GUI and turns each recorded draw into
 * a copy that tests can examine. The service thunks forward to `current`, the renderer last
 * constructed or installed. Binding only notes pointers in the material; drawMaterial later
 * follows them and copies the data into a RecordedDraw. Objects given back are marked rather than
 * destroyed and stay in the renderer's lists, so misuse after release can be detected and put in
 * the error log.
 */
#include "RecordingRenderer.h"

#include <algorithm>
#include <cstring>

RecordingRenderer* RecordingRenderer::current = nullptr;

void RecordingTexture::describe(RenderTextureDescription* description) {
    // The description is both request and answer, so the request is saved before the size
    // overwrites it.
    lastRequest = *description;
    description->width = width;
    description->height = height;
}

void RecordingVideoTexture::release() {
    released = true;
    // The renderer's log puts this in order with texture releases and other videos, which the
    // texture's own state cannot show.
    if (RecordingRenderer::current) RecordingRenderer::current->noteGivenBack("video release");
}

int RecordingVideoTexture::stop() {
    calls.push_back("stop");
    if (RecordingRenderer::current) RecordingRenderer::current->noteGivenBack("video stop");
    return stopResult;
}

void RecordingVideoTexture::describe(RenderTextureDescription* description) {
    // Only the texture size is given here, 256 by 256 by default; the 160 by 120 frame inside it
    // comes from getFrameSize.
    description->width = sizes[0];
    description->height = sizes[1];
}

int RecordingVideoTexture::open(const char* path) {
    calls.push_back(std::string("open ") + path);
    // Paths must match exactly, including case. A refused path is still in `calls`, but
    // `openedPath` keeps its earlier value.
    if (std::find(openable.begin(), openable.end(), path) == openable.end()) return 0;
    openedPath = path;
    return 1;
}

void RecordingVideoTexture::getFrameSize(unsigned* textureWidth, unsigned* textureHeight,
                                         unsigned* frameWidth, unsigned* frameHeight) {
    *textureWidth = sizes[0];
    *textureHeight = sizes[1];
    *frameWidth = sizes[2];
    *frameHeight = sizes[3];
}

void RecordingMaterial::bindTexCoordStream(const char* stream, RenderGeometryBase* geometry) {
    calls.push_back(std::string("bindTexCoordStream ") + stream);
    // Keeps the pointer, not the data: the geometry must stay alive until the draw, and what it
    // holds at that moment is what gets recorded. All four bind methods share this map, so binding
    // a name again replaces the earlier geometry.
    streams[stream] = geometry;
    ++bindCount;
}

void RecordingMaterial::bindColorStream(const char* stream, RenderGeometryBase* geometry) {
    calls.push_back(std::string("bindColorStream ") + stream);
    streams[stream] = geometry;
    ++bindCount;
}

void RecordingMaterial::bindIndexStream(const char* stream, RenderGeometryBase* geometry) {
    calls.push_back(std::string("bindIndexStream ") + stream);
    streams[stream] = geometry;
    ++bindCount;
}

void RecordingMaterial::bindVertexStream(const char* stream, RenderGeometryBase* geometry) {
    calls.push_back(std::string("bindVertexStream ") + stream);
    streams[stream] = geometry;
    ++bindCount;
}

// Hands out the address of the material's own slot. The caller writes its texture there, and
// drawMaterial reads `baseTexture` back, so a texture changed between two draws shows in the
// second one.
bool RecordingMaterial::findTextureParameter(const char* parameter, RenderTexture*** slot) {
    calls.push_back(std::string("findTextureParameter ") + parameter);
    if (hasBase && std::strcmp(parameter, "base") == 0) {
        *slot = &baseTexture;
        return true;
    }
    *slot = nullptr;
    return false;
}

void RecordingMaterial::release() {
    if (released) owner->reportError("material " + name + " released twice");
    released = true;
    // A draw after release therefore reports each missing stream in addition to the released
    // material.
    streams.clear();
}

RecordingRenderer::RecordingRenderer() { current = this; }

RecordingRenderer::~RecordingRenderer() {
    // Leaves `current` alone when another renderer has taken over since.
    if (current == this) current = nullptr;
}

void RecordingRenderer::install(GUIEngineServices& table) {
    // Repeated here because another renderer may have been constructed in between; the thunks have
    // to reach the one whose table is in use.
    current = this;
    table.renderer = this;
    table.loadMaterial = &loadMaterialThunk;
    table.loadTexture = &loadTextureThunk;
    table.releaseTexture = &releaseTextureThunk;
    table.createVideoTexture = &createVideoTextureThunk;
}

void RecordingRenderer::addTexture(const std::string& name, uint32_t width, uint32_t height) {
    // Adding a name again changes the size for later loads only; textures already made keep
    // theirs.
    textureSizes[name] = {width, height};
}

int RecordingRenderer::materialLoads(const std::string& name) const {
    // find rather than [] because the method is const and asking must not add an entry.
    auto found = materialLoadCounts.find(name);
    return found == materialLoadCounts.end() ? 0 : found->second;
}

int RecordingRenderer::textureLoads(const std::string& name) const {
    auto found = textureLoadCounts.find(name);
    return found == textureLoadCounts.end() ? 0 : found->second;
}

int RecordingRenderer::liveTextures() const {
    // Counts by the releaseTexture service; a direct release() on the texture does not lower this
    // number.
    return static_cast<int>(
        std::count_if(textureList.begin(), textureList.end(), [](const auto& t) { return !t->givenBack; }));
}

int RecordingRenderer::liveMaterials() const {
    return static_cast<int>(
        std::count_if(materialList.begin(), materialList.end(), [](const auto& m) { return !m->released; }));
}

RenderMaterial* RecordingRenderer::loadMaterial(const char* name) {
    // Refused loads count too, so a test can see repeated attempts at a material that never loads.
    ++materialLoadCounts[name];
    if (std::find(refusedMaterials.begin(), refusedMaterials.end(), name) != refusedMaterials.end())
        return nullptr;
    const bool hasBase = std::find(baseless.begin(), baseless.end(), name) == baseless.end();
    // Each load makes a new object, even for a name loaded before: two loads of one name give two
    // entries, each with its own streams and base slot.
    materialList.push_back(std::make_unique<RecordingMaterial>(this, name, hasBase));
    return materialList.back().get();
}

RenderTexture* RecordingRenderer::loadTexture(const char* name) {
    ++textureLoadCounts[name];
    auto found = textureSizes.find(name);
    // The failed attempt has already been counted in `textureLoadCounts`.
    if (found == textureSizes.end()) return nullptr;
    textureList.push_back(
        std::make_unique<RecordingTexture>(name, found->second.first, found->second.second));
    return textureList.back().get();
}

void RecordingRenderer::releaseTexture(RenderTexture* texture) {
    ++textureReleaseTotal;
    for (auto& candidate : textureList) {
        // Compares addresses without touching the object, so a foreign pointer can be reported
        // instead of followed. As textures live as long as the renderer, no address is reused and
        // a second return is recognised.
        if (candidate.get() == texture) {
            if (candidate->givenBack) reportError("texture " + candidate->name + " given back twice");
            candidate->givenBack = true;
            noteGivenBack("texture " + candidate->name);
            return;
        }
    }
    reportError("releaseTexture on an object that loadTexture did not make");
}

RenderVideoTexture* RecordingRenderer::createVideoTexture() {
    videoList.push_back(std::make_unique<RecordingVideoTexture>());
    // A copy taken at creation: paths added to `openableVideos` later do not reach this video
    // texture.
    videoList.back()->openable = openableVideos;
    return videoList.back().get();
}

namespace {
// Copies one bound stream into `out`. If the stream is missing, the error is logged and `out` and
// `count` keep their initial empty values.
template <class T>
void copyStream(RecordingMaterial* material, const char* name, std::vector<T>& out, int32_t& count,
                RecordingRenderer* renderer) {
    auto found = material->streams.find(name);
    if (found == material->streams.end() || !found->second) {
        renderer->reportError(std::string("draw without stream ") + name);
        return;
    }
    const RenderGeometryBase* geometry = found->second;
    // The count is recorded as the GUI set it, while the copy stops at the capacity. With count 8
    // and capacity 6, the draw shows 8, holds six elements and an error is logged.
    count = geometry->count;
    if (geometry->count > geometry->capacity)
        renderer->reportError(std::string("stream ") + name + " counts more than it holds");
    if (geometry->elementSize != static_cast<int32_t>(sizeof(T)))
        renderer->reportError(std::string("stream ") + name + " has the wrong element size");
    const T* data = static_cast<const T*>(geometry->data);
    out.assign(data, data + std::min(geometry->count, geometry->capacity));
}
}  // namespace

void RecordingRenderer::drawMaterial(int mode, RenderMaterial* material) {
    // Counted before the recording check, so drawCount() also works with recording off.
    ++drawTotal;
    if (!recording) return;
    // The pointer is looked up by address first, because only materials from this list are known
    // to be RecordingMaterial objects.
    auto owned = std::find_if(materialList.begin(), materialList.end(),
                              [material](const auto& m) { return m.get() == material; });
    if (owned == materialList.end()) {
        reportError("draw with a material the renderer did not make");
        return;
    }
    RecordingMaterial* recorded = owned->get();
    if (recorded->released) reportError("draw with released material " + recorded->name);
    RecordedDraw draw;
    draw.mode = mode;
    draw.material = recorded->name;
    draw.baseTexture = recorded->baseTexture;
    copyStream(recorded, "vBase", draw.vertices, draw.vertexCount, this);
    copyStream(recorded, "cBase", draw.colors, draw.colorCount, this);
    copyStream(recorded, "tcBase", draw.texCoords, draw.texCoordCount, this);
    copyStream(recorded, "iBase", draw.indices, draw.indexCount, this);
    auto colors = recorded->streams.find("cBase");
    if (colors != recorded->streams.end() && colors->second) {
        // Taken from the geometry itself, since the copied colours live at another address and
        // have the size of RenderColor.
        draw.colorElementSize = colors->second->elementSize;
        draw.colorAddress = reinterpret_cast<uintptr_t>(colors->second->data);
    }
    drawLog.push_back(std::move(draw));
}

RenderMaterial* RecordingRenderer::loadMaterialThunk(const char* name) {
    return current ? current->loadMaterial(name) : nullptr;
}

RenderTexture* RecordingRenderer::loadTextureThunk(const char* name) {
    return current ? current->loadTexture(name) : nullptr;
}

void RecordingRenderer::releaseTextureThunk(RenderTexture* texture) {
    if (current) current->releaseTexture(texture);
}

// The renderer argument is ignored; like the other thunks, this one goes by `current` and gives
// null when there is none.
RenderVideoTexture* RecordingRenderer::createVideoTextureThunk(Renderer*) {
    return current ? current->createVideoTexture() : nullptr;
}
