// Input and frames: what a GUI does with the events and frames the dialog manager hands it,
// and what it answers (pass the event on, or stop it here).
#include "GUI/Core/GUI.h"

#include "GUI/Core/GUIFlags.h"
#include "GUI/Drawing/GUICursor.h"
#include "GUI/Elements/GUIGeneric.h"
#include "GUI/Elements/GUIScreen.h"
#include "GUI/Resources/GUIResourceManager.h"
#include "GUI/Variables/GUIVariable.h"
#include "GUI/Variables/GUIVariableManager.h"
#include "Platform/Strings.h"

EGUIProcessResult GUI::processInput(int code) {
    if (!initialized || code == -1) return GUI_PROCESS_PASS;
    GUIScreen* screen = getCurrentScreen();
    if (code >= 1 && code <= 8) {
        // Mouse buttons and the wheel go to the screen, which knows what is hot and captured.
        if (screen) screen->processMouseButton(code);
        return TestGUIFlags(GUI_FLAG_BLOCK_FRAME, false) ? GUI_PROCESS_BLOCK : GUI_PROCESS_PASS;
    }
    if (GUIVariable* keyNumber = variableManager->getVariable("IN_KEY_NUMBER")) {
        char text[34];
        keyNumber->setVariableValue(itoax(code, text, 10));
    }
    if (screen) {
        if (GUIGeneric* focus = screen->getFocusGeneric()) focus->processKey(code);
    }
    return TestGUIFlags(GUI_FLAG_BLOCK_INPUT | GUI_FLAG_BLOCK_FRAME, false) ? GUI_PROCESS_BLOCK : GUI_PROCESS_PASS;
}

EGUIProcessResult GUI::ProcessMouseMove(unsigned x, unsigned y) {
    mouseX = x;
    mouseY = y;
    if (!TestGUIFlags(GUI_FLAG_USE_CURSOR, false)) return GUI_PROCESS_PASS;
    if (initialized) {
        if (GUIScreen* screen = getCurrentScreen()) screen->processMouseMove(x, y);
    }
    return TestGUIFlags(GUI_FLAG_BLOCK_FRAME, false) ? GUI_PROCESS_BLOCK : GUI_PROCESS_PASS;
}

void GUI::GetMousePos(unsigned& x, unsigned& y) const {
    x = mouseX;
    y = mouseY;
}

void GUI::GetMousePos(float& x, float& y) const {
    x = static_cast<float>(mouseX);
    y = static_cast<float>(mouseY);
}

void GUI::updateCurrentGeneric() {
    GUIVariable* variable = variableManager->getVariable("CURRENT_GENERIC_FOCUS");
    if (!variable) return;
    GUIScreen* screen = getCurrentScreen();
    GUIGeneric* focus = screen ? screen->getFocusGeneric() : nullptr;
    if (focus && focus->getName()) variable->setVariableValue(focus->getName());
}

void GUI::renderFrame() {
    if (initialized) {
        updateFadeValue();
        updateCurrentGeneric();
        if (GUIScreen* screen = getCurrentScreen()) screen->render(false);
    }
    // Changes made from here on are what the next frame's renders see as Modified().
    if (variableManager) variableManager->ClearModified();
}

bool GUI::DrawCursor(unsigned x, unsigned y) {
    // Without USE_CURSOR this GUI hides the cursors of the GUIs below it.
    if (!TestGUIFlags(GUI_FLAG_USE_CURSOR, false)) return true;
    if (!cursor) return false;
    if (cursor->draw(x, y)) return true;
    return TestGUIFlags(GUI_FLAG_BLOCK_FRAME, false);
}

void GUI::ReleaseTextures() {
    if (resourceManager) resourceManager->ReleaseTextures();
}
