/*
 * Fills the launcher's two service tables from pointers already held in the launcher state. Both
 * are snapshots: the renderer, its factories and the engine's function table have to be in place
 * before the build functions run, and a pointer replaced later reaches a table only when it is
 * built again. The two renderer wrappers differ, since they look up launcher.renderer at the
 * moment of the call.
 */
#include "launcher/ServicesTables.h"

#include "Interfaces/Renderer.h"
#include "OS/Win32/System.h"
#include "launcher/Activation.h"
#include "launcher/FatalError.h"
#include "launcher/FrontEnd.h"
#include "launcher/LauncherState.h"

namespace {

// The cached answer of getOsFamily; 0 means not known yet, so a failed query is tried again on the
// next call.
int osFamily = 0;

void doNothing() {}

// The implicit conversion selects the renderer's RenderOutput interface, adjusting the address if
// the layout needs it, which a plain cast through void* would not do.
RenderOutput* rendererOutput() { return launcher.renderer; }

// Words 8 and 9: the renderer's second interface. Without a renderer there is nothing to ask.
int rendererOp3() { return launcher.renderer ? rendererOutput()->op3() : 0; }
int rendererOp4() { return launcher.renderer ? rendererOutput()->op4() : 0; }

}  // namespace

int getOsFamily() {
    if (osFamily == 0) {
        OSVERSIONINFOA info = {};
        // GetVersionExA identifies the structure by this size and fails when it is not set.
        info.dwOSVersionInfoSize = sizeof(info);
        if (GetVersionExA(&info)) {
            if (info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS) osFamily = 2;
            else if (info.dwPlatformId == VER_PLATFORM_WIN32_NT) osFamily = 3;
            else osFamily = 1;
        }
    }
    return osFamily;
}

void buildLauncherServices() {
    LauncherServices& services = launcher.launcherServices;
    // Starting from a fresh value keeps entries of an earlier build from surviving.
    services = LauncherServices();
    services.version = LauncherServices::VERSION;
    services.size = LauncherServices::SIZE;
    services.flags = 0;
    services.renderer = launcher.renderer;
    services.platformInfo = launcher.platformInfo;
    services.renderFeatures = launcher.renderFeatures;
    services.createRenderMaterial = launcher.CreateRenderMaterial;
    services.createRenderViewport = launcher.CreateRenderViewport;
    services.rendererOp3 = rendererOp3;
    services.rendererOp4 = rendererOp4;
    services.onActivateApp = onActivateApp;
    services.nothing11 = doNothing;
    services.nothing12 = doNothing;
    services.nothing13 = doNothing;
    services.nothing14 = doNothing;
    services.fatalError = fatalError;
    services.nothing16 = doNothing;
    services.reserved17 = nullptr;
    services.reserved18 = nullptr;
    services.nothing19 = doNothing;
    services.openMoviePlayer = openMoviePlayer;
    services.openMenu = openMenu;
    services.getOsFamily = getOsFamily;
    // Building the table again after the GUI library has started would put null back here.
    services.GUI_getManager = nullptr;
}

void buildGuiServices() {
    // Read through a reference, but the entries are copied one by one, so the engine's table must
    // be filled first.
    const EngineInterface& engine = launcher.engineApi;
    GUIEngineServices& services = launcher.guiServices;
    services.version = GUIEngineServices::VERSION;
    services.size = GUIEngineServices::SIZE;
    services.renderer = launcher.renderer;
    services.renderFeatures = launcher.renderFeatures;
    services.loadMaterial = engine.loadMaterial;
    services.createVideoTexture = launcher.CreateRenderVideoTexture;
    services.loadTexture = engine.loadTexture;
    services.releaseTexture = engine.releaseTexture;
    services.consolePrintf = engine.consolePrintf;
    services.executeCommand = engine.executeCommand;
    services.unused10 = engine.word12;
    services.findConsoleVariable = engine.findConsoleVariable;
    services.loadFileTemporary = engine.loadFileTemporary;
    services.loadFile = engine.loadFile;
    services.freeFile = engine.freeFile;
    services.resolveFilePath = engine.resolveFilePath;
}
