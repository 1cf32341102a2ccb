/*
 * Bridges from the manager interface to the GUI library's own class and copies what the tools need
 * into plain structs, a snapshot that later changes to the dialogs do not touch. With a null or
 * foreign manager the snapshot is empty and a reload returns false.
 */
#include "Engine/GuiManagerView.h"

#include "GUI/Core/GUI.h"
#include "GUI/Manager/GUIDialog.h"
#include "GUI/Manager/GUIManager.h"

GUIManager* guiManagerOf(GUIManagerAPI* api) {
    GUIManager* manager = GUIManager::getInstance();
    // Cast before comparing, as the interface part may lie at another address within the object.
    return manager != nullptr && static_cast<GUIManagerAPI*>(manager) == api ? manager : nullptr;
}

GuiDialogStack readGuiDialogStack(GUIManagerAPI* api) {
    GuiDialogStack stack;
    GUIManager* manager = guiManagerOf(api);
    if (manager == nullptr)
        return stack;
    manager->visitDialogs([&](const GUIDialog* dialog) {
        GuiDialogInfo info;
        info.id = dialog->getId();
        info.path = dialog->getPath() != nullptr ? dialog->getPath() : "";
        info.flags = dialog->getGUI() != nullptr ? dialog->getGUI()->getFlags() : 0;
        stack.dialogs.push_back(info);
        return true;
    });
    manager->visitShown([&](const GUIDialog* dialog) {
        stack.shown.push_back(dialog->getId());
        return true;
    });
    return stack;
}

bool reloadGuiDialog(GUIManagerAPI* api, int id) {
    GUIManager* manager = guiManagerOf(api);
    return manager != nullptr && manager->reloadDialog(id);
}
