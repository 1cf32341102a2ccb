#pragma once
// The six plain exports of "Pictor.dll", looked up by these names. Each returns a new object of
// the renderer library that goes back through the object's own release slot.
class Renderer;
class RenderSettings;
class RenderPlatformInfo;
class RenderMaterial;
class RenderViewport;  // opaque to the system: only the engine uses viewports
class RenderVideoTexture;

extern "C" {
typedef Renderer* (*CreateRenderFunction)();
typedef RenderPlatformInfo* (*CreateRenderPlatformInfoFunction)(Renderer* renderer);
typedef RenderSettings* (*CreateRenderFeaturesFunction)(Renderer* renderer);
// Bound by the launcher and handed to the engine unchanged (LauncherServices words 6 and 7).
typedef RenderMaterial* (*CreateRenderMaterialFunction)(Renderer* renderer);
typedef RenderViewport* (*CreateRenderViewportFunction)(Renderer* renderer);
// Handed to the GUI as its `createVideoTexture` service.
typedef RenderVideoTexture* (*CreateRenderVideoTextureFunction)(Renderer* renderer);
}

#define RENDER_EXPORT_CREATE_RENDER "CreateRender"
#define RENDER_EXPORT_CREATE_PLATFORM_INFO "CreateRenderPlatformInfo"
#define RENDER_EXPORT_CREATE_FEATURES "CreateRenderFeatures"
#define RENDER_EXPORT_CREATE_MATERIAL "CreateRenderMaterial"
#define RENDER_EXPORT_CREATE_VIEWPORT "CreateRenderViewport"
#define RENDER_EXPORT_CREATE_VIDEO_TEXTURE "CreateRenderVideoTexture"
