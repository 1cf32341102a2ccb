#pragma once
// Reloading menu scripts in place through the dialog manager's own operations, and the text
// of the dialog list. The manager gives no operation that loads a dialog again under the same
// id (ids are never reused), so a reload destroys each dialog of a changed script, opens the
// script again and shows it where it stood: the new dialog has a new id, is shown when the old
// one was, keeps its place on the stack, and its variables start from the script's values.
#include <cstdint>
#include <string>
#include <vector>

class GUIManagerAPI;

struct GuiDialogInfo {
    int id = 0;
    std::string path;
    uint32_t flags = 0;  // the GUI's GUI_FLAGS bits
};

// What the manager holds, as read before a reload or a listing.
struct GuiDialogStack {
    std::vector<GuiDialogInfo> dialogs;  // every loaded dialog, most recently opened first
    std::vector<int> shown;              // ids of the shown dialogs, front (topmost) first

    // 0 for the front, 1 for the one behind it, ...; -1 when not shown.
    int stackPosition(int id) const;
    // The paths of the loaded dialogs, each once.
    std::vector<std::string> paths() const;
};

struct GuiReloadedDialog {
    int oldId;
    int newId;
    std::string path;
    bool shown;
};

// Reloads every dialog whose path is in `scripts`. Copies of one script that the manager
// would not keep apart (a UNIQUE script, or two hidden copies) come back as one dialog.
std::vector<GuiReloadedDialog> reloadDialogs(GUIManagerAPI& manager, const GuiDialogStack& stack,
                                             const std::vector<std::string>& scripts);

// "USE_CURSOR BLOCK_INPUT UNIQUE", or "-" for none.
std::string describeGuiFlags(uint32_t flags);

// The lines of the listGuis command: a heading, one line per dialog (id, place on the stack,
// flags, path) in the order they were opened, and a count.
std::vector<std::string> listDialogs(const GuiDialogStack& stack);
