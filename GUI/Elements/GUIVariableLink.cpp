/*
 * Finds a link's variable by name in the GUI's variable manager and sorts its type into a kind.
 * resolve and getKind come here only while the link holds no variable.
 */
#include "GUI/Elements/GUIVariableLink.h"

#include "GUI/Core/GUI.h"
#include "GUI/Variables/GUIVariable.h"
#include "GUI/Variables/GUIVariableManager.h"

void GUIVariableLink::lookUp(GUI* gui) {
    // Cleared first, so every early return leaves null and UNKNOWN.
    variable = nullptr;
    kind = UNKNOWN;
    if (!gui || !name) return;
    GUIVariableManager* manager = gui->getVariableManager();
    if (!manager) return;
    variable = manager->getVariable(name);
    if (!variable) return;
    // Most specific type first: a Float is also "Numeric" and "Variable".
    if (variable->isOfType("Float"))
        kind = FLOAT;
    else if (variable->isOfType("Integer"))
        kind = INTEGER;
    else if (variable->isOfType("String"))
        kind = STRING;
    else if (variable->isOfType("MovieTexture"))
        kind = MOVIE;
    else
        kind = OTHER;
}
