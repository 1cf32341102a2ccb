#include "Engine/GuiReload.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "GUI/Core/GUIFlags.h"
#include "Interfaces/GUIManagerAPI.h"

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

std::vector<GuiReloadedDialog> reloadDialogs(GUIManagerAPI& manager, const GuiDialogStack& stack,
                                             const std::vector<std::string>& scripts) {
    auto isReloaded = [&](const GuiDialogInfo& dialog) {
        return std::find(scripts.begin(), scripts.end(), dialog.path) != scripts.end();
    };
    std::vector<GuiReloadedDialog> reloaded;
    for (const GuiDialogInfo& dialog : stack.dialogs)
        if (isReloaded(dialog)) {
            reloaded.push_back({dialog.id, 0, dialog.path, stack.stackPosition(dialog.id) >= 0});
            manager.destroyDialog(dialog.id);
        }
    if (reloaded.empty())
        return reloaded;

    // Shown copies first, backmost first, each shown at once: openDialog makes a new dialog
    // only while the loaded copy of the same script is shown. Hidden copies after them.
    std::map<int, int> newIds;
    for (size_t i = stack.shown.size(); i-- > 0;)
        for (GuiReloadedDialog& dialog : reloaded)
            if (dialog.oldId == stack.shown[i]) {
                dialog.newId = manager.openDialog(dialog.path.c_str());
                manager.showDialog(dialog.newId, true);
                newIds[dialog.oldId] = dialog.newId;
            }
    for (GuiReloadedDialog& dialog : reloaded)
        if (!dialog.shown)
            dialog.newId = manager.openDialog(dialog.path.c_str());

    // Back onto the stack in the old order: showing a shown dialog brings it to the front, so
    // every dialog from the backmost reloaded one to the front is shown again, back to front.
    int deepest = -1;
    for (const GuiReloadedDialog& dialog : reloaded)
        deepest = std::max(deepest, stack.stackPosition(dialog.oldId));
    for (int i = deepest; i >= 0; --i) {
        auto mapped = newIds.find(stack.shown[(size_t)i]);
        manager.showDialog(mapped != newIds.end() ? mapped->second : stack.shown[(size_t)i], true);
    }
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
