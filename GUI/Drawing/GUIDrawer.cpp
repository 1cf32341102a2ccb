/*
 * Gathers quads in a batch of vertex, texture coordinate and colour arrays and sends them to the
 * renderer as one draw of a material. The caller sets a material and texture, clears, adds quads
 * and draws. The batch flags tell the draw what has changed since the last one: usually only the
 * geometry counts are updated, while moved arrays or a new material cause the streams to be bound
 * again. The geometry records point into the batch's arrays, so they must be rebuilt whenever
 * those arrays are reallocated.
 */
#include "GUI/Drawing/GUIDrawer.h"

#include <cmath>

#include "GUI/Drawing/GUIQuad.h"
#include "GUI/Drawing/GUIQuadState.h"
#include "GUI/Drawing/RenderGeometry.h"
#include "GUI/Library/Services.h"
#include "GUI/Resources/GUITexture.h"
#include "Interfaces/RenderMaterial.h"
#include "Interfaces/Renderer.h"
#include "Platform/Memory.h"
#include "Platform/Strings.h"

namespace {
const char* const kTag = "GUI::New";

// The renderer's draw mode for GUI materials.
const int kGUIDrawMode = 4;

// Quads thinner than this do not show.
const float kMinimumExtent = 0.01f;

// Corners of a rectangle turned by `angle` (radians, anticlockwise on the screen) about its
// centre, in the order top-left, top-right, bottom-left, bottom-right.
void rotatedCorners(float left, float top, float right, float bottom, float angle, float* x, float* y) {
    const float w = right - left;
    const float h = bottom - top;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // The top-left corner is found from the centre and the others by stepping along the turned
    // sides. A rectangle from (0,0) to (4,2) turned a quarter has c = 0 and s = 1, giving (1,3),
    // (1,-1), (3,3), (3,-1), still centred on (2,1).
    x[0] = left + w / 2 - w * c / 2 - h * s / 2;
    y[0] = top + h / 2 + w * s / 2 - h * c / 2;
    x[1] = x[0] + w * c;
    y[1] = y[0] - w * s;
    x[2] = x[0] + h * s;
    y[2] = y[0] + h * c;
    x[3] = x[2] + w * c;
    y[3] = y[2] - w * s;
}
}  // namespace

GUIDrawer::GUIDrawer() = default;

GUIDrawer::~GUIDrawer() {
    // The slot belongs to the material, so it is emptied while the material is still held; a
    // material that lives on then keeps no pointer to the texture.
    if (baseTextureSlot) *baseTextureSlot = nullptr;
    baseTextureSlot = nullptr;
    releaseMaterial();
    deleteGeometry();
    // The batch frees its arrays itself.
}

void GUIDrawer::releaseMaterial() {
    if (material) material->release();
    material = nullptr;
    freex(materialName);
    materialName = nullptr;
    baseTextureSlot = nullptr;
}

void GUIDrawer::deleteGeometry() {
    deleteTagged(indexGeometry);
    deleteTagged(vertexGeometry);
    deleteTagged(colorGeometry);
    deleteTagged(texCoordGeometry);
    indexGeometry = vertexGeometry = colorGeometry = texCoordGeometry = nullptr;
}

bool GUIDrawer::setMaterial(const char* name) {
    if (!name) return false;
    // Asking for the same name again keeps the queued quads and the bound streams; a different
    // name goes through the attach, which drops both.
    if (material && materialName && StringsIdentical(materialName, name)) return true;
    RenderMaterial* loaded = services.loadMaterial(name);
    if (!loaded) return false;
    // Copy before attaching: `name` may be our own remembered name.
    char* copy = strdupx(name);
    attachMaterial(loaded);
    // Stored only now, because the attach frees the previous name.
    materialName = copy;
    return true;
}

