#include "GUI/Manager/GUIManager.h"

#include "GUI/Library/Services.h"
#include "Platform/Memory.h"

namespace {
GUIManager* instance = nullptr;
}

struct GUIManagerAccess {
    static GUIManager* create() {
        void* block = mallocx(sizeof(GUIManager), "GUI::New");
        return new (block) GUIManager();
    }
    static void destroy(GUIManager* manager) {
        manager->~GUIManager();
        freex(manager);
    }
};

GUIManager* GUIManager::createInstance() {
    if (!instance) {
        instance = GUIManagerAccess::create();
        instance->initialize();
    }
    return instance;
}

void GUIManager::destroyInstance() {
    if (instance) {
        GUIManagerAccess::destroy(instance);
        instance = nullptr;
    }
}

GUIManager* GUIManager::getInstance() { return instance; }

GUIManager::GUIManager() = default;

GUIManager::~GUIManager() { shutdown(); }

void GUIManager::initialize() {
    initialized = true;
}

void GUIManager::shutdown() {
    if (!initialized) return;
    initialized = false;
}

// Pausing: the engine's pause command toggles, so the manager tracks what it has sent.
void GUIManager::adjustPauseCount(int delta) {
    pauseCount += delta;
    if (!pauseEnabled) return;
    if (pauseCount > 0 && !enginePaused) {
        services.executeCommand("pause\n");
        enginePaused = true;
    } else if (pauseCount == 0 && enginePaused) {
        services.executeCommand("pause\n");
        enginePaused = false;
    }
}

void GUIManager::setPauseEnabled(bool enable) {
    pauseEnabled = enable;
    if (enable && pauseCount > 0 && !enginePaused) {
        services.executeCommand("pause\n");
        enginePaused = true;
    } else if (!enable && pauseCount == 0 && enginePaused) {
        services.executeCommand("pause\n");
        enginePaused = false;
    }
}

// The dialog stack is not built yet: with no dialogs, every slot answers as the manager
// does when no dialog has the id or nothing is shown.
bool GUIManager::isCursorWanted() { return false; }
bool GUIManager::isFrameBlocked() { return false; }
int GUIManager::openDialog(const char*) { return 0; }
int GUIManager::findDialog(const char*) { return 0; }
bool GUIManager::destroyDialog(int) { return false; }
GUIDialogAPI* GUIManager::lockDialog(int) { return nullptr; }
int GUIManager::unlockDialog(GUIDialogAPI*) { return 0; }
void GUIManager::showDialog(int, bool) {}
bool GUIManager::isDialogShown(int) { return false; }
const char* GUIManager::getDialogVariable(int, const char*) { return nullptr; }
void GUIManager::setDialogVariableInt(int, const char*, int) {}
void GUIManager::setDialogVariable(int, const char*, const char*) {}
void GUIManager::addDialogAction(int, GUIAction*) {}
void GUIManager::registerAction(GUIAction*) {}
EGUIProcessResult GUIManager::setMousePosition(int, int) { return GUI_PROCESS_PASS; }
EGUIProcessResult GUIManager::processKey(int, bool) { return GUI_PROCESS_PASS; }
int GUIManager::renderFrame() { return 0; }
