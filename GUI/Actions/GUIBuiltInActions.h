#pragma once
// The library's own actions, which every GUI has before its definition is read, in a fixed
// table order: GUI_ACTION_PLAY_SOUND, GUI_ACTION_SET_FOCUS, GUI_ACTION_EXIT,
// GUI_ACTION_REFRESH, GUI_ACTION_SET_VARIABLE, GUI_ACTION_SET_VARIABLE_VARIABLE,
// GUI_ACTION_ADD_VARIABLE, GUI_ACTION_VCR_VARIABLE, GUI_ACTION_PRINTF,
// GUI_ACTION_COPY_ATTRIBUTE, GUI_ACTION_SET_FRONT_END, GUI_ACTION_SET_VOLUME,
// GUI_ACTION_SCROLL_TEXT_WINDOW, GUI_ACTION_MOVIE_VARIABLE, GUI_ACTION_EXECUTE,
// GUI_ACTION_SLIDER_HELPER.
//
// Each action class registers its creation function under its script name once, when the
// library is loaded, for example:
//
//     static const bool registered = GUIBuiltInActions::registerFactory(
//         "GUI_ACTION_EXIT", [] () -> GUIAction* { return new GUIActionExit(); });
//
// and every GUI then gets one new object of each registered action, in the order above.
class GUIAction;
class GUIActionTable;

class GUIBuiltInActions {
public:
    using Factory = GUIAction* (*)();
    static constexpr int mCOUNT = 16;

    // False for a name that is not one of the library's actions.
    static bool registerFactory(const char* name, Factory create);
    // The script name at `index` of the table order (null past the end).
    static const char* getName(int index);
    // Creates, initializes (with no parser) and adds every registered action in table order.
    static void introduceBuiltInGUIActions(GUIActionTable* table);
};
