/*
 * Keeps one GUI's actions in a growing array and finds them by linear search. findAction looks a
 * name up as given and then through a String variable of that name, so initialize must have set
 * the GUI before a redirect can work. The destructor ends the actions through their own Destroy.
 */
#include "GUI/Actions/GUIActionTable.h"

#include "GUI/Actions/GUIAction.h"
#include "GUI/Core/GUI.h"
#include "GUI/Variables/GUIVariableManager.h"
#include "GUI/Variables/GUIVariableString.h"
#include "Platform/Memory.h"

namespace {
constexpr int kGrowBy = 10;
}

GUIActionTable::GUIActionTable() : initialized(false), capacity(0), count(0), actions(nullptr), gui(nullptr) {}

GUIActionTable::~GUIActionTable() {
    for (int i = 0; i < count; ++i) actions[i]->Destroy();
    freex(actions);
    actions = nullptr;
    count = capacity = 0;
    initialized = false;
}

void GUIActionTable::initialize(GUI* owner) {
    gui = owner;
    initialized = true;
}

void GUIActionTable::addAction(GUIAction* action) {
    if (!action) return;
    if (count == capacity) {
        capacity += kGrowBy;
        actions = static_cast<GUIAction**>(reallocx(actions, sizeof(GUIAction*) * capacity));
    }
    actions[count++] = action;
}

GUIAction* GUIActionTable::findByName(const char* name) const {
    for (int i = 0; i < count; ++i) {
        if (actions[i]->isSameActionName(name)) return actions[i];
    }
    return nullptr;
}

GUIAction* GUIActionTable::findAction(const char* name) const {
    if (!name) return nullptr;
    GUIAction* direct = findByName(name);
    if (gui) {
        GUIVariable* variable = gui->getVariableManager()->getVariable(name);
        if (variable && variable->isOfType(GUIVariableString::mGUI_VARIABLE_TYPE)) {
            // One step only: the variable's text is not taken as a variable name in turn. With
            // PLAY holding "STOP", the action STOP is returned if it exists, else PLAY.
            GUIAction* redirected = findByName(static_cast<GUIVariableString*>(variable)->getCurrentValue());
            if (redirected) return redirected;
        }
    }
    return direct;
}
