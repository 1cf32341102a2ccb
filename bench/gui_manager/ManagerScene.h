#pragma once
// The content of the dialog manager benchmarks: the library started through GUI_api and
// GUI_init over a FakeEngine, a renderer that only counts draws, a display of 1280 x 960, and
// the scripts:
//
//  - three dialogs of 12 generics each (material, frame, caption, dependency on the element
//    state, hooks and an input map); the back one maps ACCEPT to GUI_ACTION_SET_VARIABLE, the
//    two in front pass every key on;
//  - a 40-generic menu that uses every attribute kind of a generic, for timing openDialog.
#include <string>

#include "support/FakeDisplaySettings.h"
#include "support/FakeEngine.h"
#include "support/RecordingRenderer.h"

class GUIManagerAPI;
class GUI;

class ManagerScene {
public:
    static constexpr int kDialogGenerics = 12;
    static constexpr int kMenuGenerics = 40;
    static constexpr const char* kMenuPath = "bench/menu40.txt";

    ManagerScene();
    ~ManagerScene();

    GUIManagerAPI* manager() const { return guiManager; }
    // The three shown dialogs, back to front.
    int dialog(int index) const { return ids[index]; }
    GUI* gui(int index) const;

    // One steady-state frame: a key pressed and released, a mouse move, the frame itself.
    void frame(int number);
    // Enter through the three dialogs; the back one's action sets a variable.
    void routeAccept();

    int drawCalls() const { return renderer.drawCount(); }

    static std::string dialogScript(int index);
    static std::string menuScript();

private:
    RecordingRenderer renderer;
    FakeDisplaySettings display;
    FakeEngine engine;
    GUIManagerAPI* guiManager = nullptr;
    int ids[3] = {};
};
