#pragma once
// Materials as the GUI's drawing uses them: a texture in the material's "base" slot.
#include "Interfaces/RenderMaterial.h"
#include "Interfaces/RenderTexture.h"

// Puts `texture` in the material's "base" slot; false when the material has no such slot.
inline bool setBaseTexture(RenderMaterial* material, RenderTexture* texture) {
    RenderTexture** slot = nullptr;
    if (!material->findTextureParameter("base", &slot) || slot == nullptr) return false;
    *slot = texture;
    return true;
}
