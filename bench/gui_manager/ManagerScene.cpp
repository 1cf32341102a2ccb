/*
 * Writes the benchmark's font metrics and GUI scripts as text, registers them as files with the
 * fake engine and drives the opened dialogs. The constructor fixes the order: table entries and
 * files, engine start, then opening, showing and warming up the dialogs. Later calls use the
 * manager pointer and dialog ids stored there. frame and routeAccept send input through the
 * manager, while gui reaches behind it for direct calls. The destructor stops the engine while the
 * renderer and display members still exist.
 */
#include "ManagerScene.h"

#include "GUI/Core/GUI.h"
#include "GUI/Manager/GUIDialog.h"
#include "Interfaces/GUIDialogAPI.h"
#include "Interfaces/GUIManagerAPI.h"

namespace {

constexpr int kEnter = 13;
constexpr int kUp = 128;
constexpr int kDown = 129;

std::string fontMetrics() {
    std::string text = "cellsize 8 12\r\n";
    for (int code = 0; code < 256; ++code) {
        const bool present = code >= 32 && code <= 126;
        text += std::to_string(code) + (present ? " 7 0 " : " 0 0 ") +
                std::to_string(present ? ((code - 32) % 32) * 8 : 0) + " 0\r\n";
    }
    return text;
}

std::string number(int value) { return std::to_string(value); }

// Eight rectangles as left, top, right and bottom, clockwise from the top left corner around the
// edge of a 64 x 64 area. They are 8 thick, like the BLOCKSIZE 8 8 used with them, and leave out
// the 48 x 48 middle.
const char* kFrameRects =
    "      TEXTURE_RECT 0 0 8 8 8 0 56 8 56 0 64 8 56 8 64 56 56 56 64 64 8 56 56 64\r\n"
    "                   0 56 8 64 0 8 8 56 8 8 56 56 END\r\n";

}  // namespace

// Places the generics in two columns of six, each dialog 180 further right than the one before.
// For index 2, Item0 starts at 40 + 360 = 400 and Item1 at 480, both at top 40. The mouse
// positions in frame are aimed at these two, so a layout change must be carried over there.
std::string ManagerScene::dialogScript(int index) {
    std::string text =
        "GUI_FLAGS USE_CURSOR END\r\n"
        "GUI_VARIABLE_FLOAT NAME CURRENT_ELEMENT_STATE MIN_VALUE 0 MAX_VALUE 10 END\r\n"
        "GUI_VARIABLE_STRING NAME Result VALUE none END\r\n"
        "GUI_SCREEN NAME Dialog\r\n";
    for (int i = 0; i < kDialogGenerics; ++i) {
        const int left = 40 + index * 180 + (i % 2) * 80, top = 40 + (i / 2) * 60;
        // Adding the count before the modulo keeps the index from going negative. Item0 gets 11 as
        // previous and Item11 gets 0 as next, so focus moves in a ring.
        const int previous = (i + kDialogGenerics - 1) % kDialogGenerics, next = (i + 1) % kDialogGenerics;
        text += "  GUI_GENERIC NAME Item" + number(i) + " Z_PLANE 1 SCREEN_RECT_LTWH " + number(left) + " " +
                number(top) + " 70 50\r\n"
                "    MATERIAL_INFO MATERIAL mat_button TEXTURE button.png TEXTURE_RECT 0 0 128 32 END\r\n"
                "    GUI_FRAME MATERIAL mat_frame TEXTURE frame.png BLOCKSIZE 8 8 SCREEN_RECT 0 0 70 50\r\n" +
                kFrameRects +
                "    END\r\n"
                "    GUI_CAPTION TEXT \"Item " + number(i) + "\" END\r\n"
                "    GUI_CAPTION_DRAWER FONT bench.font MATERIAL mat_text JUSTIFY CENTER END\r\n"
                "    GUI_DEPENDENCY NAME CURRENT_ELEMENT_STATE\r\n"
                "      GUI_ELEMENT_STATE DEPENDS_VALUE 0 COLOR_MODULATE 0.6 0.6 0.6 1 END\r\n"
                "      GUI_ELEMENT_STATE DEPENDS_VALUE 3 COLOR_MODULATE 1 1 1 1 END\r\n"
                "      GUI_ELEMENT_STATE DEPENDS_VALUE 4 COLOR_MODULATE 1 1 0.5 1 END\r\n"
                "    END\r\n"
                "    GUI_INPUT\r\n"
                "      UP GUI_COMMAND GUI_ACTION_SET_FOCUS Item" + number(previous) + " END\r\n"
                "      DOWN GUI_COMMAND GUI_ACTION_SET_FOCUS Item" + number(next) + " END\r\n";
        // If a front dialog had this line too, Enter could be handled there and the routing
        // benchmark would no longer cover the full path.
        if (index == 0) text += "      ACCEPT GUI_COMMAND GUI_ACTION_SET_VARIABLE Result pressed END\r\n";
        text += "    END\r\n"
                "  END\r\n";
    }
    return text + "END\r\n";
}

