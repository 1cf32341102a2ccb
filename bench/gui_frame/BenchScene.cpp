/*
 * Generates two GUI definitions and a font table as text, hands them to the fake engine as files,
 * and loads one GUI from each definition. The generated text, the texture registrations and the
 * log action are tied together by plain names, so a rename in one place must be matched in the
 * others. After construction, rendering a frame just forwards to the GUI concerned, and caption
 * changes go straight to variables looked up once.
 */
#include "BenchScene.h"

#include <cstdlib>

#include "GUI/Actions/GUIAction.h"
#include "GUI/Core/GUI.h"
#include "GUI/Elements/GUIElementTextWindow.h"
#include "GUI/Elements/GUIGeneric.h"
#include "GUI/Elements/GUIScreen.h"
#include "GUI/Variables/GUIVariableFloat.h"
#include "GUI/Variables/GUIVariableManager.h"
#include "GUI/Variables/GUIVariableString.h"

namespace {

// Answers request n with a line of log text while n is below the row count. It reads and writes
// the three data-source variables as a script's source would, through the variable table.
class LogSource : public GUIAction {
public:
    void initialize(GUIParser*) override {
        // Must equal the name after GUI_COMMAND in logScript.
        name = "LOG_SOURCE";
        initialized = true;
    }
    void run(GUI* gui) override {
        // The three pointers are looked up together on the first run and kept, so an instance
        // stays bound to the variables of the first GUI that runs it.
        if (!input) {
            GUIVariableManager* variables = gui->getVariableManager();
            input = static_cast<GUIVariableString*>(variables->getVariable(GUIElementTextWindow::mINPUT_VARIABLE));
            valid = static_cast<GUIVariableString*>(variables->getVariable(GUIElementTextWindow::mVALID_VARIABLE));
            output = static_cast<GUIVariableString*>(variables->getVariable(GUIElementTextWindow::mOUTPUT_VARIABLE));
        }
        const int n = atoi(input->getCurrentValue());
        // With 20 rows, request 19 gets "true" and kLines[3]; request 20 gets "false" and empty
        // text, which marks the end of the data.
        const bool answer = n < BenchScene::kLogRows;
        valid->setVariableValue(answer ? "true" : "false");
        output->setVariableValue(answer ? kLines[n % 4] : "");
    }

private:
    static constexpr const char* kLines[4] = {
        "Player joined the game", "Checkpoint reached", "Saved settings", "Connection is fine"};
    GUIVariableString* input = nullptr;
    GUIVariableString* valid = nullptr;
    GUIVariableString* output = nullptr;
};

// Codes 32 to 126 get width 7 and a fourth number that steps by 8 and wraps after 32 codes: code
// 65 gives (33 % 32) * 8 = 8. The largest is 248, so an 8-wide cell still fits the 256-wide font
// texture.
std::string fontMetrics() {
    std::string text = "cellsize 8 12\n";
    for (int code = 0; code < 256; ++code) {
        const bool present = code >= 32 && code <= 126;
        text += std::to_string(code) + (present ? " 7 0 " : " 0 0 ") +
                std::to_string(present ? ((code - 32) % 32) * 8 : 0) + " 0\n";
    }
    return text;
}

}  // namespace

