#pragma once
// The launcher's table of services for the engine, handed to `engineInitialize`. Every member
// takes one pointer-sized word, in this order; the handshake words keep their protocol values
// (version 1, size 96) on every platform. The engine may call back through it at any time
// after `engineInitialize`, on the main thread.
#include <cstdint>

#include "Interfaces/RenderExports.h"

class GUIManagerAPI;

struct LauncherServices {
    static constexpr uintptr_t VERSION = 1;
    static constexpr uintptr_t SIZE = 96;  // protocol value: 24 words of the original 32-bit table
    static constexpr int WORDS = 24;

    uintptr_t version;                                   // 0: 1
    uintptr_t size;                                      // 1: 96
    uintptr_t flags;                                     // 2: a flag byte, always 0 here
    Renderer* renderer;                                  // 3
    RenderPlatformInfo* platformInfo;                    // 4
    RenderSettings* renderFeatures;                      // 5
    CreateRenderMaterialFunction createRenderMaterial;   // 6
    CreateRenderViewportFunction createRenderViewport;   // 7
    int (*rendererOp3)();                                // 8: the renderer's second interface, op 3
    int (*rendererOp4)();                                // 9: the same, op 4
    void (*onActivateApp)(int active);                   // 10: focus gained (nonzero) or lost
    void (*nothing11)();                                 // 11-14: do nothing
    void (*nothing12)();                                 // 12
    void (*nothing13)();                                 // 13
    void (*nothing14)();                                 // 14
    void (*fatalError)(int code, const char* text);      // 15: never returns
    void (*nothing16)();                                 // 16
    void* reserved17;                                    // 17: null
    void* reserved18;                                    // 18: null
    void (*nothing19)();                                 // 19
    void (*openMoviePlayer)(const char* movie);          // 20
    void (*openMenu)(bool inGame, bool multiplayer, bool server, bool teamplay);  // 21
    int (*getOsFamily)();                                // 22: 1 other, 2 Windows 9x, 3 NT; 0 unknown
    GUIManagerAPI* (*GUI_getManager)();                  // 23: from the GUI library's table
};

static_assert(sizeof(LauncherServices) == LauncherServices::WORDS * sizeof(uintptr_t),
              "LauncherServices is 24 pointer-sized words");
// On the 32-bit target, where a word is 4 bytes, the table is exactly the handshake size.
static_assert(sizeof(void*) != 4 || sizeof(LauncherServices) == LauncherServices::SIZE, "LauncherServices is 96 bytes on 32-bit");
