#pragma once
// The dialog manager: one per library, created by GUI_init and destroyed by GUI_shutdown. It
// loads menu scripts as dialogs under small integer ids, keeps the shown ones in a
// front-to-back stack, runs their frames, routes keys and the mouse to them, scales window
// pixels into the GUI's 640 x 480 space and keeps the engine paused while a PAUSE dialog is
// shown. Outside code reaches it only through GUIManagerAPI.
//
// Decisions the manager makes where the dialog contract leaves room:
//  - A frame-blocking (BLOCK_FRAME) dialog is the backmost dialog drawn: the dialogs behind it
//    are neither updated nor drawn, not even the one directly behind it. The cursor pass still
//    asks every shown dialog, front to back.
//  - Without an engine-registered GUI_ACTION_MARLIN_SOUND a new dialog gets no sound action;
//    script calls of it then find nothing and do nothing, like any missing action.
//  - Each pass (update, render, cursor, key and mouse routing) walks a copy of the shown stack
//    taken when it starts, so scripts may show, hide or destroy dialogs during a pass: hidden
//    ones are skipped, newly shown ones wait for the next pass.
//  - A display that reports a size of 0 leaves window pixels unscaled.
//  - Destroying a shown PAUSE dialog takes its pause with it (the engine is unpaused when it
//    was the last); shutting the manager down sends nothing.
#include <cstdint>

#include "Containers/LinkedList.h"
#include "Interfaces/GUIManagerAPI.h"

class GUIQuadState;
class GUITextEntry;
class GUIDialog;

class GUIManager final : public GUIManagerAPI {
public:
    // Bounds on loaded dialogs, so that a script that opens itself (every frame, or from its
    // ON_CLOSE) cannot fill memory: beyond them openDialog refuses, returns 0 and says so on the
    // console once. Eight copies of one script are far more than any menu stacks; sixty-four
    // dialogs in all bound scripts that open many others (or one under paths that differ).
    static constexpr int mMAX_COPIES_OF_A_SCRIPT = 8;
    static constexpr int mMAX_DIALOGS = 64;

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
    // The engine-registered action of that name, or null.
    GUIAction* findRegisteredAction(const char* name) const;

    // The dialog stack, used by the dialogs' setActive and update.
    bool isShown(const GUIDialog* dialog) const;
    void removeShown(GUIDialog* dialog);
    void addShownToFront(GUIDialog* dialog);

    bool isInitialized() const { return initialized; }
    GUITextEntry* getTextEntry() const { return textEntry; }
    int getMouseX() const { return mouseX; }
    int getMouseY() const { return mouseY; }

    // For developer tools (the engine's hot reload): loads the dialog's script again into the
    // same dialog, which keeps its id, its locks and its place among the loaded dialogs and on the
    // shown stack (a hidden one stays hidden). A shown one is hidden and shown again around the
    // load, so ON_CLOSE and the pause count run as for any hide and show; the new GUI starts
    // afresh, as when the script was first opened. False when no dialog has the id.
    bool reloadDialog(int id);

    // Read-only walks for developer tools (the engine's dialog list, hot reload and debug
    // view): `visit(const GUIDialog*)` for every loaded dialog, most recently opened first, or
    // for the shown stack, front first, until it returns false. Nothing in the manager changes.
    template <class Visit>
    void visitDialogs(Visit visit) const { visitList(dialogs, visit); }
    template <class Visit>
    void visitShown(Visit visit) const { visitList(shown, visit); }

private:
    GUIManager();
    ~GUIManager();
    GUIManager(const GUIManager&) = delete;
    GUIManager& operator=(const GUIManager&) = delete;

    void initialize();
    void shutdown();

    GUIDialog* findDialogById(int id) const;
    // The most recently opened hidden dialog of `path`, or null.
    GUIDialog* findHiddenCopy(const char* path) const;
    // True when a new dialog of `path` would pass a bound; says so once per path.
    bool refuseNewDialog(const char* path);
    // True the first time `path` is refused since a dialog was last destroyed.
    bool noteRefusal(const char* path);
    void forgetRefusals();
    // Loads `path` into `dialog` under `id` with the actions every dialog gets.
    void loadDialog(GUIDialog* dialog, const char* path, int id);
    // The shown dialog directly in front of `dialog`, or null when it is the front one.
    GUIDialog* shownInFrontOf(const GUIDialog* dialog) const;
    void deleteDialog(GUIDialog* dialog);
    void updateScale();
    bool anyShownHasFlags(unsigned mask) const;

    // A pass over the shown stack walks a copy of it, front first: scripts run by a pass may
    // show and hide dialogs, which must not disturb the walk in progress. Passes nest (a
    // script may route input while a frame runs), so each takes its own slice of `passDialogs`
    // above the slices of the passes around it. The slice is named by position, not by
    // address, because a nested pass may grow (and so move) the buffer.
    struct PassOrder {
        int first;
        int count;
    };
    // Without memory for the copy the pass visits nothing.
    void beginPass(PassOrder& order);
    void endPass(PassOrder& order);
    // The pass's i-th dialog, front first; null when it was destroyed during the pass.
    GUIDialog* passDialog(const PassOrder& order, int i) const { return passDialogs[order.first + i]; }
    // True when `dialog` is still to be visited: not destroyed and still shown.
    bool stillShown(const GUIDialog* dialog) const;

    template <class Visit>
    static void visitList(LinkedList* list, Visit& visit) {
        if (!list) return;
        BiDirectionalIterator* it = list->createBiDirectionalIterator();
        for (list->rewindIterator(it); it->isValid(); it->moveForward(1))
            if (!visit(static_cast<const GUIDialog*>(it->get()))) break;
        list->destroyIterator(it);
    }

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

    // The copies of the passes in progress, innermost last; destroying a dialog clears its
    // entries in every pass. Kept from frame to frame: it grows only when more dialogs are shown
    // than ever before, so a steady frame allocates nothing.
    GUIDialog** passDialogs = nullptr;
    int passDialogsUsed = 0;
    int passDialogsCapacity = 0;

    // Paths refused since a dialog was last destroyed, each said once.
    char* refusedPaths[mMAX_DIALOGS] = {};
    int refusedCount = 0;

    friend struct GUIManagerAccess;  // lets the singleton functions reach the private lifetime
};
