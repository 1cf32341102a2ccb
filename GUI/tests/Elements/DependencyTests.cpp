// Dependencies: which state a value selects, how two states blend, and what the generic takes.
#include <string>
#include <vector>

#include "ElementsFixture.h"
#include "GUI/Elements/GUIElementCaption.h"
#include "GUI/Elements/GUIElementDependency.h"
#include "GUI/Variables/GUIVariableFloat.h"
#include "GUI/Variables/GUIVariableManager.h"
#include "support/RecordingAction.h"

namespace {

// One generic "G" on plane 1 whose block holds `body`, with a Float "Level" (0 to 100), the
// state variable and any further `declarations`.
std::string dependentScript(const std::string& body, const std::string& declarations = "") {
    return declarations +
           "GUI_VARIABLE_FLOAT NAME Level MIN_VALUE 0 MAX_VALUE 100 END\r\n"
           "GUI_VARIABLE_INTEGER NAME Count MIN_VALUE 0 MAX_VALUE 100 INITIAL_VALUE 7 END\r\n"
           "GUI_VARIABLE_FLOAT NAME CURRENT_ELEMENT_STATE MIN_VALUE 0 MAX_VALUE 10 END\r\n"
           "GUI_SCREEN\r\n"
           "  GUI_GENERIC NAME Idle Z_PLANE 0 END\r\n"
           "  GUI_GENERIC NAME G Z_PLANE 1 SCREEN_RECT 0 0 50 50\r\n" +
           body +
           "  END\r\n"
           "END\r\n";
}

const char* const kLinearGreyToWhite =
    "GUI_DEPENDENCY NAME Level STATE_SELECTION_LINEAR TRUE\r\n"
    "  GUI_ELEMENT_STATE DEPENDS_VALUE 0 COLOR_MODULATE 0 0 0 255 END\r\n"
    "  GUI_ELEMENT_STATE DEPENDS_VALUE 10 COLOR_MODULATE 255 255 255 255 END\r\n"
    "END\r\n";

}  // namespace

class DependencyTest : public ElementsTest {
protected:
    GUIGeneric* loadGeneric(const std::string& body, const std::string& declarations = "") {
        gui = load(dependentScript(body, declarations));
        return generic(gui, "G");
    }
    void setLevel(float value) {
        static_cast<GUIVariableFloat*>(gui->getVariableManager()->getVariable("Level"))->setCurrentValue(value);
    }
    GUI* gui = nullptr;
};

TEST_F(DependencyTest, TheGenericsOwnStateSelectsTheTaggedState) {
    GUIGeneric* g = loadGeneric(
        "GUI_DEPENDENCY NAME CURRENT_ELEMENT_STATE\r\n"
        "  GUI_ELEMENT_STATE DEPENDS_VALUE 0 Z_PLANE 10 END\r\n"
        "  GUI_ELEMENT_STATE DEPENDS_VALUE 2 Z_PLANE 12 END\r\n"
        "  GUI_ELEMENT_STATE DEPENDS_VALUE 3 Z_PLANE 13 END\r\n"
        "  GUI_ELEMENT_STATE DEPENDS_VALUE 4 Z_PLANE 14 END\r\n"
        "END\r\n");
    GUIScreen* screen = gui->getCurrentScreen();
    g->evaluateDependencies();
    EXPECT_EQ(g->getZPlane(), 10);  // idle
    gui->setFocus("G");
    EXPECT_EQ(g->getZPlane(), 14);  // focus, not hot
    screen->processMouseMove(10, 10);
    EXPECT_EQ(g->getZPlane(), 13);  // hot
    screen->processMouseButton(1);
    g->evaluateDependencies();
    EXPECT_EQ(g->getZPlane(), 12);  // pressed
}

TEST_F(DependencyTest, WithoutLinearSelectionTheLowerStateIsFilledInFromTheUpperOne) {
    GUIGeneric* g = loadGeneric(
        "GUI_DEPENDENCY NAME Level\r\n"
        "  GUI_ELEMENT_STATE DEPENDS_VALUE 0 COLOR_MODULATE 1 0 0 1 END\r\n"
        "  GUI_ELEMENT_STATE DEPENDS_VALUE 10 COLOR_MODULATE 0 1 0 1 SCREEN_RECT 5 6 7 8 END\r\n"
        "END\r\n");
    setLevel(5);
    g->evaluateDependencies();
    EXPECT_EQ(rgba(g->getColorModulate()), (std::vector<int>{255, 0, 0, 255}));
    float l, t, r, b;
    g->getScreenRect(&l, &t, &r, &b);
    EXPECT_EQ((std::vector<float>{l, t, r, b}), (std::vector<float>{5, 6, 7, 8}));
    setLevel(10);
    g->evaluateDependencies();
    EXPECT_EQ(rgba(g->getColorModulate()), (std::vector<int>{0, 255, 0, 255}));
}

struct BlendCase {
    float level;
    std::vector<int> color;
};

