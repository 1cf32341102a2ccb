// Registers the creation function of each of the library's own actions when the library is
// loaded; every GUI then gets one object of each, in the table order of GUIBuiltInActions.
#include "GUI/Actions/BuiltIn/GUIActionAddVariable.h"
#include "GUI/Actions/BuiltIn/GUIActionCopyAttribute.h"
#include "GUI/Actions/BuiltIn/GUIActionExecute.h"
#include "GUI/Actions/BuiltIn/GUIActionExit.h"
#include "GUI/Actions/BuiltIn/GUIActionMovieVariable.h"
#include "GUI/Actions/BuiltIn/GUIActionPlaySound.h"
#include "GUI/Actions/BuiltIn/GUIActionPrintf.h"
#include "GUI/Actions/BuiltIn/GUIActionRefresh.h"
#include "GUI/Actions/BuiltIn/GUIActionScrollTextWindow.h"
#include "GUI/Actions/BuiltIn/GUIActionSetFocus.h"
#include "GUI/Actions/BuiltIn/GUIActionSetFrontEnd.h"
#include "GUI/Actions/BuiltIn/GUIActionSetVariable.h"
#include "GUI/Actions/BuiltIn/GUIActionSetVariableVariable.h"
#include "GUI/Actions/BuiltIn/GUIActionSetVolume.h"
#include "GUI/Actions/BuiltIn/GUIActionSliderHelper.h"
#include "GUI/Actions/BuiltIn/GUIActionVCRVariable.h"
#include "GUI/Actions/GUIBuiltInActions.h"

namespace {

// Each action class gets its own plain function of the same signature, which a table can hold as a
// pointer. T must be constructible without arguments, so GUIActionTextEntryHelper, which needs a
// shared entry, cannot be made this way. The caller receives the new object and has to release it.
template <class T>
GUIAction* create() {
    return new T();
}

// Ties a script name to the function that makes its action.
struct Registration {
    const char* name;
    GUIBuiltInActions::Factory create;
};

// The actions set the same names again in initialize(), as GUIActionRefresh does with
// GUI_ACTION_REFRESH, so a rename has to be made in both places.
const Registration kRegistrations[] = {
    {"GUI_ACTION_PLAY_SOUND", &create<GUIActionPlaySound>},
    {"GUI_ACTION_SET_FOCUS", &create<GUIActionSetFocus>},
    {"GUI_ACTION_EXIT", &create<GUIActionExit>},
    {"GUI_ACTION_REFRESH", &create<GUIActionRefresh>},
    {"GUI_ACTION_SET_VARIABLE", &create<GUIActionSetVariable>},
    {"GUI_ACTION_SET_VARIABLE_VARIABLE", &create<GUIActionSetVariableVariable>},
    {"GUI_ACTION_ADD_VARIABLE", &create<GUIActionAddVariable>},
    {"GUI_ACTION_VCR_VARIABLE", &create<GUIActionVCRVariable>},
    {"GUI_ACTION_PRINTF", &create<GUIActionPrintf>},
    {"GUI_ACTION_COPY_ATTRIBUTE", &create<GUIActionCopyAttribute>},
    {"GUI_ACTION_SET_FRONT_END", &create<GUIActionSetFrontEnd>},
    {"GUI_ACTION_SET_VOLUME", &create<GUIActionSetVolume>},
    {"GUI_ACTION_SCROLL_TEXT_WINDOW", &create<GUIActionScrollTextWindow>},
    {"GUI_ACTION_MOVIE_VARIABLE", &create<GUIActionMovieVariable>},
    {"GUI_ACTION_EXECUTE", &create<GUIActionExecute>},
    {"GUI_ACTION_SLIDER_HELPER", &create<GUIActionSliderHelper>},
};

bool registerAll() {
    bool all = true;
    for (const Registration& registration : kRegistrations) {
        // The call stands to the left of && so that it still runs after an earlier registration
        // has failed; swapped, the first failure would skip the rest.
        all = GUIBuiltInActions::registerFactory(registration.name, registration.create) && all;
    }
    return all;
}

// Initialising this constant is what runs registerAll(). Removing it because nothing reads it
// would leave the factories unregistered.
const bool registered = registerAll();

}  // namespace
