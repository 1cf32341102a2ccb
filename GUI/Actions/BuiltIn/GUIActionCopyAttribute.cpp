/*
 * Finds two elements of the running GUI by name and has the target take the named attribute from
 * the source.
 */
#include "GUI/Actions/BuiltIn/GUIActionCopyAttribute.h"

#include "GUI/Actions/BuiltIn/GUIActionArguments.h"
#include "GUI/Core/GUI.h"
#include "GUI/Elements/GUIElement.h"
#include "Platform/Strings.h"

void GUIActionCopyAttribute::initialize(GUIParser*) {
    name = "GUI_ACTION_COPY_ATTRIBUTE";
    initialized = true;
}

void GUIActionCopyAttribute::run(GUI* gui) {
    if (!gui) return;
    const GUIActionArguments arguments(gui, "$param0 $param1 $param2");
    GUIElement* target = gui->getElement(arguments.get(0));
    const GUIElement* source = gui->getElement(arguments.get(1));
    // If either lookup gives null, nothing is copied.
    if (target && source) target->copyAttribute(arguments.get(2), source);
}
