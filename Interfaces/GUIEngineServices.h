#pragma once
// The table of engine and renderer services handed to the GUI library at start-up. Every
// member takes one pointer-sized word, in this order; the handshake words keep their protocol
// values (version 1, size 64) on every platform.
#include <cstdint>

class Renderer;
class RenderSettings;
class RenderMaterial;
class RenderTexture;
class RenderVideoTexture;
class ConsoleVariable;

struct GUIEngineServices {
    static constexpr uintptr_t VERSION = 1;
    static constexpr uintptr_t SIZE = 64;

    uintptr_t version;                                      // 0: must be 1
    uintptr_t size;                                         // 1: must be 64
    Renderer* renderer;                                     // 2: draws materials (second interface, op 2)
    RenderSettings* renderFeatures;                         // 3: display width (op 6) and height (op 8)
    RenderMaterial* (*loadMaterial)(const char* name);      // 4
    RenderVideoTexture* (*createVideoTexture)(Renderer*);   // 5
    RenderTexture* (*loadTexture)(const char* name);        // 6
    void (*releaseTexture)(RenderTexture* texture);         // 7
    void (*consolePrintf)(const char* format, ...);         // 8
    void (*executeCommand)(const char* text);               // 9
    void* unused10;                                         // 10: carried, never called
    ConsoleVariable* (*findConsoleVariable)(const char* name);  // 11
    char* (*loadFileTemporary)(const char* path, int* size);    // 12: bytes belong to the engine
    char* (*loadFile)(const char* path, int* size);         // 13: caller owns (mallocx block)
    void (*freeFile)(char* buffer);                         // 14
    int (*resolveFilePath)(char* path, int capacity);       // 15: nonzero when the file exists
};

static_assert(sizeof(GUIEngineServices) == 16 * sizeof(uintptr_t),
              "GUIEngineServices is 16 pointer-sized words");
// On the 32-bit target, where a word is 4 bytes, the table is exactly the handshake size.
static_assert(sizeof(void*) != 4 || sizeof(GUIEngineServices) == GUIEngineServices::SIZE, "GUIEngineServices is 64 bytes on 32-bit");
