// Screens and generics: block reading, drawing by plane, hot tracking, capture and clicks,
// focus and hooks.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ElementsFixture.h"
#include "GUI/Drawing/GUIQuadState.h"
#include "GUI/Elements/GUIScreen.h"
#include "GUI/Variables/GUIVariableFloat.h"
#include "GUI/Variables/GUIVariableManager.h"
#include "GUI/Variables/GUIVariableString.h"
#include "support/RecordingAction.h"

namespace {

std::string readData(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

class ScreenTest : public ElementsTest {
protected:
    void SetUp() override {
        ElementsTest::SetUp();
        const std::string page = readData("data/elements/page.txt");
        ASSERT_FALSE(page.empty()) << "data/elements/page.txt";
        gui = load(page);
        screen = gui->getCurrentScreen();
        ASSERT_NE(screen, nullptr);
        record = new RecordingAction("RECORD", 1);
        gui->addAction(record);
    }

    // What RECORD noted since the last call, in order.
    std::vector<std::string> recorded() {
        std::vector<std::string> notes;
        for (const std::vector<std::string>& run : record->runs) notes.push_back(run.at(0));
        record->runs.clear();
        return notes;
    }
    std::vector<std::string> drawnMaterials() const {
        std::vector<std::string> names;
        for (const RecordedDraw& draw : renderer.draws()) names.push_back(draw.material);
        return names;
    }
    const char* hotName() const {
        const GUIGeneric* hot = screen->getHotGeneric();
        return hot ? hot->getName() : "(none)";
    }

    GUI* gui = nullptr;
    GUIScreen* screen = nullptr;
    RecordingAction* record = nullptr;
};

TEST_F(ScreenTest, DrawsTheBackgroundThenPlanesInAscendingOrderAndListOrderWithinAPlane) {
    renderer.clearDraws();
    gui->renderFrame();
    // Plane 0 (Hidden, and Unplaced without Z_PLANE) and plane 100 (High) are never drawn.
    EXPECT_EQ(drawnMaterials(),
              (std::vector<std::string>{"mat_background", "mat_back", "mat_twin", "mat_front"}));
    EXPECT_EQ(ltrb(quadsOf("mat_background")[0]), (std::vector<float>{0, 0, 640, 480}));
    EXPECT_EQ(ltrb(quadsOf("mat_front")[0]), (std::vector<float>{100, 100, 300, 300}));
    // A generic on plane 0 runs no ON_RENDER hook; the focus generic runs WHILE_FOCUS.
    EXPECT_EQ(recorded(), (std::vector<std::string>{"WhileFocusBack"}));
}

TEST_F(ScreenTest, TheHighestPlaneUnderTheMouseIsHotAndTheEarlierWinsOnEqualPlanes) {
    screen->processMouseMove(150, 150);
    EXPECT_STREQ(hotName(), "Front");
    EXPECT_TRUE(generic(gui, "Front")->hasStateFlag(GUIElement::HOT));
    screen->processMouseMove(50, 50);
    EXPECT_STREQ(hotName(), "Back");  // Twin is on the same plane, later in the block
    EXPECT_FALSE(generic(gui, "Front")->hasStateFlag(GUIElement::HOT));
    screen->processMouseMove(450, 450);
    EXPECT_STREQ(hotName(), "Hidden");  // plane 0 is not drawn but takes part in hit tests
    screen->processMouseMove(0, 0);
    EXPECT_STREQ(hotName(), "Back");    // Unplaced has no rectangle, so it is never hit
    screen->processMouseMove(639, 479);
    EXPECT_STREQ(hotName(), "(none)");
    EXPECT_EQ(recorded(), (std::vector<std::string>{"GetHotFront", "LoseHotFront"}));
}

TEST_F(ScreenTest, ButtonUpOverTheCapturedGenericClicksIt) {
    screen->processMouseMove(150, 150);
    recorded();
    screen->processMouseButton(1);
    EXPECT_TRUE(generic(gui, "Front")->hasStateFlag(GUIElement::PRESSED));
    EXPECT_EQ(screen->getCapturedGeneric(), generic(gui, "Front"));
    screen->processMouseButton(2);
    EXPECT_EQ(recorded(), (std::vector<std::string>{"ClickFront"}));
    EXPECT_FALSE(generic(gui, "Front")->hasStateFlag(GUIElement::PRESSED));
    EXPECT_EQ(screen->getCapturedGeneric(), nullptr);
    EXPECT_STREQ(static_cast<GUIVariableString*>(gui->getVariableManager()->getVariable("THIS_GENERIC"))
                     ->getCurrentValue(),
                 "Front");
    screen->processMouseButton(5);
    screen->processMouseButton(6);
    screen->processMouseButton(8);  // wheel up over the hot generic
    EXPECT_EQ(recorded(), (std::vector<std::string>{"RightClickFront", "WheelFront"}));
}

TEST_F(ScreenTest, ReleasingAwayFromThePressedGenericDoesNotClick) {
    screen->processMouseMove(150, 150);
    screen->processMouseButton(1);
    recorded();
    // While the button is held only the captured generic is tested: Back does not become hot.
    screen->processMouseMove(50, 50);
    EXPECT_STREQ(hotName(), "(none)");
    EXPECT_FALSE(generic(gui, "Back")->hasStateFlag(GUIElement::HOT));
    EXPECT_FALSE(generic(gui, "Front")->hasStateFlag(GUIElement::PRESSED));
    screen->processMouseButton(2);
    EXPECT_EQ(recorded(), (std::vector<std::string>{"LoseHotFront"}));
    EXPECT_EQ(screen->getCapturedGeneric(), nullptr);
    // Moving back over it while held makes it hot and pressed again.
    screen->processMouseButton(1);  // no target: nothing is hot
    EXPECT_EQ(screen->getCapturedGeneric(), nullptr);
}

TEST_F(ScreenTest, FocusChangesRunTheHooksAndMoveWhileFocus) {
    EXPECT_EQ(screen->getFocusGeneric(), generic(gui, "Back"));
    EXPECT_TRUE(generic(gui, "Back")->hasStateFlag(GUIElement::FOCUS));
    gui->setFocus("Front");
    EXPECT_EQ(recorded(), (std::vector<std::string>{"LoseFocusBack", "GetFocusFront"}));
    EXPECT_EQ(screen->getFocusGeneric(), generic(gui, "Front"));
    EXPECT_FALSE(generic(gui, "Back")->hasStateFlag(GUIElement::FOCUS));
    gui->renderFrame();
    EXPECT_TRUE(recorded().empty());  // WHILE_FOCUS belongs to Back, which lost the focus
    // A generic of another screen is not taken.
    GUIScreen other(gui);
    other.setFocusGeneric(generic(gui, "Back"));
    EXPECT_EQ(screen->getFocusGeneric(), generic(gui, "Front"));
}

TEST_F(ScreenTest, CurrentElementStateFollowsPressedHotAndFocus) {
    GUIVariableFloat* state =
        static_cast<GUIVariableFloat*>(gui->getVariableManager()->getVariable("CURRENT_ELEMENT_STATE"));
    GUIGeneric* front = generic(gui, "Front");
    front->evaluateDependencies();
    EXPECT_FLOAT_EQ(state->getCurrentValue(), 0.0f);
    gui->setFocus("Front");
    EXPECT_FLOAT_EQ(state->getCurrentValue(), 4.0f);
    screen->processMouseMove(150, 150);
    EXPECT_FLOAT_EQ(state->getCurrentValue(), 3.0f);
    screen->processMouseButton(1);
    front->evaluateDependencies();
    EXPECT_FLOAT_EQ(state->getCurrentValue(), 2.0f);
}

TEST_F(ScreenTest, LeavingLetsTheCapturedAndHotGenericsGo) {
    screen->processMouseMove(150, 150);
    screen->processMouseButton(1);
    recorded();
    screen->leave();
    EXPECT_EQ(screen->getCapturedGeneric(), nullptr);
    EXPECT_EQ(screen->getHotGeneric(), nullptr);
    EXPECT_EQ(generic(gui, "Front")->getStateFlags() & (GUIElement::HOT | GUIElement::PRESSED), 0u);
    EXPECT_EQ(recorded(), (std::vector<std::string>{"LoseHotFront"}));
}

TEST_F(ScreenTest, ReadsItsBlockOnceAndFindsGenericsByExactName) {
    EXPECT_STREQ(screen->getName(), "Main");
    EXPECT_FLOAT_EQ(screen->getFadeOutTime(), 500.0f);
    EXPECT_FLOAT_EQ(screen->getFadeInTime(), 0.0f);
    EXPECT_EQ(screen->getGenericCount(), 6);
    EXPECT_EQ(screen->findGeneric("front"), nullptr);
    EXPECT_FALSE(screen->parse());
    EXPECT_FALSE(generic(gui, "Back")->parse());
    EXPECT_EQ(screen->getMaterialKey(), -1);  // the background names no texture
}

// ---- Generic blocks --------------------------------------------------------------------------

TEST_F(ElementsTest, GenericReadsColoursRectanglesAndTintsItsMaterial) {
    GUI* gui = load(
        "GUI_SCREEN\r\n"
        "  GUI_GENERIC NAME Tinted Z_PLANE 2 SCREEN_RECT_LTWH 10 20 100 50 COLOR_MODULATE 1 0.5 128 255\r\n"
        "    MATERIAL_INFO MATERIAL mat_tinted COLOR 255 255 255 255 END END\r\n"
        "  GUI_GENERIC NAME Faded Z_PLANE 2 SCREEN_RECT 0 0 10 10 COLOR_MODULATE 1 1 1 0.5\r\n"
        "    MATERIAL_INFO MATERIAL mat_faded END END\r\n"
        "  GUI_GENERIC NAME Plain UNKNOWN_WORD 7 Z_PLANE 1 END\r\n"
        "END\r\n");
    GUIGeneric* tinted = generic(gui, "Tinted");
    EXPECT_EQ(rgba(tinted->getColorModulate()), (std::vector<int>{255, 127, 128, 255}));
    float l, t, r, b;
    tinted->getScreenRect(&l, &t, &r, &b);
    EXPECT_EQ((std::vector<float>{l, t, r, b}), (std::vector<float>{10, 20, 110, 70}));
    EXPECT_EQ(generic(gui, "Plain")->getZPlane(), 1);
    renderer.clearDraws();
    gui->renderFrame();
    // Each multiplication is x * y / 256 rounded down: the generic's state takes the modulation
    // (255 * 127 / 256 = 126), then the white quad is tinted by the state (255 * 126 / 256 = 125).
    EXPECT_EQ(rgba(quadsOf("mat_tinted")[0].color), (std::vector<int>{253, 125, 126, 253}));
    EXPECT_EQ(rgba(quadsOf("mat_faded")[0].color), (std::vector<int>{253, 253, 253, 125}));
    // The tint stays inside the generic: the state stack is back to its depth before the frame.
    EXPECT_EQ(GUIQuadState::getDepth(), 1);
}

TEST_F(ElementsTest, CopyAttributeTakesOnlyTheScreenRectangle) {
    GUI* gui = load(
        "GUI_SCREEN GUI_GENERIC NAME A Z_PLANE 1 SCREEN_RECT 1 2 3 4 END\r\n"
        "GUI_GENERIC NAME B Z_PLANE 7 SCREEN_RECT 10 20 30 40 END END\r\n");
    GUIGeneric* a = generic(gui, "A");
    a->copyAttribute("Z_PLANE", generic(gui, "B"));
    EXPECT_EQ(a->getZPlane(), 1);
    a->copyAttribute("SCREEN_RECT", generic(gui, "B"));
    float l, t, r, b;
    a->getScreenRect(&l, &t, &r, &b);
    EXPECT_EQ((std::vector<float>{l, t, r, b}), (std::vector<float>{10, 20, 30, 40}));
}

TEST_F(ElementsTest, ScreenRebuildsEverythingAfterTheRootStampIsRenewed) {
    GUI* gui = load("GUI_SCREEN GUI_GENERIC NAME A Z_PLANE 1 SCREEN_RECT 0 0 10 10 "
                    "MATERIAL_INFO MATERIAL mat_a END END END\r\n");
    GUIScreen* screen = gui->getCurrentScreen();
    gui->renderFrame();
    const uint32_t first = screen->getLastForcedTime();
    FakeEngine::advanceTime(100);
    gui->renderFrame();
    EXPECT_EQ(screen->getLastForcedTime(), first);  // nothing forced
    GUIQuadState::invalidateAll();
    FakeEngine::advanceTime(100);
    gui->renderFrame();
    EXPECT_EQ(screen->getLastForcedTime(), first + 200);
}

TEST_F(ElementsTest, AGenericMovedToAnotherPlaneIsDrawnOnceAndInItsNewPlaceNextFrame) {
    // H's ON_RENDER sets Level, which moves A from plane 2 to plane 4 while the frame is drawn.
    GUI* gui = load(
        "GUI_VARIABLE_FLOAT NAME Level MIN_VALUE 0 MAX_VALUE 10 END\r\n"
        "GUI_SCREEN\r\n"
        "  GUI_GENERIC NAME C Z_PLANE 4 SCREEN_RECT 0 0 10 10 MATERIAL_INFO MATERIAL mat_c END END\r\n"
        "  GUI_GENERIC NAME A Z_PLANE 2 SCREEN_RECT 0 0 10 10 MATERIAL_INFO MATERIAL mat_a END\r\n"
        "    GUI_DEPENDENCY NAME Level\r\n"
        "      GUI_ELEMENT_STATE DEPENDS_VALUE 0 Z_PLANE 2 END\r\n"
        "      GUI_ELEMENT_STATE DEPENDS_VALUE 10 Z_PLANE 4 END\r\n"
        "    END\r\n"
        "  END\r\n"
        "  GUI_GENERIC NAME B Z_PLANE 3 SCREEN_RECT 0 0 10 10 MATERIAL_INFO MATERIAL mat_b END END\r\n"
        "  GUI_GENERIC NAME H Z_PLANE 1 SCREEN_RECT 0 0 10 10 MATERIAL_INFO MATERIAL mat_h END\r\n"
        "    ON_RENDER GUI_COMMAND GUI_ACTION_SET_VARIABLE Level 10 END\r\n"
        "  END\r\n"
        "END\r\n");
    auto order = [&]() {
        renderer.clearDraws();
        gui->renderFrame();
        std::vector<std::string> names;
        for (const RecordedDraw& draw : renderer.draws()) names.push_back(draw.material);
        return names;
    };
    // A is drawn where it was when its turn came, and not again on plane 4.
    EXPECT_EQ(order(), (std::vector<std::string>{"mat_h", "mat_a", "mat_b", "mat_c"}));
    EXPECT_EQ(generic(gui, "A")->getZPlane(), 4);
    // Next frame it sits on plane 4, where C comes first in the list.
    EXPECT_EQ(order(), (std::vector<std::string>{"mat_h", "mat_b", "mat_c", "mat_a"}));
}