// Places the generics in four columns and ten rows, ending at 625 x 464. Remainders of i spread
// the attribute kinds over the items, so changing kMenuGenerics changes the mix: 40 items give 10
// captions with a parameter and 4 text windows.
std::string ManagerScene::menuScript() {
    std::string text =
        "GUI_DEFAULTS MATERIAL mat_button FONT bench.font END\r\n"
        "GUI_FLAGS USE_CURSOR BLOCK_INPUT END\r\n"
        "ON_CLOSE GUI_COMMAND GUI_ACTION_PRINTF closed END\r\n"
        "GUI_CURSOR MATERIAL_INFO MATERIAL mat_cursor TEXTURE cursor.png END HOTSPOT 2 2 SIZE 16 16 END\r\n"
        "GUI_VARIABLE_FLOAT NAME CURRENT_ELEMENT_STATE MIN_VALUE 0 MAX_VALUE 10 END\r\n"
        "GUI_VARIABLE_STRING NAME CURRENT_GENERIC_FOCUS END\r\n"
        "GUI_VARIABLE_STRING NAME THIS_GENERIC END\r\n"
        "GUI_VARIABLE_STRING NAME Status VALUE ready END\r\n"
        "GUI_VARIABLE_INTEGER NAME Count MAX_VALUE 1000 END\r\n"
        "GUI_VARIABLE_FLOAT NAME Level MAX_VALUE 1 INITIAL_VALUE 0.5 END\r\n"
        "GUI_VARIABLE_FLOAT NAME Pulse MAX_VALUE 1 LERP_TIME 2 RUNNING TRUE LOOP TRUE END\r\n"
        "GUI_VARIABLE_FLOAT NAME TextWindowDataSourceCommandInput MAX_VALUE 100 END\r\n"
        "GUI_VARIABLE_STRING NAME TextWindowDataSourceCommandOutputData END\r\n"
        "GUI_VARIABLE_STRING NAME TextWindowDataSourceCommandIsOutputValid END\r\n"
        "GUI_ACTION NAME Source\r\n"
        "GUI_COMMAND GUI_ACTION_SET_VARIABLE TextWindowDataSourceCommandIsOutputValid false END\r\n"
        "END\r\n"
        "GUI_SCREEN NAME Menu FADE_IN_TIME 0.2 FADE_OUT_TIME 0.2\r\n"
        "  MATERIAL_INFO MATERIAL mat_back TEXTURE back.png END\r\n";
    for (int i = 0; i < kMenuGenerics; ++i) {
        const int left = 10 + (i % 4) * 155, top = 10 + (i / 4) * 46;
        const int previous = (i + kMenuGenerics - 1) % kMenuGenerics, next = (i + 1) % kMenuGenerics;
        text += "  GUI_GENERIC\r\n"
                "    NAME Item" + number(i) + "\r\n"
                "    Z_PLANE " + number(1 + i % 3) + "\r\n";
        // Both forms describe a 150 x 40 area, by its edges or by its size: Item5 gets SCREEN_RECT
        // 165 56 315 96 and Item4 gets SCREEN_RECT_LTWH 10 56 150 40.
        text += (i % 2) ? "    SCREEN_RECT " + number(left) + " " + number(top) + " " + number(left + 150) + " " +
                              number(top + 40) + "\r\n"
                        : "    SCREEN_RECT_LTWH " + number(left) + " " + number(top) + " 150 40\r\n";
        // kFrameRects becomes a std::string below because this expression starts with a literal,
        // and two char pointers cannot be added.
        text += "    MATERIAL_INFO MATERIAL mat_button TEXTURE button.png TEXTURE_RECT_LTWH 0 0 128 32 COLOR 255 255 "
                "255 255 ROTATION 0 END\r\n"
                "    COLOR_MODULATE 1 1 1 1\r\n"
                "    GUI_FRAME MATERIAL mat_frame TEXTURE frame.png BLOCKSIZE 8 8 SCREEN_RECT 0 0 150 40\r\n" +
                std::string(kFrameRects) +
                "    END\r\n";
        if (i % 4 == 0)
            text += "    GUI_CAPTION TEXT \"Count %d\" PARAMS Count END END\r\n";
        else
            text += "    GUI_CAPTION TEXT \"Menu item " + number(i) + "\" END\r\n";
        text += "    GUI_CAPTION_DRAWER FONT bench.font MATERIAL mat_text SCALE 1 1 COLORS 1 1 0 1 0.7 0.3 0 1 "
                "JUSTIFY CENTER VERTICAL CENTER WRAP 150 DROPSHADOW YES END\r\n";
        if (i % 10 == 9)
            text += "    GUI_TEXT_WINDOW FONT bench.font MATERIAL mat_text SCALE 1 1 COLOR 1 1 1 1\r\n"
                    "      DATA_SOURCE GUI_COMMAND Source END END\r\n"
                    "    END\r\n";
        // State 3 grows the rectangle by 2 on each side, to 154 x 44. State 4 moves to plane 4,
        // beyond the planes 1 to 3 given above.
        text += "    WHILE_FOCUS GUI_COMMAND GUI_ACTION_SET_VARIABLE Status focused END\r\n"
                "    GET_FOCUS GUI_COMMAND GUI_ACTION_PRINTF Item" + number(i) + " END\r\n"
                "    LOSE_FOCUS GUI_COMMAND GUI_ACTION_SET_VARIABLE Status idle END\r\n"
                "    ON_RENDER GUI_COMMAND GUI_ACTION_ADD_VARIABLE Count 0 END\r\n"
                "    GET_HOT GUI_COMMAND GUI_ACTION_PLAY_SOUND hot.wav 0 END\r\n"
                "    LOSE_HOT GUI_COMMAND GUI_ACTION_SET_VARIABLE Status cold END\r\n"
                "    GUI_DEPENDENCY\r\n"
                "      NAME CURRENT_ELEMENT_STATE\r\n"
                "      GUI_ELEMENT_STATE DEPENDS_VALUE 0 COLOR_MODULATE 0.6 0.6 0.6 1 END\r\n"
                "      GUI_ELEMENT_STATE DEPENDS_VALUE 3 COLOR_MODULATE 1 1 1 1 SCREEN_RECT_LTWH " +
                number(left - 2) + " " + number(top - 2) + " 154 44 END\r\n"
                "      GUI_ELEMENT_STATE DEPENDS_VALUE 4 COLOR_MODULATE 1 1 0.5 1 Z_PLANE 4 END\r\n"
                "    END\r\n"
                "    GUI_DEPENDENCY NAME Level STATE_SELECTION_LINEAR TRUE\r\n"
                "      GUI_ELEMENT_STATE DEPENDS_VALUE 0 COLOR_MODULATE 0 0 0 1 END\r\n"
                "      GUI_ELEMENT_STATE DEPENDS_VALUE 1 COLOR_MODULATE 1 1 1 1 END\r\n"
                "    END\r\n"
                "    GUI_INPUT\r\n"
                "      UP GUI_COMMAND GUI_ACTION_SET_FOCUS Item" + number(previous) + " END\r\n"
                "      DOWN GUI_COMMAND GUI_ACTION_SET_FOCUS Item" + number(next) + " END\r\n"
                "      ACCEPT CLICK GUI_COMMAND GUI_ACTION_ADD_VARIABLE Count 1 END\r\n"
                "    END\r\n"
                "  END\r\n";
    }
    return text + "END\r\n";
}

