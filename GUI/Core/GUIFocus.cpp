// Screens and focus: which screen is current, which generic has the focus, the library's
// one-shot fading switch between screens, and the exit request's screen handling.
#include "GUI/Core/GUI.h"

#include "GUI/Elements/GUIGeneric.h"
#include "GUI/Elements/GUIScreen.h"
#include "Platform/Strings.h"
#include "Platform/Time.h"

namespace {

// One flag for the whole library, on when it is loaded: only the first switch between screens
// of different materials in the process fades; every later one is immediate.
bool gFadeSwitchOn = true;

}  // namespace

void GUI::resetFadeSwitch() { gFadeSwitchOn = true; }

bool GUI::isFadeSwitchOn() { return gFadeSwitchOn; }

GUIScreen* GUI::getCurrentScreen() const { return getScreen(currentScreen); }

GUIElement* GUI::getElement(const char* name) const {
    if (!name) return nullptr;
    for (int i = 0; i < screenCount; ++i) {
        if (GUIGeneric* generic = screens[i]->findGeneric(name)) return generic;
    }
    return nullptr;
}

void GUI::setFocus(const char* genericName) {
    if (!initialized || !genericName) return;
    GUIScreen* current = getCurrentScreen();
    GUIGeneric* focus = current ? current->getFocusGeneric() : nullptr;
    if (focus && focus->getName() && StringsIdentical(focus->getName(), genericName)) return;

    int target = -1;
    GUIGeneric* generic = nullptr;
    for (int i = 0; i < screenCount && !generic; ++i) {
        generic = screens[i]->findGeneric(genericName);
        if (generic) target = i;
    }
    if (!generic) return;

    if (focus) focus->lostFocus();
    // The hook may have moved to another screen or closed the GUI; the switch below starts from
    // wherever it left things.
    current = getCurrentScreen();
    if (target != currentScreen) {
        if (current) current->leave();
        if (!fading) {
            GUIScreen* next = screens[target];
            if (!current || current->getMaterialKey() == next->getMaterialKey() || !gFadeSwitchOn) {
                currentScreen = target;
            } else {
                gFadeSwitchOn = false;
                fading = true;
                fadeStartTime = getTime();
                fadeOutTime = current->getFadeOutTime();
                targetScreen = target;
            }
        }
    }
    // While a fade is under way the generic is not on the current screen: nothing happens.
    if (GUIScreen* screen = getCurrentScreen()) screen->setFocusGeneric(generic);
}

void GUI::updateFadeValue() {
    if (!fading) return;
    const uint32_t elapsed = diffTime(fadeStartTime, getTime());
    if (static_cast<float>(elapsed) <= fadeOutTime) return;
    fading = false;
    currentScreen = targetScreen;
    // The new screen's own focus generic, not the one named when the switch started.
    if (GUIScreen* screen = getCurrentScreen()) {
        if (GUIGeneric* focus = screen->getFocusGeneric()) focus->gotFocus();
    }
}

void GUI::focusFirstScreen() {
    if (GUIScreen* screen = getCurrentScreen()) {
        if (GUIGeneric* focus = screen->getFocusGeneric()) focus->gotFocus();
    }
}

void GUI::leaveCurrentScreen() {
    if (GUIScreen* screen = getCurrentScreen()) screen->leave();
}
