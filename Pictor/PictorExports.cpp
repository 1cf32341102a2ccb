// The renderer library's plain exports: the six the launcher binds, and the one the engine uses
// for its own needs (RenderExtensions.h).
#include "Interfaces/RenderExports.h"
#include "Pictor/PictorPlatformInfo.h"
#include "Pictor/PictorRenderer.h"
#include "Pictor/PictorSettings.h"
#include "Pictor/PictorVideoTexture.h"
#include "Pictor/RenderViewport.h"

#if defined(_WIN32)
#define PICTOR_EXPORT extern "C" __declspec(dllexport)
#else
#define PICTOR_EXPORT extern "C" __attribute__((visibility("default")))
#endif

PICTOR_EXPORT Renderer* CreateRender() { return new PictorRenderer(); }

PICTOR_EXPORT RenderPlatformInfo* CreateRenderPlatformInfo(Renderer*) { return new PictorPlatformInfo(); }

PICTOR_EXPORT RenderSettings* CreateRenderFeatures(Renderer* renderer) {
    return new PictorSettings(static_cast<PictorRenderer*>(renderer));
}

// A material made this way is the default one; the engine loads materials by name through
// PictorGetExtensions.
PICTOR_EXPORT RenderMaterial* CreateRenderMaterial(Renderer* renderer) {
    if (renderer == nullptr)
        return nullptr;
    return static_cast<PictorRenderer*>(renderer)->createMaterial(nullptr, nullptr);
}

PICTOR_EXPORT RenderViewport* CreateRenderViewport(Renderer*) { return new RenderViewport(); }

PICTOR_EXPORT RenderVideoTexture* CreateRenderVideoTexture(Renderer* renderer) {
    if (renderer == nullptr)
        return nullptr;
    return new PictorVideoTexture(static_cast<PictorRenderer*>(renderer));
}

PICTOR_EXPORT RenderExtensions* PictorGetExtensions(Renderer* renderer) {
    return renderer != nullptr ? static_cast<PictorRenderer*>(renderer) : nullptr;
}