std::string BenchScene::menuScript() {
    std::string text =
        "GUI_FLAGS USE_CURSOR END\r\n"
        "GUI_VARIABLE_FLOAT NAME CURRENT_ELEMENT_STATE MIN_VALUE 0 MAX_VALUE 10 END\r\n";
    for (int i = 0; i < kParamCaptions; ++i)
        text += "GUI_VARIABLE_FLOAT NAME Value" + std::to_string(i) +
                " MIN_VALUE 0 MAX_VALUE 100000 INITIAL_VALUE " + std::to_string(10 * i) + " END\r\n";
    text += "GUI_SCREEN NAME Menu\r\n";
    for (int i = 0; i < kGenerics; ++i) {
        // Four columns by ten rows. Item 13 is column 1, row 3, at left 170, top 155; steps of 150
        // and 45 keep the 140 by 40 items from overlapping.
        const int column = i % 4, row = i / 4;
        const int left = 20 + column * 150, top = 20 + row * 45;
        text += "  GUI_GENERIC NAME Item" + std::to_string(i) + " Z_PLANE " + std::to_string(1 + i % 3) +
                " SCREEN_RECT_LTWH " + std::to_string(left) + " " + std::to_string(top) + " 140 40\r\n"
                "    MATERIAL_INFO MATERIAL mat_button TEXTURE button.png TEXTURE_RECT 0 0 128 32 END\r\n"
                "    GUI_FRAME MATERIAL mat_frame TEXTURE frame.png BLOCKSIZE 8 8 SCREEN_RECT 0 0 140 40\r\n"
                "      TEXTURE_RECT 0 0 8 8 8 0 56 8 56 0 64 8 56 8 64 56 56 56 64 64 8 56 56 64\r\n"
                "                   0 56 8 64 0 8 8 56 8 8 56 56 END\r\n"
                "    END\r\n";
        // The first END closes the PARAMS list, the second the caption.
        if (i < kParamCaptions)
            text += "    GUI_CAPTION TEXT \"Value %.1f\" PARAMS Value" + std::to_string(i) + " END END\r\n";
        else
            text += "    GUI_CAPTION TEXT \"Menu item " + std::to_string(i) + "\" END\r\n";
        text += "    GUI_CAPTION_DRAWER FONT bench.font MATERIAL mat_text JUSTIFY CENTER WRAP 140 END\r\n"
                "  END\r\n";
    }
    text += "END\r\n";
    return text;
}

std::string BenchScene::logScript() {
    return "GUI_VARIABLE_STRING NAME TextWindowDataSourceCommandInput END\r\n"
           "GUI_VARIABLE_STRING NAME TextWindowDataSourceCommandIsOutputValid END\r\n"
           "GUI_VARIABLE_STRING NAME TextWindowDataSourceCommandOutputData END\r\n"
           "GUI_SCREEN NAME Log\r\n"
           "  GUI_GENERIC NAME Log Z_PLANE 1 SCREEN_RECT 20 20 620 260\r\n"
           "    GUI_TEXT_WINDOW FONT bench.font MATERIAL mat_text\r\n"
           "      MATERIAL_INFO MATERIAL mat_highlight END\r\n"
           "      DATA_SOURCE GUI_COMMAND LOG_SOURCE END END\r\n"
           "    END\r\n"
           "  END\r\n"
           "END\r\n";
}

// Textures and files are registered before the GUIs load, because the scripts refer to them by
// name.
BenchScene::BenchScene() {
    renderer.setRecording(false);
    renderer.install(engine.table());
    renderer.addTexture("bench.font.png", 256, 64);
    renderer.addTexture("button.png", 128, 64);
    renderer.addTexture("frame.png", 64, 64);
    engine.addFile("bench.font.dat", fontMetrics());
    engine.addFile("menu.gui", menuScript());
    engine.addFile("log.gui", logScript());
    engine.start();

    menuGUI = new GUI();
    menuGUI->initialize("menu.gui", true);
    // The cast relies on menuScript declaring each of these names as GUI_VARIABLE_FLOAT.
    for (int i = 0; i < kParamCaptions; ++i)
        values[i] = static_cast<GUIVariableFloat*>(
            menuGUI->getVariableManager()->getVariable(("Value" + std::to_string(i)).c_str()));

    logGUI = new GUI();
    logGUI->initialize("log.gui", true);
    logGUI->addAction(new LogSource());
}

BenchScene::~BenchScene() {
    // Both GUIs go while the engine is still running.
    delete menuGUI;
    delete logGUI;
    engine.stop();
}

void BenchScene::renderMenuFrame() { menuGUI->renderFrame(); }

void BenchScene::changeCaptions(int frame) {
    // Each value differs from the previous frame's, even at the wrap from 499.5 to 0, and half
    // steps show up in the "%.1f" captions. Frame 7 sets Value3 to 5.0.
    for (int i = 0; i < kParamCaptions; ++i) values[i]->setCurrentValue(static_cast<float>((frame + i) % 1000) * 0.5f);
}

void BenchScene::renderLogFrame() { logGUI->renderFrame(); }

// Derived from the window's height, not from counted draws: 260 - 20 = 240, divided by the 12 of
// the font's cellsize, gives 20. The cast drops a partial row.
int BenchScene::logRowsShown() const {
    float left, top, right, bottom;
    logGUI->getCurrentScreen()->findGeneric("Log")->getScreenRect(&left, &top, &right, &bottom);
    return static_cast<int>(bottom - top) / 12;
}
