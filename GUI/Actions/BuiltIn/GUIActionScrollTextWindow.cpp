/*
 * Finds the generic named by the first argument and passes the other two, read as whole numbers,
 * to its text window. An unknown generic, or one without a text window, leaves the call without
 * effect.
 */
#include "GUI/Actions/BuiltIn/GUIActionScrollTextWindow.h"

#include "GUI/Actions/BuiltIn/GUIActionArguments.h"
#include "GUI/Core/GUI.h"
#include "GUI/Elements/GUIElement.h"
#include "GUI/Elements/GUIElementTextWindow.h"
#include "Platform/Strings.h"

void GUIActionScrollTextWindow::initialize(GUIParser*) {
    name = "GUI_ACTION_SCROLL_TEXT_WINDOW";
    initialized = true;
}

void GUIActionScrollTextWindow::run(GUI* gui) {
    if (!gui) return;
    const GUIActionArguments arguments(gui, "$param0 $param1 $param2");
    GUIElement* element = gui->getElement(arguments.get(0));
    if (!element || !element->getTextWindow()) return;
    element->getTextWindow()->scroll(atoix(arguments.get(1)), atoix(arguments.get(2)));
}
