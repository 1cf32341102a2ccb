#pragma once
// Reloading menu scripts in place, and the text of the dialog list. The GUI library's manager
// loads a dialog's script again into the same dialog: it keeps its id, its shown state and its
// place on the stack, and its variables start from the script's values.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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
    int id;
    std::string path;
    bool shown;
};

// Loads the dialog's script again in place; false when no dialog has the id.
typedef std::function<bool(int id)> GuiDialogReloader;

// Reloads every dialog whose path is in `scripts`, every copy of a script included, oldest first.
std::vector<GuiReloadedDialog> reloadDialogs(const GuiDialogReloader& reload, const GuiDialogStack& stack,
                                             const std::vector<std::string>& scripts);

// "USE_CURSOR BLOCK_INPUT UNIQUE", or "-" for none.
std::string describeGuiFlags(uint32_t flags);

// The lines of the listGuis command: a heading, one line per dialog (id, place on the stack,
// flags, path) in the order they were opened, and a count.
std::vector<std::string> listDialogs(const GuiDialogStack& stack);