// Takes over the caller's reference and releases the old material. Null leaves the drawer with no
// material.
void GUIDrawer::attachMaterial(RenderMaterial* value) {
    releaseMaterial();
    material = value;
    if (material) {
        material->setUp();
        material->guiOptionA(true);
        material->guiOptionB(true);
        // Stays null when the material has no such parameter; draw then sets no texture.
        RenderTexture** slot = nullptr;
        material->findTextureParameter("base", &slot);
        if (slot) {
            *slot = nullptr;  // no texture until the first draw
            baseTextureSlot = slot;
        }
        material->commitSettings();
    }
    // The streams were bound to the previous material, so the next draw has to bind them again.
    geometryBound = 0;
    clear();
}

bool GUIDrawer::setTexture(GUITexture* value) {
    // Only the pointer is kept and it is read at draw time, so changing the texture needs no new
    // binding.
    texture = value;
    return true;
}

bool GUIDrawer::getTextureSize(int* width, int* height) const {
    if (!texture) {
        if (width) *width = 0;
        if (height) *height = 0;
        return false;
    }
    uint32_t w = 0, h = 0;
    // Unlike the case without a texture, the outputs are left untouched here, so callers should
    // set them beforehand.
    if (!texture->getSize(&w, &h)) return false;
    if (width) *width = static_cast<int>(w);
    if (height) *height = static_cast<int>(h);
    return true;
}

void GUIDrawer::clear() {
    // The arrays keep their capacity and are overwritten by the next quads.
    batch.count = 0;
    batch.flags |= GUIQuadBatch::COUNT_CHANGED;
}

bool GUIDrawer::addQuad(const GUIQuad* quad) {
    if (!quad) return false;
    if (batch.count >= batch.capacity) batch.grow(batch.growthStep());
    // Tested again because growing may not have made room.
    if (batch.count >= batch.capacity) return false;
    // The count does not move, so the next quad takes the same slot.
    if (!fillSlot(batch.count, *quad)) return true;  // dropped: would not show
    ++batch.count;
    batch.flags |= GUIQuadBatch::COUNT_CHANGED | GUIQuadBatch::CONTENTS_WRITTEN;
    return true;
}

bool GUIDrawer::fillSlot(uint32_t slot, const GUIQuad& quad) {
    if (quad.color.alpha == 0) return false;
    // The difference is signed, so a quad with its edges swapped is dropped as well.
    if (quad.screen.right - quad.screen.left < kMinimumExtent) return false;
    if (quad.screen.bottom - quad.screen.top < kMinimumExtent) return false;

    const GUIQuadState state(false);
    if (state.isInvisible()) return false;
    RenderColor color = quad.color;
    if (!state.isOpaqueWhite() && !state.modulateQuadColor(&color)) return false;

    // Most quads are upright: their corners are written straight into the batch.
    RenderVector3* vertices = batch.vertices + 4 * slot;
    // Each slot owns four consecutive entries in every array, so slot 3 starts at entry 12.
    const GUIRotatedRect& screen = quad.screen;
    if (screen.angle == 0.0f) {
        vertices[0] = RenderVector3{screen.left, screen.top, 0.0f, 0.0f};
        vertices[1] = RenderVector3{screen.right, screen.top, 0.0f, 0.0f};
        vertices[2] = RenderVector3{screen.left, screen.bottom, 0.0f, 0.0f};
        vertices[3] = RenderVector3{screen.right, screen.bottom, 0.0f, 0.0f};
    } else {
        float x[4], y[4];
        rotatedCorners(screen.left, screen.top, screen.right, screen.bottom, screen.angle, x, y);
        for (int corner = 0; corner < 4; ++corner)
            vertices[corner] = RenderVector3{x[corner], y[corner], 0.0f, 0.0f};
    }

    // The texture rectangle turns the opposite way.
    RenderVector2* texCoords = batch.texCoords + 4 * slot;
    const GUIRotatedRect& area = quad.texture;
    if (area.angle == 0.0f) {
        texCoords[0] = RenderVector2{area.left, area.top};
        texCoords[1] = RenderVector2{area.right, area.top};
        texCoords[2] = RenderVector2{area.left, area.bottom};
        texCoords[3] = RenderVector2{area.right, area.bottom};
    } else {
        float u[4], v[4];
        rotatedCorners(area.left, area.top, area.right, area.bottom, -area.angle, u, v);
        for (int corner = 0; corner < 4; ++corner) texCoords[corner] = RenderVector2{u[corner], v[corner]};
    }

    RenderColor* colors = batch.colors + 4 * slot;
    colors[0] = colors[1] = colors[2] = colors[3] = color;
    return true;
}

