#include "GUI/Manager/GUIDialog.h"

#include "GUI/Core/GUI.h"
#include "GUI/Core/GUIFlags.h"
#include "GUI/Manager/GUIManager.h"
#include "GUI/Variables/GUIVariableManager.h"
#include "GUI/Variables/GUIVariableString.h"
#include "Platform/Memory.h"
#include "Platform/Strings.h"

GUIDialog::GUIDialog() : id(0), loaded(0), gui(nullptr), path(nullptr), manager(nullptr), lockCount(0) {}

GUIDialog::~GUIDialog() {
    if (loaded) unload();
}

bool GUIDialog::load(const char* scriptPath, int dialogId, GUIManager* owner) {
    manager = owner;
    id = dialogId;
    path = strdupx(scriptPath ? scriptPath : "");
    gui = newTagged<GUI>("GUI::New");
    gui->initialize(path, true);
    loaded = 1;
    return true;
}

void GUIDialog::unload() {
    freex(path);
    path = nullptr;
    deleteTagged(gui);
    gui = nullptr;
    id = 0;
    lockCount = 0;
    loaded = 0;
}

bool GUIDialog::isActive() { return manager && manager->isShown(this); }

void GUIDialog::setActive(bool active) {
    if (!manager || !gui) return;
    const bool wasActive = isActive();
    manager->removeShown(this);
    if (active) {
        manager->addShownToFront(this);
    } else {
        if (wasActive && !gui->shouldExitGUI()) {
            // Runs the screen's leave handling and ON_CLOSE once, and leaves the GUI ready to
            // be shown again.
            gui->setExitGUI(true);
            gui->setExitGUI(false);
        } else if (gui->shouldExitGUI()) {
            // Hiding is what a pending exit request asked for: clear it, or the dialog would
            // vanish again in the first frame after it is next shown.
            gui->setExitGUI(false);
        }
        gui->ReleaseTextures();
    }
    if (wasActive != active && gui->TestGUIFlags(GUI_FLAG_PAUSE, false)) {
        manager->adjustPauseCount(active ? 1 : -1);
    }
}

const char* GUIDialog::getVariable(const char* name) {
    if (!gui || !name) return nullptr;
    GUIVariable* variable = gui->getVariableManager()->getVariable(name);
    if (!variable || !variable->isOfType(GUIVariableString::mGUI_VARIABLE_TYPE)) return nullptr;
    return static_cast<GUIVariableString*>(variable)->getCurrentValue();
}

void GUIDialog::setVariableInt(const char* name, int value) {
    char text[100];
    safe_snprintf(text, sizeof(text), "%d", value);
    setVariable(name, text);
}

void GUIDialog::setVariable(const char* name, const char* value) {
    if (gui && name) gui->setGUIVariable(name, value ? value : "");
}

void GUIDialog::addAction(GUIAction* action) {
    if (gui && action) gui->addAction(action);
}

bool GUIDialog::update() {
    if (gui->shouldExitGUI()) {
        // ON_CLOSE ran when the exit was requested; it is not run again here.
        const bool wasActive = isActive();
        manager->removeShown(this);
        gui->ReleaseTextures();
        if (wasActive && gui->TestGUIFlags(GUI_FLAG_PAUSE, false)) manager->adjustPauseCount(-1);
        gui->setExitGUI(false);
        return true;
    }
    return !gui->TestGUIFlags(GUI_FLAG_BLOCK_FRAME, false);
}

void GUIDialog::render() {
    gui->beginGUIDraw();
    gui->renderFrame();
    gui->endGUIDraw();
}
