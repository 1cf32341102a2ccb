// Text windows: rows pulled from a data source, stacked from the bottom, wrapped, scrolled and
// highlighted under the mouse.
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "ElementsFixture.h"
#include "GUI/Actions/GUIAction.h"
#include "GUI/Elements/GUIElementTextWindow.h"
#include "GUI/Variables/GUIVariableManager.h"
#include "GUI/Variables/GUIVariableString.h"
#include "Platform/Memory.h"

namespace {

// A data source: answers request n with entry n while there is one, then "false".
class ListSource : public GUIAction {
public:
    explicit ListSource(std::vector<std::string> list) : entries(std::move(list)) {}
    void initialize(GUIParser*) override {
        name = "LIST_SOURCE";
        initialized = true;
    }
    void run(GUI* gui) override {
        GUIVariableManager* variables = gui->getVariableManager();
        auto text = [&](const char* variable) {
            return static_cast<GUIVariableString*>(variables->getVariable(variable));
        };
        const size_t n = static_cast<size_t>(atoi(text(GUIElementTextWindow::mINPUT_VARIABLE)->getCurrentValue()));
        ++requests;
        const bool valid = n < entries.size();
        text(GUIElementTextWindow::mVALID_VARIABLE)->setVariableValue(valid ? "TRUE" : "false");
        text(GUIElementTextWindow::mOUTPUT_VARIABLE)->setVariableValue(valid ? entries[n].c_str() : "");
    }
    std::vector<std::string> entries;
    int requests = 0;
};

// A generic "Log" at 10, 20 to 110, 120 with a text window whose glyphs are 8 wide and 20 high.
std::string logScript(const std::string& window) {
    return "GUI_VARIABLE_STRING NAME TextWindowDataSourceCommandInput END\r\n"
           "GUI_VARIABLE_STRING NAME TextWindowDataSourceCommandIsOutputValid END\r\n"
           "GUI_VARIABLE_STRING NAME TextWindowDataSourceCommandOutputData END\r\n"
           "GUI_SCREEN\r\n"
           "  GUI_GENERIC NAME Log Z_PLANE 1 SCREEN_RECT 10 20 110 120\r\n"
           "    GUI_TEXT_WINDOW FONT test.font MATERIAL mat_text SCALE 1 2 " + window + "\r\n"
           "      DATA_SOURCE GUI_COMMAND LIST_SOURCE END END\r\n"
           "    END\r\n"
           "  END\r\n"
           "END\r\n";
}

// Rows as (top, glyph count): each character is drawn twice (black, then the colour).
std::vector<std::pair<float, int>> rows(const std::vector<DrawnQuad>& quads) {
    std::vector<std::pair<float, int>> result;
    for (size_t i = 0; i + 1 < quads.size(); i += 2) {
        if (result.empty() || result.back().first != quads[i].top) result.push_back({quads[i].top, 0});
        ++result.back().second;
    }
    return result;
}

}  // namespace

class TextWindowTest : public ElementsTest {
protected:
    GUIElementTextWindow* loadLog(std::vector<std::string> entries, const std::string& window = "") {
        gui = load(logScript(window));
        source = new ListSource(std::move(entries));
        gui->addAction(source);
        return generic(gui, "Log")->getTextWindow();
    }
    std::vector<std::pair<float, int>> frameRows() {
        renderer.clearDraws();
        gui->renderFrame();
        return rows(quadsOf("mat_text"));
    }
    GUI* gui = nullptr;
    ListSource* source = nullptr;
};

TEST_F(TextWindowTest, TheFirstAnswerSitsAtTheBottomAndLaterOnesStackAbove) {
    loadLog({"A", "BB", "CCC", "DDDD", "EEEEE", "FFFFFF"});
    // Five rows of 20 fit in 100: querying stops after the fifth answer.
    EXPECT_EQ(frameRows(), (std::vector<std::pair<float, int>>{{100, 1}, {80, 2}, {60, 3}, {40, 4}, {20, 5}}));
    EXPECT_EQ(source->requests, 5);
    const std::vector<DrawnQuad> quads = quadsOf("mat_text");
    EXPECT_EQ(rgba(quads[0].color), (std::vector<int>{0, 0, 0, 255}));
    EXPECT_EQ(rgba(quads[1].color), (std::vector<int>{184, 82, 0, 255}));
    EXPECT_EQ(ltrb(quads[1]), (std::vector<float>{10, 100, 18, 120}));
}

