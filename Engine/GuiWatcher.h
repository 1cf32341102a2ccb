#pragma once
// Hot reload of menu scripts: the engine notes what every script load reads (GuiLoadLog),
// looks at those files' stamps once a second while gui_hotreload is on, and reloads the
// dialogs of a script that changed, or of a script whose !include changed, in place
// (GuiReload.h). The reloadGuis command does the same at once, or for every dialog.
// Main thread only, between the manager's frames.
#include <cstdint>
#include <functional>

#include "Engine/GuiLoadLog.h"
#include "Engine/GuiReload.h"

class Console;

class GuiWatcher {
public:
    static constexpr uint32_t CHECK_INTERVAL_MS = 1000;
    // What the manager holds now.
    typedef std::function<GuiDialogStack()> StackReader;

    void setUp(Console* console, GuiLoadLog::StampFunction stampOf, StackReader readStack,
               GuiDialogReloader reloadDialog);
    GuiLoadLog& log() { return mLog; }

    // Called every frame with the engine's time in milliseconds: costs a subtraction, except
    // once a second, when the files are looked at.
    void poll(uint32_t now);
    // Reloads the dialogs whose files changed (`all`: every loaded dialog) and says on the
    // console which script was reloaded and why; returns how many dialogs were.
    int reload(bool all);

private:
    Console* mConsole = nullptr;
    GuiLoadLog mLog;
    GuiLoadLog::StampFunction mStampOf;
    StackReader mReadStack;
    GuiDialogReloader mReloadDialog;
    bool mPolled = false;
    uint32_t mLastCheck = 0;
};
