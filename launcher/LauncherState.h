#pragma once
// The launcher's state: one instance for the life of the process, shared by start-up, the
// window procedure, the frame loop and the services the engine calls back.
#include <cstdint>

#include "Interfaces/EngineInterface.h"
#include "Interfaces/GUIApi.h"
#include "Interfaces/LauncherServices.h"
#include "Interfaces/RenderExports.h"
#include "OS/Win32/WinTypes.h"

class InstanceLock;

// The display mode asked of the renderer and saved in the registry.
struct DisplaySettings {
    int32_t width;
    int32_t height;
    int32_t depth;             // bits per pixel
    int32_t refreshRate;       // Hz, 0 = the renderer's default
    int32_t multisampleCount;  // 0 = none
    int32_t vsync;             // 0 or 1
};

struct LauncherState {
    static constexpr int mCOMMAND_LINE_SIZE = 2048;

    static constexpr int mCUT_EXCERPT_SIZE = 41;

    char commandLine[mCOMMAND_LINE_SIZE];  // without the program's name, cut to 2047 characters
    // What the cut dropped, told to the console once the engine runs: how many characters, the
    // "+" commands that started in them, and the first 40 of them.
    size_t commandLineDropped;
    int commandLineDroppedCommands;
    char commandLineDroppedStart[mCUT_EXCERPT_SIZE];
    uint8_t fullscreen;
    int32_t heapMegabytes;
    int32_t hunkMegabytes;
    void* hunk;
    int32_t hunkSize;
    InstanceLock* instanceLock;
    UINT wheelMessage;  // "MSWHEEL_ROLLMSG"
    int32_t savedMouse[3];
    int32_t savedMouseValid;
    HINSTANCE instance;
    HWND window;
    int32_t windowX;
    int32_t windowY;
    RECT clientRect;
    uint8_t inactive;
    int32_t cursorShowCount;
    DisplaySettings display;

    HMODULE renderLibrary;
    CreateRenderFunction CreateRender;
    CreateRenderPlatformInfoFunction CreateRenderPlatformInfo;
    CreateRenderFeaturesFunction CreateRenderFeatures;
    CreateRenderMaterialFunction CreateRenderMaterial;
    CreateRenderViewportFunction CreateRenderViewport;
    CreateRenderVideoTextureFunction CreateRenderVideoTexture;
    Renderer* renderer;
    RenderSettings* renderFeatures;
    RenderPlatformInfo* platformInfo;

    HMODULE engineLibrary;
    HMODULE guiLibrary;
    bool engineBound;  // engineApi was filled by the engine, which has not been shut down yet
    EngineInterface engineApi;
    GUIApiTable guiApi;
    LauncherServices launcherServices;
    GUIEngineServices guiServices;
};

extern LauncherState launcher;

// Back to the start values (the program starts with them; tests use it between cases).
void resetLauncherState();
