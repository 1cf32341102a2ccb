/*
 * Works on a snapshot of the dialog stack, without touching the manager: reloading goes through
 * the callback it is given, and the rest is lookup and text. Both the reload and the listing walk
 * the dialogs in reverse, because the snapshot holds the newest first.
 */
#include "Engine/GuiReload.h"

#include <algorithm>
#include <cstdio>

#include "GUI/Core/GUIFlags.h"

int GuiDialogStack::stackPosition(int id) const {
    for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i] == id)
            return (int)i;
    return -1;
}

std::vector<std::string> GuiDialogStack::paths() const {
    std::vector<std::string> all;
    for (const GuiDialogInfo& dialog : dialogs)
        if (std::find(all.begin(), all.end(), dialog.path) == all.end())
            all.push_back(dialog.path);
    return all;
}

std::vector<GuiReloadedDialog> reloadDialogs(const GuiDialogReloader& reload, const GuiDialogStack& stack,
                                             const std::vector<std::string>& scripts) {
    std::vector<GuiReloadedDialog> reloaded;
    // The path is tested first, so the callback runs only for dialogs of the wanted scripts, and
    // one whose reload returns false is left out of the result. The shown state comes from the
    // snapshot, as it was before the reload.
    for (auto dialog = stack.dialogs.rbegin(); dialog != stack.dialogs.rend(); ++dialog)
        if (std::find(scripts.begin(), scripts.end(), dialog->path) != scripts.end() && reload(dialog->id))
            reloaded.push_back({dialog->id, dialog->path, stack.stackPosition(dialog->id) >= 0});
    return reloaded;
}

std::string describeGuiFlags(uint32_t flags) {
    struct Name {
        uint32_t bit;
        const char* word;
    };
    const Name names[] = {{GUI_FLAG_USE_CURSOR, "USE_CURSOR"}, {GUI_FLAG_USE_INPUT, "USE_INPUT"},
                          {GUI_FLAG_BLOCK_INPUT, "BLOCK_INPUT"}, {GUI_FLAG_BLOCK_FRAME, "BLOCK_FRAME"},
                          {GUI_FLAG_PAUSE, "PAUSE"}, {GUI_FLAG_UNIQUE, "UNIQUE"}, {GUI_FLAG_DYNAMIC, "DYNAMIC"}};
    std::string text;
    // Words come in table order, whatever the bit values. Bits without an entry add nothing, so
    // flags made up only of such bits also give "-".
    for (const Name& name : names)
        if ((flags & name.bit) != 0)
            text += (text.empty() ? "" : " ") + std::string(name.word);
    return text.empty() ? "-" : text;
}

std::vector<std::string> listDialogs(const GuiDialogStack& stack) {
    std::vector<std::string> lines;
    lines.push_back("  id  stack   flags                                    path");
    char line[768];
    // Oldest first, as the ids run.
    for (auto dialog = stack.dialogs.rbegin(); dialog != stack.dialogs.rend(); ++dialog) {
        // Positions count from 0 but are printed from 1: with shown = {7, 3}, dialog 3 has
        // position 1 and reads "shown 2", and a dialog not in the list gets -1 and reads "hidden".
        int position = stack.stackPosition(dialog->id);
        char place[24];
        if (position < 0)
            std::snprintf(place, sizeof(place), "hidden");
        else
            std::snprintf(place, sizeof(place), "shown %d", position + 1);
        // Cut to fit the line; paths of the data folder are far shorter.
        std::snprintf(line, sizeof(line), "%4d  %-7s %-40s %s", dialog->id, place,
                      describeGuiFlags(dialog->flags).c_str(), dialog->path.c_str());
        lines.push_back(line);
    }
    std::snprintf(line, sizeof(line), "%d dialogs, %d shown (shown 1 is the front)", (int)stack.dialogs.size(),
                  (int)stack.shown.size());
    lines.push_back(line);
    return lines;
}
