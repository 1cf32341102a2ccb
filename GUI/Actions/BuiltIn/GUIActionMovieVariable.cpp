/*
 * Controls a movie variable from a GUI script: the first argument names the variable and the
 * second is the command, matched to one call on the movie. An unknown command does nothing.
 */
#include "GUI/Actions/BuiltIn/GUIActionMovieVariable.h"

#include "GUI/Actions/BuiltIn/GUIActionArguments.h"
#include "GUI/Core/GUI.h"
#include "GUI/Resources/GUIVariableMovie.h"
#include "GUI/Variables/GUIVariableManager.h"
#include "Platform/Strings.h"

void GUIActionMovieVariable::initialize(GUIParser*) {
    name = "GUI_ACTION_MOVIE_VARIABLE";
    initialized = true;
}

void GUIActionMovieVariable::run(GUI* gui) {
    if (!gui) return;
    const GUIActionArguments arguments(gui, "$param0 $param1");
    GUIVariable* variable = gui->getVariableManager()->getVariable(arguments.get(0));
    // This test must stay ahead of the cast below, which checks nothing itself and would treat
    // another type of variable as a movie.
    if (!variable || !variable->isOfType(GUIVariableMovie::mGUI_VARIABLE_TYPE)) return;
    GUIVariableMovie* movie = static_cast<GUIVariableMovie*>(variable);
    const char* command = arguments.get(1);
    if (StringsIdentical(command, "UPDATE")) {
        movie->Update();
    } else if (StringsIdentical(command, "PLAY")) {
        movie->Play();
    } else if (StringsIdentical(command, "STOP")) {
        movie->Stop();
    } else if (StringsIdentical(command, "FREE")) {
        movie->Free();
    }
}
