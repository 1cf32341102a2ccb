/*
 * Loads three libraries at run time and fills the launcher state with their entry points. The
 * engine and the GUI library each hand over a whole table through one export, and failure there
 * ends the process; the renderer library exports six separate functions, and failure there is
 * returned to the caller. Handles and pointers stay in the launcher state until the free functions
 * run, which must be after the last call into a library.
 */
#include "launcher/LibraryBinding.h"

#include "OS/Win32/Library.h"
#include "launcher/FatalError.h"
#include "launcher/LauncherState.h"

namespace {

// The cast is unchecked: Function has to match the export's real signature. Callers test the
// result for null.
template <class Function>
Function bind(HMODULE module, const char* name) {
    return reinterpret_cast<Function>(GetProcAddressPointer(module, name));
}

}  // namespace

void bindEngineAndGui() {
    launcher.engineLibrary = LoadLibraryA("engine.dll");
    if (!launcher.engineLibrary) fatalError(0, "Was not able to load in the engine \"engine.dll\"");
    auto engineApi = bind<Sys_EngineAPIFunction>(launcher.engineLibrary, "Sys_EngineAPI");
    if (!engineApi ||
        !engineApi(EngineInterface::VERSION, EngineInterface::SIZE, &launcher.engineApi))
        fatalError(0, "Could not bind engine functions from \"engine.dll\"");
    // Set before the GUI library is loaded, so a fatal error there also deactivates the engine on
    // the way out.
    launcher.engineBound = true;

    launcher.guiLibrary = LoadLibraryA("gui.dll");
    if (!launcher.guiLibrary) fatalError(0, "Was not able to load in the GUI \"gui.dll\"");
    auto guiApi = bind<GUI_apiFunction>(launcher.guiLibrary, "GUI_api");
    if (!guiApi || !guiApi(GUIApiTable::VERSION, GUIApiTable::SIZE, &launcher.guiApi))
        fatalError(0, "Could not bind GUI functions from \"gui.dll\"");
}

bool bindRenderLibrary() {
    // A library already loaded is reused, so one FreeLibrary still balances the load.
    if (!launcher.renderLibrary) launcher.renderLibrary = LoadLibraryA("Pictor.dll");
    if (!launcher.renderLibrary) return false;
    HMODULE library = launcher.renderLibrary;
    launcher.CreateRender = bind<CreateRenderFunction>(library, RENDER_EXPORT_CREATE_RENDER);
    launcher.CreateRenderPlatformInfo =
        bind<CreateRenderPlatformInfoFunction>(library, RENDER_EXPORT_CREATE_PLATFORM_INFO);
    launcher.CreateRenderFeatures = bind<CreateRenderFeaturesFunction>(library, RENDER_EXPORT_CREATE_FEATURES);
    launcher.CreateRenderMaterial = bind<CreateRenderMaterialFunction>(library, RENDER_EXPORT_CREATE_MATERIAL);
    launcher.CreateRenderViewport = bind<CreateRenderViewportFunction>(library, RENDER_EXPORT_CREATE_VIEWPORT);
    launcher.CreateRenderVideoTexture =
        bind<CreateRenderVideoTextureFunction>(library, RENDER_EXPORT_CREATE_VIDEO_TEXTURE);
    // All six or none: openDisplay calls its three pointers without testing them.
    if (launcher.CreateRender && launcher.CreateRenderPlatformInfo && launcher.CreateRenderFeatures &&
        launcher.CreateRenderMaterial && launcher.CreateRenderViewport && launcher.CreateRenderVideoTexture)
        return true;
    freeRenderLibrary();
    return false;
}

void freeRenderLibrary() {
    if (launcher.renderLibrary) FreeLibrary(launcher.renderLibrary);
    launcher.renderLibrary = nullptr;
    // Cleared along with the handle, since the addresses point into a library that may now be
    // unloaded.
    launcher.CreateRender = nullptr;
    launcher.CreateRenderPlatformInfo = nullptr;
    launcher.CreateRenderFeatures = nullptr;
    launcher.CreateRenderMaterial = nullptr;
    launcher.CreateRenderViewport = nullptr;
    launcher.CreateRenderVideoTexture = nullptr;
}

void freeEngineAndGui() {
    if (launcher.guiLibrary) FreeLibrary(launcher.guiLibrary);
    launcher.guiLibrary = nullptr;
    if (launcher.engineLibrary) FreeLibrary(launcher.engineLibrary);
    launcher.engineLibrary = nullptr;
}
