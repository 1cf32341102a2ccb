/*
 * Holds a fixed table that pairs each library action's script name with a creation function.
 * registerFactory fills in the functions; introduceBuiltInGUIActions then makes a fresh set of
 * objects for one GUI's table. The order of the entries, not that of registration, decides the
 * order in which a GUI gets them.
 */
#include "GUI/Actions/GUIBuiltInActions.h"

#include "GUI/Actions/GUIAction.h"
#include "GUI/Actions/GUIActionTable.h"
#include "Platform/Strings.h"

namespace {

struct Entry {
    const char* name;
    GUIBuiltInActions::Factory create;
};

// Constant-initialized, so that registrations made while the library loads always find it.
Entry entries[GUIBuiltInActions::mCOUNT] = {
    {"GUI_ACTION_PLAY_SOUND", nullptr},
    {"GUI_ACTION_SET_FOCUS", nullptr},
    {"GUI_ACTION_EXIT", nullptr},
    {"GUI_ACTION_REFRESH", nullptr},
    {"GUI_ACTION_SET_VARIABLE", nullptr},
    {"GUI_ACTION_SET_VARIABLE_VARIABLE", nullptr},
    {"GUI_ACTION_ADD_VARIABLE", nullptr},
    {"GUI_ACTION_VCR_VARIABLE", nullptr},
    {"GUI_ACTION_PRINTF", nullptr},
    {"GUI_ACTION_COPY_ATTRIBUTE", nullptr},
    {"GUI_ACTION_SET_FRONT_END", nullptr},
    {"GUI_ACTION_SET_VOLUME", nullptr},
    {"GUI_ACTION_SCROLL_TEXT_WINDOW", nullptr},
    {"GUI_ACTION_MOVIE_VARIABLE", nullptr},
    {"GUI_ACTION_EXECUTE", nullptr},
    {"GUI_ACTION_SLIDER_HELPER", nullptr},
};

}  // namespace

bool GUIBuiltInActions::registerFactory(const char* name, Factory create) {
    if (!name) return false;
    for (Entry& entry : entries) {
        if (StringsIdentical(entry.name, name)) {
            // A second registration under the same name replaces the first; GUIs already filled
            // keep the objects they have.
            entry.create = create;
            return true;
        }
    }
    return false;
}

const char* GUIBuiltInActions::getName(int index) {
    return index >= 0 && index < mCOUNT ? entries[index].name : nullptr;
}

void GUIBuiltInActions::introduceBuiltInGUIActions(GUIActionTable* table) {
    if (!table) return;
    for (const Entry& entry : entries) {
        // A name without a registered function is skipped, so a GUI may get fewer than mCOUNT
        // library actions.
        if (!entry.create) continue;
        GUIAction* action = entry.create();
        if (!action) continue;
        action->initialize(nullptr);
        table->addAction(action);
    }
}