void GUIDrawer::updateGeometryCounts(uint32_t quads) {
    // Three quads need 18 indices and 12 vertices. Both are held to the capacity the records were
    // created with.
    const int32_t indexCount = static_cast<int32_t>(6 * quads);
    const int32_t vertexCount = static_cast<int32_t>(4 * quads);
    RenderGeometryBase* vertexRecords[] = {vertexGeometry, colorGeometry, texCoordGeometry};
    if (indexGeometry)
        indexGeometry->count = indexCount < indexGeometry->capacity ? indexCount : indexGeometry->capacity;
    for (RenderGeometryBase* record : vertexRecords) {
        if (record) record->count = vertexCount < record->capacity ? vertexCount : record->capacity;
    }
}

void GUIDrawer::bindGeometry() {
    deleteGeometry();
    // Sized for the whole capacity rather than the current count, so later draws can show more
    // quads by changing counts alone. The caller makes sure there is a material.
    const int32_t quads = static_cast<int32_t>(batch.capacity);
    indexGeometry = newTagged<RenderGeometryIndex>(kTag, quads * 6, batch.indices);
    vertexGeometry = newTagged<RenderGeometryVertex>(kTag, quads * 4, batch.vertices);
    colorGeometry = newTagged<RenderGeometryColorByte>(kTag, quads * 4, batch.colors);
    texCoordGeometry = newTagged<RenderGeometryTexCoord2>(kTag, quads * 4, batch.texCoords);
    material->beginGeometry();
    material->bindIndexStream("iBase", indexGeometry);
    material->bindVertexStream("vBase", vertexGeometry);
    material->bindColorStream("cBase", colorGeometry);
    material->bindTexCoordStream("tcBase", texCoordGeometry);
    material->commitSettings();
}

void GUIDrawer::prepareGeometry() {
    if (batch.capacity == 0) {
        batch.flags = 0;
        return;
    }
    // Saved because attaching a material clears the batch.
    const uint32_t quads = batch.count;
    // The cheap path: the arrays have not moved and the streams are bound, so new contents are
    // already in the memory the records point to and at most the counts differ.
    if (!(batch.flags & GUIQuadBatch::REALLOCATED) && geometryBound) {
        if (batch.flags & GUIQuadBatch::COUNT_CHANGED) updateGeometryCounts(quads);
        batch.flags = 0;
        return;
    }

    // The streams are bound to a freshly loaded material. When the name cannot be loaded again
    // (or the material was attached without a name) the held material is bound anew instead, so
    // the quads keep showing; without any material nothing can be bound and nothing is drawn.
    // The quad count survives the re-attach, so quads added after this draw append as usual.
    if (materialName) {
        RenderMaterial* reloaded = services.loadMaterial(materialName);
        if (reloaded) {
            char* name = materialName;
            materialName = nullptr;  // keep the name across the attach
            attachMaterial(reloaded);
            materialName = name;
            // Only the count was cleared; the quads themselves are still in the arrays.
            batch.count = quads;
        }
    }
    if (!material) {
        batch.flags = 0;
        return;
    }
    bindGeometry();
    updateGeometryCounts(quads);
    geometryBound = 1;
    // Cleared last, since the attach above raises the count flag again and the counts are already
    // up to date.
    batch.flags = 0;
}

void GUIDrawer::draw() {
    prepareGeometry();
    // Must follow the preparation, which may attach a reloaded material with a new, emptied slot.
    if (baseTextureSlot && texture) *baseTextureSlot = texture->getTexture();
    if (geometryBound && material) {
        Renderer* renderer = services.renderer;
        if (renderer) static_cast<RenderOutput*>(renderer)->drawMaterial(kGUIDrawMode, material);
    }
}
