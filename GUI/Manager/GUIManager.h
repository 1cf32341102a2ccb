#pragma once
// The dialog manager: one per library, created by GUI_init and destroyed by GUI_shutdown.
//
// This is the manager's creation and destruction with its start values; the dialog stack,
// input routing and frame passes behind the GUIManagerAPI slots come with the dialogs.
#include <cstdint>

#include "Interfaces/GUIManagerAPI.h"

class LinkedList;
class GUIQuadState;
struct GUITextEntry;

class GUIManager : public GUIManagerAPI {
public:
    // The singleton: created on the first call, the same object on every later one.
    static GUIManager* createInstance();
    // Destroys the singleton (nothing when there is none).
    static void destroyInstance();
    // The singleton, or null.
    static GUIManager* getInstance();

    bool isCursorWanted() override;
    bool isFrameBlocked() override;
    void setPauseEnabled(bool enable) override;
    int openDialog(const char* path) override;
    int findDialog(const char* path) override;
    bool destroyDialog(int id) override;
    GUIDialogAPI* lockDialog(int id) override;
    int unlockDialog(GUIDialogAPI* dialog) override;
    void showDialog(int id, bool show) override;
    bool isDialogShown(int id) override;
    const char* getDialogVariable(int id, const char* name) override;
    void setDialogVariableInt(int id, const char* name, int value) override;
    void setDialogVariable(int id, const char* name, const char* value) override;
    void addDialogAction(int id, GUIAction* action) override;
    void registerAction(GUIAction* action) override;
    EGUIProcessResult setMousePosition(int x, int y) override;
    EGUIProcessResult processKey(int key, bool down) override;
    int renderFrame() override;

    // Called by the dialogs as PAUSE dialogs are shown and hidden.
    void adjustPauseCount(int delta);

    bool isInitialized() const { return initialized; }

private:
    GUIManager();
    ~GUIManager();
    GUIManager(const GUIManager&) = delete;
    GUIManager& operator=(const GUIManager&) = delete;

    void initialize();
    void shutdown();

    bool pauseEnabled = true;
    bool enginePaused = false;
    int32_t pauseCount = 0;
    bool initialized = false;
    GUIQuadState* baseState = nullptr;
    bool sizeChanged = false;
    int32_t nextId = 1;
    LinkedList* shown = nullptr;
    LinkedList* dialogs = nullptr;
    LinkedList* actions = nullptr;
    int32_t mouseX = 0;
    int32_t mouseY = 0;
    float scaleX = 0.0f;
    float scaleY = 0.0f;
    int32_t lastWidth = 0;
    int32_t lastHeight = 0;
    GUITextEntry* textEntry = nullptr;

    friend struct GUIManagerAccess;  // lets newTagged/deleteTagged reach the private lifetime
};
