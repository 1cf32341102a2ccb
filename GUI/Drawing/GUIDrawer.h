#pragma once
// The GUI's one way of putting pixels on the screen: one material loaded by name, a batch of
// quads that the owner fills, and four geometry records through which the renderer reads the
// batch in place. The owner rebuilds the quads only when something changed (clear, then addQuad
// for each quad); every frame it calls draw(), which costs one draw call and no copying.
#include <cstdint>

#include "GUI/Drawing/GUIQuadBatch.h"

class GUIQuad;
class GUITexture;
class RenderGeometryBase;
class RenderMaterial;
class RenderTexture;

class GUIDrawer {
public:
    GUIDrawer();
    GUIDrawer(const GUIDrawer&) = delete;
    GUIDrawer& operator=(const GUIDrawer&) = delete;

    virtual void draw();   // slot 0
    virtual void clear();  // slot 1
    // Virtual (after draw and clear, which keep their slots) so that a specialised drawer
    // held as a GUIDrawer is destroyed whole.
    virtual ~GUIDrawer();

    // Loads the material by name through the engine. The same name again keeps the material
    // held; a name the engine does not know gives false and keeps the old one.
    bool setMaterial(const char* name);
    // Takes the material (releasing the one held) and empties the batch.
    void attachMaterial(RenderMaterial* value);
    // The record whose texture goes into the material's "base" texture at every draw.
    bool setTexture(GUITexture* value);
    // The base texture's size; false (and 0, 0) without a texture record, false with the outputs
    // untouched when the record holds no texture.
    bool getTextureSize(int* width, int* height) const;
    // Appends a quad, tinted by the current drawing state. False for a null quad or a batch that
    // cannot grow; true (uncounted) for a quad that would not show.
    bool addQuad(const GUIQuad* quad);
    void prepareGeometry();

    uint32_t getQuadCount() const { return batch.count; }
    uint32_t getQuadCapacity() const { return batch.capacity; }
    const GUIQuadBatch& getBatch() const { return batch; }
    RenderMaterial* getMaterial() const { return material; }
    const char* getMaterialName() const { return materialName; }
    GUITexture* getTexture() const { return texture; }
    bool isGeometryBound() const { return geometryBound != 0; }

private:
    bool fillSlot(uint32_t slot, const GUIQuad& quad);
    void releaseMaterial();
    void deleteGeometry();
    void bindGeometry();
    void updateGeometryCounts(uint32_t quads);

    GUIQuadBatch batch;
    RenderMaterial* material = nullptr;
    char* materialName = nullptr;
    RenderGeometryBase* indexGeometry = nullptr;
    RenderGeometryBase* vertexGeometry = nullptr;
    RenderGeometryBase* colorGeometry = nullptr;
    RenderGeometryBase* texCoordGeometry = nullptr;
    GUITexture* texture = nullptr;
    RenderTexture** baseTextureSlot = nullptr;
    uint8_t geometryBound = 0;
};