class LinearBlendTest : public DependencyTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(LinearBlendTest, BlendsTheTwoNeighbouringStates) {
    GUIGeneric* g = loadGeneric(kLinearGreyToWhite);
    setLevel(GetParam().level);
    g->evaluateDependencies();
    EXPECT_EQ(rgba(g->getColorModulate()), GetParam().color);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LinearBlendTest,
    ::testing::Values(BlendCase{0.0f, {0, 0, 0, 255}}, BlendCase{2.5f, {63, 63, 63, 255}},
                      BlendCase{10.0f, {255, 255, 255, 255}},
                      // Above every tag the upper state is the first one: at 20, a third of the
                      // way from the state tagged 10 (distance 10) back to the one tagged 0
                      // (distance 20).
                      BlendCase{20.0f, {170, 170, 170, 255}}));

TEST_F(DependencyTest, AlphaBlendsTo128HalfWayFrom255To0) {
    GUIGeneric* g = loadGeneric(
        "GUI_DEPENDENCY NAME Level STATE_SELECTION_LINEAR TRUE\r\n"
        "  GUI_ELEMENT_STATE DEPENDS_VALUE 0 COLOR_MODULATE 1 1 1 1\r\n"
        "    MATERIAL_INFO MATERIAL mat_g COLOR 255 255 255 255 TEXTURE_RECT 100 0 10 10 END END\r\n"
        "  GUI_ELEMENT_STATE DEPENDS_VALUE 10 COLOR_MODULATE 1 1 1 0\r\n"
        "    MATERIAL_INFO COLOR 255 255 255 0 TEXTURE_RECT 40 0 10 10 END END\r\n"
        "END\r\n");
    setLevel(5);
    g->evaluateDependencies();
    // The product -127.5 is truncated to -127, so the blend gives 128, not 127.
    EXPECT_EQ(g->getColorModulate().alpha, 128);
    EXPECT_EQ(g->getMaterialInfo().color.alpha, 128);
    EXPECT_EQ(g->getMaterialInfo().textureRect[0], 70);
}

TEST_F(DependencyTest, ASingleStateAppliesWhateverTheValue) {
    GUIGeneric* g = loadGeneric(
        "GUI_DEPENDENCY NAME Level STATE_SELECTION_LINEAR TRUE\r\n"
        "  GUI_ELEMENT_STATE DEPENDS_VALUE 50 Z_PLANE 9 ON_RENDER GUI_COMMAND RECORD Single END END\r\n"
        "END\r\n");
    for (float level : {0.0f, 50.0f, 100.0f}) {
        setLevel(level);
        g->evaluateDependencies();
        EXPECT_EQ(g->getZPlane(), 9) << level;
        EXPECT_NE(g->getHook(GUIElement::HOOK_ON_RENDER), nullptr) << level;
    }
}

TEST_F(DependencyTest, HooksGivenByBothStatesArriveOnlyNearTheLowerState) {
    loadGeneric(
        "ON_RENDER GUI_COMMAND RECORD Own END\r\n"
        "GUI_DEPENDENCY NAME Level STATE_SELECTION_LINEAR TRUE\r\n"
        "  GUI_ELEMENT_STATE DEPENDS_VALUE 0 ON_RENDER GUI_COMMAND RECORD Low END END\r\n"
        "  GUI_ELEMENT_STATE DEPENDS_VALUE 10 ON_RENDER GUI_COMMAND RECORD High END END\r\n"
        "END\r\n");
    RecordingAction* record = new RecordingAction("RECORD", 1);
    gui->addAction(record);
    setLevel(5);
    gui->renderFrame();  // t = 0.5: neither hook is handed over; the generic keeps its own
    setLevel(0);
    gui->renderFrame();  // t = 0: the lower state's hook replaces it
    setLevel(5);
    gui->renderFrame();  // and stays, since the generic's own hook is gone
    std::vector<std::string> runs;
    for (const auto& run : record->runs) runs.push_back(run.at(0));
    EXPECT_EQ(runs, (std::vector<std::string>{"Own", "Low", "Low"}));
}

TEST_F(DependencyTest, BelowEveryTagTheLowestStateAppliesWithItsHooks) {
    // Below both tags the lower and the upper state are both the first one: it applies alone,
    // hooks included, instead of a half-way blend of the state with itself.
    GUIGeneric* g = loadGeneric(
        "ON_RENDER GUI_COMMAND RECORD Own END\r\n"
        "GUI_DEPENDENCY NAME Level STATE_SELECTION_LINEAR TRUE\r\n"
        "  GUI_ELEMENT_STATE DEPENDS_VALUE 20 Z_PLANE 4 ON_RENDER GUI_COMMAND RECORD Low END END\r\n"
        "  GUI_ELEMENT_STATE DEPENDS_VALUE 30 Z_PLANE 8 ON_RENDER GUI_COMMAND RECORD High END END\r\n"
        "END\r\n");
    RecordingAction* record = new RecordingAction("RECORD", 1);
    gui->addAction(record);
    setLevel(10);
    gui->renderFrame();
    EXPECT_EQ(g->getZPlane(), 4);
    ASSERT_EQ(record->runs.size(), 1u);
    EXPECT_EQ(record->runs[0].at(0), "Low");
}

