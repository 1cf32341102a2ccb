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

#include "Interfaces/RenderSettings.h"
#include "support/FakeEngine.h"
#include "support/RecordingRenderer.h"

class GUIManagerAPI;
class GUI;

class BenchDisplay final : public RenderSettings {
public:
    unsigned getWidth() override { return 1280; }
    void setWidth(unsigned) override {}
    unsigned getHeight() override { return 960; }
    void setHeight(unsigned) override {}
    unsigned getRefreshRate() override { return 0; }
    void setRefreshRate(unsigned) override {}
    unsigned char getVsync() override { return 0; }
    void setVsync(unsigned char) override {}
    unsigned getDepth() override { return 32; }
    void setDepth(unsigned) override {}
    unsigned getZBits() override { return 0; }
    void setZBits(unsigned) override {}
    unsigned getStencilBits() override { return 0; }
    void setStencilBits(unsigned) override {}
    unsigned char getFullscreen() override { return 0; }
    void setFullscreen(unsigned char) override {}
    unsigned getMultisampleCount() override { return 0; }
    void setMultisampleCount(unsigned) override {}
    void release() override {}
};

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
    BenchDisplay display;
    FakeEngine engine;
    GUIManagerAPI* guiManager = nullptr;
    int ids[3] = {};
};
