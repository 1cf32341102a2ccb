// Stands in for "gui.dll": records the handshake, the services it is given (calling each once,
// so the record shows which engine or renderer function sits in each word) and every manager
// call. MARLIN_TEST_GUI_REFUSE=1 refuses the handshake.
#include "Interfaces/GUIApi.h"
#include "Interfaces/GUIManagerAPI.h"
#include "Interfaces/RenderSettings.h"
#include "Interfaces/Renderer.h"
#include "launcher/tests/TestLog.h"

namespace {

// Answers the GUI handshake with a table of three functions that share one manager pointer.
// GUI_init calls through the engine's services in a fixed order and then makes the manager,
// GUI_getManager hands it out, and GUI_shutdown deletes it. The pointer is therefore null before
// GUI_init and after GUI_shutdown, and must not be used past shutdown. The manager itself logs
// some calls and gives fixed answers, apart from the dialog ids, which count up from 1.
class TestManager final : public GUIManagerAPI {
public:
    bool isCursorWanted() override { return false; }
    bool isFrameBlocked() override { return false; }
    void setPauseEnabled(bool) override {}
    int openDialog(const char* path) override {
        testLog("gui.openDialog %s -> %d", path, nextId);
        return nextId++;
    }
    // 0 is not an id openDialog gives out first, since its count starts at 1.
    int findDialog(const char*) override { return 0; }
    bool destroyDialog(int) override { return false; }
    GUIDialogAPI* lockDialog(int) override { return nullptr; }
    int unlockDialog(GUIDialogAPI*) override { return 0; }
    void showDialog(int id, bool show) override { testLog("gui.showDialog %d %d", id, show ? 1 : 0); }
    bool isDialogShown(int) override { return false; }
    const char* getDialogVariable(int, const char*) override { return nullptr; }
    void setDialogVariableInt(int id, const char* name, int value) override {
        testLog("gui.setDialogVariableInt %d %s %d", id, name, value);
    }
    void setDialogVariable(int id, const char* name, const char* value) override {
        testLog("gui.setDialogVariable %d %s %s", id, name, value);
    }
    void addDialogAction(int, GUIAction*) override {}
    void registerAction(GUIAction*) override {}
    EGUIProcessResult setMousePosition(int x, int y) override {
        testLog("gui.setMousePosition %d %d", x, y);
        return GUI_PROCESS_PASS;
    }
    EGUIProcessResult processKey(int, bool) override { return GUI_PROCESS_PASS; }
    int renderFrame() override { return 0; }

    int nextId = 1;
};

TestManager* manager = nullptr;

int GUI_init(const GUIEngineServices* services) {
    testLog("gui.GUI_init %u %u", static_cast<unsigned>(services->version), static_cast<unsigned>(services->size));
    static_cast<RenderOutput*>(services->renderer)->op1();
    testLog("gui.features width=%u height=%u", services->renderFeatures->getWidth(),
            services->renderFeatures->getHeight());
    services->loadMaterial("material");
    services->createVideoTexture(services->renderer);
    services->loadTexture("texture");
    services->releaseTexture(nullptr);
    services->consolePrintf("%s-%d", "printed", 7);
    services->executeCommand("from gui\n");
    // This word has no typed signature in the table, so the function in it must take and return
    // nothing to match the cast.
    reinterpret_cast<void (*)()>(services->unused10)();
    services->findConsoleVariable("variable");
    int size = 0;
    services->loadFileTemporary("temporary", &size);
    // The inner call runs first, so the load is recorded before the free.
    services->freeFile(services->loadFile("file", &size));
    // A writable array, because the function takes a non-const path together with its capacity.
    char path[256] = "resolve";
    services->resolveFilePath(path, sizeof(path));
    // Made last, so GUI_getManager still returns null while the services above are being called.
    manager = new TestManager;
    return 1;
}

void GUI_shutdown() {
    testLog("gui.GUI_shutdown");
    // Deleting null does nothing, so a shutdown without GUI_init is harmless.
    delete manager;
    manager = nullptr;
}

GUIManagerAPI* GUI_getManager() { return manager; }

}  // namespace

extern "C" TEST_MODULE_EXPORT int GUI_api(int version, int size, GUIApiTable* out) {
    testLog("gui.GUI_api %d %d", version, size);
    // Both numbers must match exactly, and `out` is written only after this check.
    if (testSetting("MARLIN_TEST_GUI_REFUSE") == "1" || version != 1 || size != 20 || !out) return 0;
    out->version = GUIApiTable::VERSION;
    out->size = GUIApiTable::SIZE;
    out->GUI_init = GUI_init;
    out->GUI_shutdown = GUI_shutdown;
    out->GUI_getManager = GUI_getManager;
    return 1;
}