TEST_F(TextWindowTest, FewerLinesShrinkTheGenericToTheRowsUsed) {
    loadLog({"A", "B", "C"});
    EXPECT_EQ(frameRows(), (std::vector<std::pair<float, int>>{{60, 1}, {40, 1}, {20, 1}}));
    float l, t, r, b;
    generic(gui, "Log")->getScreenRect(&l, &t, &r, &b);
    EXPECT_FLOAT_EQ(b, 80);  // top 20 + 3 rows of 20
    EXPECT_EQ(source->requests, 4);  // the fourth answer was not valid
    EXPECT_EQ(frameRows().size(), 3u);
}

TEST_F(TextWindowTest, ScrollingByAPageIsPulledBackSoTheTopRowHoldsTheLastLine) {
    GUIElementTextWindow* window = loadLog({"0", "1", "2", "3", "4", "5", "6", "7"});
    frameRows();
    window->scroll(1, 0);
    // A page is 5 rows; only 8 lines exist, so the view starts at line 3 and ends with line 7.
    const std::vector<std::pair<float, int>> shown = frameRows();
    EXPECT_EQ(window->getFirstLine(), 3);
    ASSERT_EQ(shown.size(), 5u);
    const std::vector<DrawnQuad> quads = quadsOf("mat_text");
    const float digitU = static_cast<float>((('3' - 32) % 32) * 8) / 256;
    EXPECT_FLOAT_EQ(quads[0].u0, digitU);  // the bottom row shows the answer to request 3
    window->scroll(0, -10);
    frameRows();
    EXPECT_EQ(window->getFirstLine(), 0);
}

// Scrolling by any whole number a script writes stays within an int: the view is pulled back
// to the last page as for a single page.
TEST_F(TextWindowTest, ScrollingByTheLargestWholeNumbersIsPulledBackToo) {
    GUIElementTextWindow* window = loadLog({"0", "1", "2", "3", "4", "5", "6", "7"});
    frameRows();
    window->scroll(2147483647, 2147483647);
    frameRows();
    EXPECT_EQ(window->getFirstLine(), 3);
    window->scroll(2147483647, 0);
    window->scroll(2147483647, 0);
    frameRows();
    EXPECT_EQ(window->getFirstLine(), 3);
    window->scroll(-2147483647 - 1, -2147483647 - 1);
    window->scroll(-2147483647 - 1, 0);
    frameRows();
    EXPECT_EQ(window->getFirstLine(), 0);
}

