#pragma once
// The content of the GUI frame benchmarks: a FakeEngine with a renderer that records nothing
// (draws are only counted), a bitmap font, and two GUI definitions loaded through the library's
// own reader:
//
//  - the menu screen: 40 generics, each with a material, a nine-piece frame and a caption; 10
//    of the captions take PARAMS from Float variables ("Value0" to "Value9");
//  - the log screen: one text window of 20 rows fed by a data source action.
//
// Everything is set up once; a benchmark then calls `renderMenuFrame` or `renderLogFrame`.
#include <memory>
#include <string>

#include "support/FakeEngine.h"
#include "support/RecordingRenderer.h"

class GUI;
class GUIVariableFloat;

class BenchScene {
public:
    static constexpr int kGenerics = 40;
    static constexpr int kParamCaptions = 10;
    static constexpr int kLogRows = 20;

    BenchScene();
    ~BenchScene();

    // The engine behind the scene; its manager() drives the same content through the dialog
    // manager.
    FakeEngine& getEngine() { return engine; }
    RecordingRenderer& getRenderer() { return renderer; }
    GUI* menu() const { return menuGUI; }
    GUI* log() const { return logGUI; }

    // One frame of the menu as the dialog layer renders it.
    void renderMenuFrame();
    // Gives the 10 PARAMS variables new values (they change every frame).
    void changeCaptions(int frame);
    void renderLogFrame();

    int drawCalls() const { return renderer.drawCount(); }
    // The glyph rows the log drew in its last frame.
    int logRowsShown() const;

    static std::string menuScript();
    static std::string logScript();

private:
    RecordingRenderer renderer;
    FakeEngine engine;
    GUI* menuGUI = nullptr;
    GUI* logGUI = nullptr;
    GUIVariableFloat* values[kParamCaptions] = {};
};