TEST_F(DependencyTest, AStateCaptionReplacesTheGenericsOwnAndStaysWithTheState) {
    GUIGeneric* g = loadGeneric(
        "GUI_CAPTION TEXT Own END\r\n"
        "GUI_DEPENDENCY NAME Level\r\n"
        "  GUI_ELEMENT_STATE DEPENDS_VALUE 0 GUI_CAPTION TEXT Zero END END\r\n"
        "  GUI_ELEMENT_STATE DEPENDS_VALUE 10 GUI_CAPTION TEXT Ten END END\r\n"
        "END\r\n");
    EXPECT_STREQ(g->getCaption()->getText(), "Own");
    g->evaluateDependencies();
    EXPECT_STREQ(g->getCaption()->getText(), "Zero");
    setLevel(10);
    g->evaluateDependencies();
    EXPECT_STREQ(g->getCaption()->getText(), "Ten");
    EXPECT_TRUE(g->getCaption()->isDirty());
    // Destroying the GUI deletes each caption once (checked under AddressSanitizer).
}

TEST_F(DependencyTest, OtherDriversReadAsNumbersOrZero) {
    GUIGeneric* g = loadGeneric(
        "GUI_DEPENDENCY NAME Count GUI_ELEMENT_STATE DEPENDS_VALUE 5 END END\r\n"
        "GUI_DEPENDENCY NAME NoSuchVariable GUI_ELEMENT_STATE END END\r\n"
        "GUI_DEPENDENCY NAME Level END\r\n");
    EXPECT_FLOAT_EQ(g->getDependency(0)->readValue(), 7.0f);   // an Integer's value
    EXPECT_FLOAT_EQ(g->getDependency(1)->readValue(), 0.0f);   // no variable
    // A state without DEPENDS_VALUE is tagged 0; a dependency without states gives no state.
    EXPECT_NE(g->getDependency(1)->getCurrentState(), nullptr);
    EXPECT_EQ(g->getDependency(2)->getCurrentState(), nullptr);
}

TEST_F(DependencyTest, AFifthDependencyIsReadAndIgnored) {
    std::string body;
    for (int i = 0; i < 5; ++i)
        body += "GUI_DEPENDENCY NAME Level GUI_ELEMENT_STATE Z_PLANE " + std::to_string(20 + i) + " END END\r\n";
    body += "NAME AfterTheFifth\r\n";
    loadGeneric(body);
    GUIGeneric* g = generic(gui, "AfterTheFifth");
    ASSERT_NE(g, nullptr);  // the rest of the block still reads
    EXPECT_EQ(g->getDependencyCount(), 4);
    EXPECT_EQ(engine.consoleLinesWith("more than 4 GUI_DEPENDENCY").size(), 1u);
    g->evaluateDependencies();
    EXPECT_EQ(g->getZPlane(), 23);
}

// A movie shown through the generic's own TEXTURE @variable stays a movie whatever the states
// give as TEXTURE: shown upright and cut to the picture, from the video texture.
class MovieUnderDependencyTest : public DependencyTest, public ::testing::WithParamInterface<float> {};

TEST_P(MovieUnderDependencyTest, TheGenericsOwnMovieLinkSurvivesAStatesTexture) {
    renderer.openableVideos = {"intro.avi"};
    engine.addFile("intro.avi", "");
    loadGeneric(
        "MATERIAL_INFO MATERIAL mat_movie TEXTURE @Film END\r\n"
        "GUI_DEPENDENCY NAME Level\r\n"
        "  GUI_ELEMENT_STATE DEPENDS_VALUE 0 MATERIAL_INFO TEXTURE @Film END END\r\n"
        "  GUI_ELEMENT_STATE DEPENDS_VALUE 10 MATERIAL_INFO TEXTURE button.png END END\r\n"
        "END\r\n",
        "GUI_VARIABLE_MOVIE NAME Film TEXTURE intro END\r\n");
    ASSERT_FALSE(renderer.videos().empty());
    RecordingVideoTexture* video = renderer.videos().back().get();
    // A 160 x 120 picture in a 256 x 256 texture.
    video->sizes[0] = video->sizes[1] = 256;
    video->sizes[2] = 160;
    video->sizes[3] = 120;
    setLevel(GetParam());
    for (int frame = 0; frame < 2; ++frame) gui->renderFrame();

    const std::vector<const RecordedDraw*> draws = drawsOf("mat_movie");
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws.back()->baseTexture, static_cast<RenderTexture*>(video));
    const std::vector<DrawnQuad> quads = quadsOf("mat_movie");
    ASSERT_EQ(quads.size(), 1u);
    // Video rows come bottom up, so the texture rectangle runs from the picture's bottom edge.
    EXPECT_FLOAT_EQ(quads[0].u0, 0.0f);
    EXPECT_FLOAT_EQ(quads[0].v0, 120.0f / 256);
    EXPECT_FLOAT_EQ(quads[0].u1, 160.0f / 256);
    EXPECT_FLOAT_EQ(quads[0].v1, 0.0f);
}

// Level 0: a state giving the same movie; level 10: a state giving a plain texture.
INSTANTIATE_TEST_SUITE_P(StateTextures, MovieUnderDependencyTest, ::testing::Values(0.0f, 10.0f));
