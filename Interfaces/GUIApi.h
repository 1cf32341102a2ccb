#pragma once
// The GUI library's handshake: GUI_api fills this five-word table (version 1, size 20).
#include <cstdint>

#include "Interfaces/GUIEngineServices.h"

class GUIManagerAPI;

struct GUIApiTable {
    static constexpr uintptr_t VERSION = 1;
    static constexpr uintptr_t SIZE = 20;

    uintptr_t version;                                   // 0
    uintptr_t size;                                      // 1
    int (*GUI_init)(const GUIEngineServices* services);  // 2
    void (*GUI_shutdown)();                              // 3
    GUIManagerAPI* (*GUI_getManager)();                  // 4
};

static_assert(sizeof(GUIApiTable) == 5 * sizeof(uintptr_t), "GUIApiTable is 5 pointer-sized words");
// On the 32-bit target, where a word is 4 bytes, the table is exactly the handshake size.
static_assert(sizeof(void*) != 4 || sizeof(GUIApiTable) == GUIApiTable::SIZE, "GUIApiTable is 20 bytes on 32-bit");

// The one plain export of gui.so, looked up by name.
extern "C" typedef int (*GUI_apiFunction)(int version, int size, GUIApiTable* out);
