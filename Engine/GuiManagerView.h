#pragma once
// The engine's read-only view of the GUI library's dialog manager, for the developer tools
// (listGuis, hot reload, gui_debug). The manager interface has no way to list dialogs, so the
// view reads the GUI library's own classes, which the engine links; it changes nothing.
#include "Engine/GuiReload.h"

class GUIManager;
class GUIManagerAPI;

// The manager behind `api` when it is the GUI library's own; null otherwise.
GUIManager* guiManagerOf(GUIManagerAPI* api);

// Every loaded dialog with its path and flags, and the shown stack.
GuiDialogStack readGuiDialogStack(GUIManagerAPI* api);
