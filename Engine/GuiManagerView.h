#pragma once
// The engine's view of the GUI library's dialog manager, for the developer tools
// (listGuis, hot reload, gui_debug). The manager interface has no way to list dialogs or to
// reload one in place, so the view uses the GUI library's own classes, which the engine links.
#include "Engine/GuiReload.h"

class GUIManager;
class GUIManagerAPI;

// The manager behind `api` when it is the GUI library's own; null otherwise.
GUIManager* guiManagerOf(GUIManagerAPI* api);

// Every loaded dialog with its path and flags, and the shown stack.
GuiDialogStack readGuiDialogStack(GUIManagerAPI* api);

// Loads the dialog's script again in place (the GUI library's manager only); false when it
// cannot.
bool reloadGuiDialog(GUIManagerAPI* api, int id);
