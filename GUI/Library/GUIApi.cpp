// The library boundary: GUI_api hands out the five-word table; GUI_init keeps a copy of the
// engine services and creates the dialog manager; GUI_shutdown destroys it again. Each
// handshake accepts exactly version 1 with its documented size and refuses anything else.
#include "GUI/Library/GUIExports.h"

#include "GUI/Library/Services.h"
#include "GUI/Manager/GUIManager.h"
#include "Platform/Strings.h"

namespace {
GUIManager* manager = nullptr;
}

static int GUI_init(const GUIEngineServices* table) {
    if (!table || table->version != GUIEngineServices::VERSION || table->size != GUIEngineServices::SIZE) {
        return 0;
    }
    memcpyx(&services, table, sizeof(GUIEngineServices));
    servicesInUse = &services;
    manager = GUIManager::createInstance();
    return 1;
}

static void GUI_shutdown() {
    GUIManager::destroyInstance();
    servicesInUse = nullptr;
    manager = nullptr;
}

static GUIManagerAPI* GUI_getManager() { return manager; }

extern "C" GUI_EXPORT int GUI_api(int version, int size, GUIApiTable* out) {
    if (!out || version != static_cast<int>(GUIApiTable::VERSION) || size != static_cast<int>(GUIApiTable::SIZE)) {
        return 0;
    }
    out->version = GUIApiTable::VERSION;
    out->size = GUIApiTable::SIZE;
    out->GUI_init = &GUI_init;
    out->GUI_shutdown = &GUI_shutdown;
    out->GUI_getManager = &GUI_getManager;
    return 1;
}
