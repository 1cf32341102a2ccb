// Frames: the nine pieces of a border, their texture rectangles and colours.
#include <string>
#include <vector>

#include "ElementsFixture.h"
#include "GUI/Elements/GUIElementFrame.h"
#include "Platform/Diagnostics.h"

namespace {

// Builds small GUI scripts around a GUI_FRAME block, loads them through the fixture and checks the
// quads that the recording renderer captured. The frame text is spliced into generic Box, whose
// corner at 200, 100 offsets the pieces; Other only lends a second rectangle to copy. The helper
// adds the END that closes GUI_FRAME, so callers close only their inner lists.
std::string framedScript(const std::string& frame) {
    return "GUI_SCREEN NAME Main\r\n"
           "  GUI_GENERIC NAME Box Z_PLANE 1 SCREEN_RECT 200 100 300 150\r\n"
           "    GUI_FRAME " + frame + " END\r\n"
           "  END\r\n"
           "  GUI_GENERIC NAME Other Z_PLANE 1 SCREEN_RECT 0 0 10 10 END\r\n"
           "END\r\n";
}

// Rectangles and colours share one order: clockwise from the top left corner, then the centre.
// Only the centre has alpha 0.5, so a mix-up in the order shows.
const char* const kNinePieces =
    "MATERIAL mat_frame TEXTURE frame.png BLOCKSIZE 16 16 SCREEN_RECT 0 0 100 50 "
    "TEXTURE_RECT 0 0 16 16  16 0 112 16  112 0 128 16  112 16 128 48  112 48 128 64 "
    "16 48 112 64  0 48 16 64  0 16 16 48  16 16 112 48 END "
    "COLORS 1 1 1 1  1 1 1 1  1 1 1 1  1 1 1 1  1 1 1 1  1 1 1 1  1 1 1 1  1 1 1 1  1 1 1 0.5 END";

// Kept at file scope because the sink is a plain function pointer and cannot capture a test's
// locals.
std::vector<std::string> diagnostics;
void keepDiagnostic(const char* text) { diagnostics.emplace_back(text); }

}  // namespace

TEST_F(ElementsTest, FrameDrawsNinePiecesAroundTheGenericsCorner) {
    GUI* gui = load(framedScript(kNinePieces));
    renderer.clearDraws();
    gui->renderFrame();
    const std::vector<DrawnQuad> pieces = quadsOf("mat_frame");
    ASSERT_EQ(pieces.size(), 9u);
    // With 16-unit blocks in a 100 x 50 frame at 200, 100, the inner edges fall at 216 and 284
    // across, 116 and 134 down.
    const std::vector<std::vector<float>> expected = {
        {200, 100, 216, 116}, {216, 100, 284, 116}, {284, 100, 300, 116},
        {284, 116, 300, 134}, {284, 134, 300, 150}, {216, 134, 284, 150},
        {200, 134, 216, 150}, {200, 116, 216, 134}, {216, 116, 284, 134},
    };
    for (size_t i = 0; i < pieces.size(); ++i) EXPECT_EQ(ltrb(pieces[i]), expected[i]) << "piece " << i;
    // Texture rectangles in pixels of the 128 x 64 texture become fractions.
    EXPECT_EQ((std::vector<float>{pieces[0].u0, pieces[0].v0, pieces[0].u1, pieces[0].v1}),
              (std::vector<float>{0.0f, 0.0f, 0.125f, 0.25f}));
    EXPECT_FLOAT_EQ(pieces[8].u1, 112.0f / 128);
    EXPECT_EQ(rgba(pieces[0].color), (std::vector<int>{255, 255, 255, 255}));
    // 0.5 * 255 = 127.5, cut to 127.
    EXPECT_EQ(rgba(pieces[8].color), (std::vector<int>{255, 255, 255, 127}));
}

TEST_F(ElementsTest, FrameKeepsItsQuadsUntilItIsMarkedDirty) {
    GUI* gui = load(framedScript(kNinePieces));
    gui->renderFrame();
    GUIGeneric* box = generic(gui, "Box");
    // Moving the generic alone does not rebuild the frame...
    box->copyAttribute("SCREEN_RECT", generic(gui, "Other"));
    renderer.clearDraws();
    gui->renderFrame();
    EXPECT_FLOAT_EQ(quadsOf("mat_frame")[0].left, 200);
    // ...a forced redraw does, at the new place.
    gui->getCurrentScreen()->render(true);
    // The log was not cleared in between; quadsOf reads the last draw, which is the forced one.
    EXPECT_FLOAT_EQ(quadsOf("mat_frame")[0].left, 0);
    EXPECT_EQ(box->getFrame()->getDrawX(), 0);
}

TEST_F(ElementsTest, FrameWithoutATextureSizeReportsAndUsesOnePixel) {
    diagnostics.clear();
    setDiagnosticSink(&keepDiagnostic);
    GUI* gui = load(framedScript("MATERIAL mat_frame BLOCKSIZE 4 4 SCREEN_RECT 0 0 20 20 "
                                 "TEXTURE_RECT 0 0 1 1 0 0 1 1 0 0 1 1 0 0 1 1 0 0 1 1 0 0 1 1 "
                                 "0 0 1 1 0 0 1 1 0 0 1 1 END"));
    // Reset before the assertions, since a failing ASSERT leaves the test at once and would keep
    // the sink installed.
    setDiagnosticSink(nullptr);
    ASSERT_EQ(diagnostics.size(), 1u);
    EXPECT_NE(diagnostics[0].find("mpDrawer->GetTexDims(texwidth,texheight)"), std::string::npos);
    EXPECT_NE(diagnostics[0].find("GUIElementFrame"), std::string::npos);
    EXPECT_NE(diagnostics[0].find("108"), std::string::npos);
    const GUIElementFrame* frame = generic(gui, "Box")->getFrame();
    // Right edge 1 divided by the fallback width of 1 gives 1.0.
    EXPECT_FLOAT_EQ(frame->getTextureRect(4).right, 1.0f);
}

TEST_F(ElementsTest, FrameWithoutMaterialDrawsNothingAndSaysSo) {
    GUI* gui = load(framedScript("TEXTURE frame.png BLOCKSIZE 4 4 SCREEN_RECT 0 0 20 20"));
    // Checked before any frame is rendered: the message comes from loading.
    EXPECT_EQ(engine.consoleLinesWith("GUI_FRAME: no usable MATERIAL").size(), 1u);
    renderer.clearDraws();
    gui->renderFrame();
    EXPECT_TRUE(renderer.draws().empty());
}
