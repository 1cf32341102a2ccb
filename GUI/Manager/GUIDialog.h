#pragma once
// One menu script loaded into one GUI object, shown and hidden on the manager's stack. Outside
// code sees it through GUIDialogAPI; the manager also uses the non-virtual operations below.
#include <cstdint>

#include "Interfaces/GUIDialogAPI.h"

class GUI;
class GUIManager;

class GUIDialog final : public GUIDialogAPI {
public:
    GUIDialog();
    ~GUIDialog();
    GUIDialog(const GUIDialog&) = delete;
    GUIDialog& operator=(const GUIDialog&) = delete;

    void setActive(bool active) override;
    bool isActive() override;
    const char* getVariable(const char* name) override;
    void setVariableInt(const char* name, int value) override;
    void setVariable(const char* name, const char* value) override;
    void addAction(GUIAction* action) override;

    // Builds the GUI from the script at `path`; a script that cannot be read still gives a
    // dialog (with an empty GUI).
    bool load(const char* path, int id, GUIManager* manager);
    void unload();
    // The per-frame check: hides a dialog whose GUI asked to exit; false when the dialogs
    // behind this one are not to be updated (BLOCK_FRAME).
    bool update();
    void render();

    int getId() const { return id; }
    const char* getPath() const { return path; }
    GUI* getGUI() const { return gui; }
    bool isLoaded() const { return loaded != 0; }
    void lock() { ++lockCount; }
    void unlock() { --lockCount; }
    int getLockCount() const { return lockCount; }

private:
    int32_t id;
    int32_t loaded;
    GUI* gui;
    char* path;
    GUIManager* manager;
    int32_t lockCount;
};
