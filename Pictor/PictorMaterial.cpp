/*
 * Keeps what a draw needs from a material: the definition's settings, the textures and the streams
 * bound since the last beginGeometry. Stream pointers are only stored, not released here. The
 * default texture is loaded in the constructor and given back in the destructor, both through the
 * renderer, which must still exist then.
 */
#include "Pictor/PictorMaterial.h"

#include <cstring>

#include "Pictor/PictorRenderer.h"

PictorMaterial::PictorMaterial(PictorRenderer* renderer, const MaterialDefinition& definition)
    : mRenderer(renderer), mDefinition(definition) {
    if (mDefinition.texture[0] != 0)
        mDefaultTexture = mRenderer->loadTextureThroughEngine(mDefinition.texture);
}

PictorMaterial::~PictorMaterial() {
    if (mDefaultTexture != nullptr)
        mRenderer->releaseTextureThroughEngine(mDefaultTexture);
}

// The destructor is private, so this is how a holder destroys the material; it must have come from
// new.
void PictorMaterial::release() { delete this; }

void PictorMaterial::beginGeometry() {
    mIndices = mVertices = mColors = mTexCoords = nullptr;
}

// The stream names are the drawer's ("iBase", "vBase", "cBase", "tcBase"); a material has one
// stream of each kind, so the name only has to be present.
void PictorMaterial::bindTexCoordStream(const char* name, RenderGeometryBase* geometry) {
    if (name != nullptr)
        mTexCoords = geometry;
}
void PictorMaterial::bindColorStream(const char* name, RenderGeometryBase* geometry) {
    if (name != nullptr)
        mColors = geometry;
}
void PictorMaterial::bindIndexStream(const char* name, RenderGeometryBase* geometry) {
    if (name != nullptr)
        mIndices = geometry;
}
void PictorMaterial::bindVertexStream(const char* name, RenderGeometryBase* geometry) {
    if (name != nullptr)
        mVertices = geometry;
}

bool PictorMaterial::findTextureParameter(const char* name, RenderTexture*** slot) {
    bool found = name != nullptr && std::strcmp(name, "base") == 0;
    // The caller gets the address of the member and sets the texture by writing there; while it is
    // null, texture() gives the default one.
    if (slot != nullptr)
        *slot = found ? &mBase : nullptr;
    return found;
}
