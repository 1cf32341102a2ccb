// The definition reader's object blocks: GUI_CURSOR and GUI_SCREEN create the objects that read
// their own blocks; the GUI owns them until it is destroyed.
#include "GUI/Core/GUI.h"

#include "GUI/Drawing/GUICursor.h"
#include "GUI/Elements/GUIScreen.h"
#include "GUI/Resources/GUIResourceManager.h"
#include "Platform/Memory.h"
#include "Platform/Strings.h"

void GUI::readElementBlock(const char* token) {
    if (!token) return;
    if (StringsIdentical(token, "GUI_CURSOR")) {
        // A later GUI_CURSOR replaces the earlier one.
        GUICursor* read = newTagged<GUICursor>("GUI::New");
        read->parse(parser, resourceManager, variableManager);
        deleteTagged(cursor);
        cursor = read;
    }
    if (StringsIdentical(token, "GUI_SCREEN")) {
        GUIScreen* screen = newTagged<GUIScreen>("GUI::New", this);
        screen->parse();
        addGUIScreen(screen);
    }
}

void GUI::createResourceManager() {
    resourceManager = newTagged<GUIResourceManager>("GUI::New");
    resourceManager->initialize();
}

void GUI::destroyScreens() {
    for (int i = 0; i < screenCount; ++i) deleteTagged(screens[i]);
    screenCount = 0;
}

void GUI::destroyResourceManager() {
    deleteTagged(resourceManager);
    resourceManager = nullptr;
}

void GUI::destroyCursor() {
    deleteTagged(cursor);
    cursor = nullptr;
}
