/*
 * Joins the load log to the reloader: poll() limits how often the files are looked at, and
 * reload() picks the scripts, reloads their dialogs and prints the outcome. Until setUp has
 * supplied all three callbacks, reload() does nothing and returns 0.
 */
#include "Engine/GuiWatcher.h"

#include <string>

#include "Engine/Console.h"
#include "Platform/Time.h"

void GuiWatcher::setUp(Console* console, GuiLoadLog::StampFunction stampOf, StackReader readStack,
                       GuiDialogReloader reloadDialog) {
    mConsole = console;
    mStampOf = std::move(stampOf);
    mReadStack = std::move(readStack);
    mReloadDialog = std::move(reloadDialog);
}

void GuiWatcher::poll(uint32_t now) {
    // The first call only sets the starting time. If that is 5000, calls up to 5999 return early
    // and the one at 6000 or later looks at the files and restarts the interval from its own time.
    if (!mPolled) {
        mPolled = true;
        mLastCheck = now;
        return;
    }
    if (diffTime(mLastCheck, now) < CHECK_INTERVAL_MS)
        return;
    mLastCheck = now;
    reload(false);
}

int GuiWatcher::reload(bool all) {
    if (!mReadStack || !mStampOf || !mReloadDialog)
        return 0;
    GuiDialogStack stack = mReadStack();
    std::vector<GuiLoadLog::Change> changes;
    if (all) {
        // These entries name no files, so the message below gives no reason.
        for (const std::string& path : stack.paths())
            changes.push_back({path, {}});
    } else {
        changes = mLog.changedScripts(stack.paths(), mStampOf);
    }
    if (changes.empty())
        return 0;

    std::vector<std::string> scripts;
    for (const GuiLoadLog::Change& change : changes)
        scripts.push_back(change.script);
    std::vector<GuiReloadedDialog> reloaded = reloadDialogs(mReloadDialog, stack, scripts);

    // One line per script, with its dialogs joined, as in "Reloaded a (b changed): dialog 3
    // (shown), 5 (hidden)".
    for (const GuiLoadLog::Change& change : changes) {
        std::string why;
        for (const std::string& file : change.files)
            why += (why.empty() ? " (" : ", ") + file;
        if (!why.empty())
            why += " changed)";
        std::string ids;
        for (const GuiReloadedDialog& dialog : reloaded)
            if (dialog.path == change.script)
                ids += (ids.empty() ? "" : ", ") + std::to_string(dialog.id) + (dialog.shown ? " (shown)" : " (hidden)");
        mConsole->print("Reloaded %s%s: dialog %s\n", change.script.c_str(), why.c_str(), ids.c_str());
    }
    return (int)reloaded.size();
}