// Infinite, NaN and huge numbers in a text window's script: the frame is drawn with defined
// conversions only (the sanitizer builds check), and the generic keeps a finite rectangle.
TEST_F(TextWindowTest, NumbersBeyondRangeStillDrawAFrame) {
    const std::pair<const char*, const char*> cases[] = {
        {"SCALE 1e39 2", "10 20 110 120"},  {"SCALE nan inf", "10 20 110 120"},
        {"SCALE -1e39 1e20", "10 20 110 120"}, {"SCALE 1 2", "10 20 inf 120"},
        {"SCALE 1 2", "nan -inf 1e39 nan"}, {"SCALE 1e20 1e20", "-1e30 -1e30 1e30 1e30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " / " + c.second);
        std::string script = logScript(c.first);
        script.replace(script.find("10 20 110 120"), 13, c.second);
        gui = load(script);
        source = new ListSource({"AAAA BBBB", "C"});
        gui->addAction(source);
        frameRows();
        float l, t, r, b;
        generic(gui, "Log")->getScreenRect(&l, &t, &r, &b);
        for (float edge : {l, t, r, b}) {
            EXPECT_TRUE(std::isfinite(edge)) << edge;
        }
    }
}

TEST_F(TextWindowTest, LongEntriesWrapAndReadTopToBottom) {
    // maxChars is 100 / 8 - 1 = 11: a word without blanks is cut every 12 characters.
    loadLog({std::string(30, 'X')});
    EXPECT_EQ(frameRows(), (std::vector<std::pair<float, int>>{{60, 6}, {40, 12}, {20, 12}}));
    // Blanks are break points; the blank stays at the end of its line.
    loadLog({"AAAA BBBB CCCC D"});
    EXPECT_EQ(frameRows(), (std::vector<std::pair<float, int>>{{40, 6}, {20, 10}}));
    // A single character left after the last cut is still shown.
    loadLog({std::string(12, 'X') + "Y"});
    EXPECT_EQ(frameRows(), (std::vector<std::pair<float, int>>{{40, 1}, {20, 12}}));
}

TEST_F(TextWindowTest, OnlyTheRowUnderTheMouseIsHighlighted) {
    loadLog({"A", "B", "C", "D", "E"}, "MATERIAL_INFO MATERIAL mat_highlight COLOR 0 0 255 128 END");
    GUIScreen* screen = gui->getCurrentScreen();
    screen->processMouseMove(50, 65);  // the row from 60 to 80
    frameRows();
    std::vector<DrawnQuad> highlight = quadsOf("mat_highlight");
    ASSERT_EQ(highlight.size(), 1u);
    EXPECT_EQ(ltrb(highlight[0]), (std::vector<float>{10, 60, 110, 80}));
    EXPECT_EQ(rgba(highlight[0].color), (std::vector<int>{0, 0, 255, 128}));
    // The highlight is drawn before the text, under it.
    std::vector<std::string> order;
    for (const RecordedDraw& draw : renderer.draws()) order.push_back(draw.material);
    EXPECT_EQ(order, (std::vector<std::string>{"mat_highlight", "mat_text"}));
    screen->processMouseMove(300, 65);  // outside the generic
    frameRows();
    EXPECT_TRUE(quadsOf("mat_highlight").empty());
}

TEST_F(TextWindowTest, EntriesBeyondTheLineMemoryAreLeftForTheFrame) {
    GUIElementTextWindow* window = loadLog(std::vector<std::string>(8, std::string(3000, 'W')));
    const std::vector<std::pair<float, int>> shown = frameRows();
    EXPECT_EQ(shown.size(), 5u);  // the window is full all the same
    EXPECT_LE(window->getPeakMemoryUsage(), GUIElementTextWindow::mTEXT_MEMORY_SIZE);
    EXPECT_LT(source->requests, 8);
}

TEST_F(TextWindowTest, DrawingAFrameAllocatesNothing) {
    loadLog({"One entry that wraps over two rows", "B", "C"},
            "MATERIAL_INFO MATERIAL mat_highlight END");
    gui->getCurrentScreen()->processMouseMove(50, 25);
    frameRows();
    frameRows();
    const MemoryCounters before = memoryTotalCounters();
    gui->renderFrame();
    const MemoryCounters after = memoryTotalCounters();
    EXPECT_EQ(after.allocations, before.allocations);
}

struct NarrowCase {
    const char* scale;  // SCALE x y of the 100-unit-wide window; glyphs are 8 x 10 at 1 x 1
    std::string entry;
    std::vector<int> glyphs;  // per row, bottom row first
};

void PrintTo(const NarrowCase& c, std::ostream* os) { *os << c.scale << " \"" << c.entry << "\""; }

class NarrowTextWindowTest : public TextWindowTest, public ::testing::WithParamInterface<NarrowCase> {};

TEST_P(NarrowTextWindowTest, EntriesAreCutAfterOneCharacterMoreThanTheWidthAllows) {
    loadLog({GetParam().entry}, GetParam().scale);
    std::vector<int> glyphs;
    for (const auto& row : frameRows()) glyphs.push_back(row.second);
    EXPECT_EQ(glyphs, GetParam().glyphs);
}

INSTANTIATE_TEST_SUITE_P(Widths, NarrowTextWindowTest,
                         ::testing::Values(
                             // 100 / 32 - 1 = 2 characters: cut every third.
                             NarrowCase{"SCALE 4 2", "ABCDEFG", {1, 3, 3}},
                             // Narrower than two blanks (100 / 56 - 1 = 0) or than one (100 / 104 - 1 = -1):
                             // one character to a line.
                             NarrowCase{"SCALE 7 2", "ABC", {1, 1, 1}},
                             NarrowCase{"SCALE 13 2", "ABC", {1, 1, 1}}));

TEST_F(TextWindowTest, ShortEntriesFillTheWholeEntryMemoryWhenScrolledFarBack) {
    // Entries of three characters take four bytes each: 2000 of them fit in the entry memory,
    // and a window scrolled far back collects them all before it is pulled back.
    std::vector<std::string> entries;
    for (int i = 0; i < 2000; ++i) entries.push_back(std::to_string(100 + i % 900));
    GUIElementTextWindow* window = loadLog(entries);
    window->scroll(0, 100000);
    EXPECT_EQ(frameRows().size(), 5u);
    EXPECT_EQ(source->requests, 2001);
    EXPECT_EQ(window->getFirstLine(), 2000 - 5);
}

TEST_F(TextWindowTest, AFontWithMetricsOutsideItsImageDrawsNothing) {
    const char* cellLines[] = {"cellsize 8 2147483647", "cellsize 8 10", "cellsize 8 10"};
    const char* blankLines[] = {"32 7 0 0 0", "32 2147483647 0 0 0", "32 -5 0 -5 0"};
    for (int i = 0; i < 3; ++i) {
        const std::string name = "hostile" + std::to_string(i) + ".font";
        renderer.addTexture(name + ".png", kFontTextureWidth, kFontTextureHeight);
        std::string metrics = std::string(cellLines[i]) + "\n";
        // Apart from the cell or blank line under test, the printable glyphs fit the image.
        for (int code = 0; code < 256; ++code) {
            if (code == 32)
                metrics += std::string(blankLines[i]) + "\n";
            else
                metrics += std::to_string(code) + (code > 32 && code <= 126 ? " 7 0 8 0\n" : " 0 0 0 0\n");
        }
        engine.addFile(name + ".dat", metrics);
        loadLog({"Some text", "More"}, "FONT " + name);
        EXPECT_TRUE(frameRows().empty()) << cellLines[i] << " / " << blankLines[i];
        float l, t, r, b;
        generic(gui, "Log")->getScreenRect(&l, &t, &r, &b);
        EXPECT_FLOAT_EQ(b, 120) << "the rectangle is kept";
    }
}

TEST_F(ElementsTest, TextWindowWithoutTheDataSourceVariablesShowsNothing) {
    GUI* gui = load("GUI_SCREEN GUI_GENERIC NAME Log Z_PLANE 1 SCREEN_RECT 0 0 100 100\r\n"
                    "  GUI_TEXT_WINDOW FONT test.font MATERIAL mat_text DATA_SOURCE GUI_COMMAND X END END END\r\n"
                    "END END\r\n");
    renderer.clearDraws();
    gui->renderFrame();
    EXPECT_TRUE(quadsOf("mat_text").empty());
    float l, t, r, b;
    generic(gui, "Log")->getScreenRect(&l, &t, &r, &b);
    EXPECT_FLOAT_EQ(b, 0);  // no rows: the rectangle shrinks to its top
}

TEST_F(ElementsTest, TextWindowWithAFailedFontKeepsItsRectangle) {
    GUI* gui = load("GUI_SCREEN GUI_GENERIC NAME Log Z_PLANE 1 SCREEN_RECT 0 0 100 100\r\n"
                    "  GUI_TEXT_WINDOW FONT missing.font MATERIAL mat_text END END END\r\n");
    gui->renderFrame();
    float l, t, r, b;
    generic(gui, "Log")->getScreenRect(&l, &t, &r, &b);
    EXPECT_FLOAT_EQ(b, 100);
}