// The files must be registered before openDialog asks for them. The engine's table holds a pointer
// to the display member, so the scene has to stay at its address while the engine runs.
ManagerScene::ManagerScene() {
    renderer.install(engine.table());
    renderer.setRecording(false);
    for (const char* texture : {"button.png", "frame.png", "cursor.png", "back.png"}) renderer.addTexture(texture, 128, 64);
    renderer.addTexture("bench.font.png", 256, 128);
    engine.addFile("bench.font.dat", fontMetrics());
    display.width = 1280;
    display.height = 960;
    engine.table().renderFeatures = &display;
    for (int i = 0; i < 3; ++i) engine.addFile("bench/dialog" + number(i) + ".txt", dialogScript(i));
    engine.addFile(kMenuPath, menuScript());
    engine.start();
    guiManager = engine.manager();
    // Showing them in index order leaves dialog 2 in front, which the mouse positions in frame
    // rely on.
    for (int i = 0; i < 3; ++i) {
        ids[i] = guiManager->openDialog(("bench/dialog" + number(i) + ".txt").c_str());
        guiManager->showDialog(ids[i], true);
    }
    // Warm up: every dialog drawn, every focus and hot change seen once.
    for (int i = 0; i < 8; ++i) frame(i);
}

ManagerScene::~ManagerScene() { engine.stop(); }

// The lock is held only while the pointer is fetched, so the result is usable only as long as the
// dialog exists; the scene itself never destroys these three. The cast relies on the manager
// handing out GUIDialog objects.
GUI* ManagerScene::gui(int index) const {
    GUIDialogAPI* dialog = guiManager->lockDialog(ids[index]);
    GUI* result = static_cast<GUIDialog*>(dialog)->getGUI();
    guiManager->unlockDialog(dialog);
    return result;
}

// Even numbers send Down and odd ones Up, so with consecutive numbers the focus steps forward and
// back instead of walking through the list.
void ManagerScene::frame(int number) {
    const int key = (number & 1) ? kUp : kDown;
    guiManager->processKey(key, true);
    guiManager->processKey(key, false);
    // Window pixels: over the first and the second generic of the front dialog in turn.
    guiManager->setMousePosition((number & 1) ? 2 * 450 : 2 * 530, 2 * 60);
    FakeEngine::advanceTime(16);
    guiManager->renderFrame();
}

// Sends a press without a release. The action writes the same value each time, so a caller can
// check Result once after many calls.
void ManagerScene::routeAccept() { guiManager->processKey(kEnter, true); }
