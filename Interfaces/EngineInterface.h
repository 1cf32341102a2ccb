#pragma once
// The engine's table of entry points, filled by the engine's `Sys_EngineAPI` export when the
// launcher asks with version 1 and size 180. Every member takes one pointer-sized word, in this
// order; the words the launcher does not use are opaque to it and named `wordNN`.
#include <cstdint>

#include "OS/Win32/WinTypes.h"

struct LauncherServices;
class ConsoleVariable;
class RenderTexture;
class RenderMaterial;

struct EngineInterface {
    static constexpr uintptr_t VERSION = 1;
    static constexpr uintptr_t SIZE = 180;  // protocol value: 45 words of the original 32-bit table
    static constexpr int WORDS = 45;

    void* word0;
    void* word1;
    void* word2;
    void* word3;
    ConsoleVariable* (*findConsoleVariable)(const char* name);  // 4: handed on to the GUI
    void* word5;
    void* word6;
    RenderTexture* (*loadTexture)(const char* name);           // 7: handed on to the GUI
    void (*releaseTexture)(RenderTexture* texture);            // 8: handed on to the GUI
    RenderMaterial* (*loadMaterial)(const char* name);         // 9: handed on to the GUI
    void (*frameDone)();                                       // 10: after each active frame
    void (*executeCommand)(const char* text);                  // 11: console line, ends in "\n"
    void* word12;                                              // 12: GUI services word 10, unused
    void (*consolePrintf)(const char* format, ...);            // 13
    void* word14;
    void (*engineStart)();                                     // 15
    void (*pumpMessages)(int inactive);                        // 16: runs the window procedure
    void (*launcherPhase)(int phase);                          // 17: 1 bound, 2 loop over, 3 keys released
    void* word18;
    void* word19;
    int (*runFrame)(float seconds, int one, int* state);       // 20: 3 or state 4 ends the loop
    void* word21;
    void (*engineShutdown)();                                  // 22
    void (*engineInitialize)(char* commandLine, void* hunk, int hunkSize,
                             LauncherServices* services, HWND* window, int zero);  // 23
    void (*setWindowOrigin)(int x, int y);                     // 24
    void (*appActivate)();                                     // 25
    void (*inputReset)();                                      // 26
    void (*appDeactivate)();                                   // 27
    void (*mouseButtons)(int buttons);                         // 28: bit 0 left ... bit 4 extra 2
    void (*appActivated)();                                    // 29
    void (*keysReleased)();                                    // 30
    void (*keyEvent)(int key, int down);                       // 31: launcher key numbers 0-255
    void* word32;
    void* word33;
    void (*setDeactivatedFullscreen)(int fullscreen);          // 34
    void (*setDeactivated)(int deactivated);                   // 35
    void (*setStarting)(int starting);                         // 36
    void (*fatalErrorHook)();                                  // 37: may be null
    void* word38;
    void (*beforeSystemCommand)();                             // 39
    void (*afterSystemCommand)();                              // 40
    char* (*loadFileTemporary)(const char* path, int* size);   // 41: bytes belong to the engine
    char* (*loadFile)(const char* path, int* size);            // 42: caller owns (mallocx block)
    void (*freeFile)(char* buffer);                            // 43
    int (*resolveFilePath)(char* path, int capacity);          // 44: nonzero when the file exists
};

static_assert(sizeof(EngineInterface) == EngineInterface::WORDS * sizeof(uintptr_t),
              "EngineInterface is 45 pointer-sized words");
// On the 32-bit target, where a word is 4 bytes, the table is exactly the handshake size.
static_assert(sizeof(void*) != 4 || sizeof(EngineInterface) == EngineInterface::SIZE, "EngineInterface is 180 bytes on 32-bit");

// The engine's one plain export, looked up by name ("Sys_EngineAPI"). Nonzero on success; any
// pair other than (1, 180) is refused and `out` left untouched.
extern "C" typedef int (*Sys_EngineAPIFunction)(int version, int size, EngineInterface* out);
