// Captions: what text a caption shows (PARAMS formatting) and where its glyphs land (layout by
// the caption drawer).
#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "ElementsFixture.h"
#include "GUI/Elements/GUIElementCaption.h"
#include "GUI/Elements/GUIElementTextDrawer.h"
#include "GUI/Variables/GUIVariableFloat.h"
#include "GUI/Variables/GUIVariableManager.h"

namespace {

const char* const kVariables =
    "GUI_VARIABLE_INTEGER NAME Count INITIAL_VALUE 3 MIN_VALUE 0 MAX_VALUE 1000 END\r\n"
    "GUI_VARIABLE_INTEGER NAME Percent INITIAL_VALUE 50 MIN_VALUE 0 MAX_VALUE 100 END\r\n"
    "GUI_VARIABLE_FLOAT NAME Ratio INITIAL_VALUE 3.14159 MIN_VALUE 0 MAX_VALUE 10 END\r\n"
    "GUI_VARIABLE_STRING NAME Player VALUE Ada END\r\n"
    "GUI_VARIABLE_TEXTURE NAME Picture TEXTURE button.png END\r\n";

// A screen with one generic "Label" at 100, 50 to 300, 80 whose caption and drawer blocks are
// the given texts.
std::string labelScript(const std::string& caption, const std::string& drawer) {
    return std::string(kVariables) +
           "GUI_SCREEN NAME Main\r\n"
           "  GUI_GENERIC NAME Label Z_PLANE 1 SCREEN_RECT 100 50 300 80\r\n"
           "    GUI_CAPTION " + caption + " END\r\n"
           "    GUI_CAPTION_DRAWER FONT test.font MATERIAL mat_caption " + drawer + " END\r\n"
           "  END\r\n"
           "  GUI_GENERIC NAME Spare Z_PLANE 0 END\r\n"
           "END\r\n";
}

struct FormatCase {
    const char* caption;
    const char* expected;
    bool badFormat;
};

}  // namespace

class CaptionFormatTest : public ElementsTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(CaptionFormatTest, ShowsTheFormattedText) {
    const FormatCase& c = GetParam();
    GUI* gui = load(labelScript(c.caption, ""));
    engine.clearConsole();
    GUIElementCaption* caption = generic(gui, "Label")->getCaption();
    ASSERT_NE(caption, nullptr);
    EXPECT_STREQ(caption->format(), c.expected);
    EXPECT_EQ(engine.consoleLinesWith("Bad caption format string.").size(), c.badFormat ? 1u : 0u)
        << engine.console();
}

INSTANTIATE_TEST_SUITE_P(
    Params, CaptionFormatTest,
    ::testing::Values(
        FormatCase{"TEXT \"Score %d\" PARAMS Count END", "Score 3", false},
        FormatCase{"TEXT \"%.1f by %s\" PARAMS Ratio Player END", "3.1 by Ada", false},
        // The text before a "%%" pair and the pair itself are not output.
        FormatCase{"TEXT \"Done 100%% of %d\" PARAMS Count END", " of 3", false},
        // After the last parameter "%%" becomes "%".
        FormatCase{"TEXT \"%d%% full\" PARAMS Percent END", "50% full", false},
        // A parameter without a variable leaves its conversion to the next one.
        FormatCase{"TEXT \"Lives %d\" PARAMS NoSuchVariable Count END", "Lives 3", false},
        FormatCase{"TEXT \"Trailing   \"", "Trailing", false},
        FormatCase{"TEXT \" \"", " ", false},
        // No "%" left for a parameter: the unformatted text and a message.
        FormatCase{"TEXT \"No conversion\" PARAMS Count END", "No conversion", true},
        // A conversion that would read a second value is refused the same way.
        FormatCase{"TEXT \"%d and %s\" PARAMS Player END", "%d and %s", true},
        FormatCase{"TEXT \"%*d\" PARAMS Count END", "%*d", true},
        // A variable of a type no conversion fits is passed over like a missing one.
        FormatCase{"TEXT \"Lives %d\" PARAMS Picture Count END", "Lives 3", false},
        // PARAMS without TEXT has nothing to fill.
        FormatCase{"PARAMS Count END", "", true},
        // A lone "%" in the rest is kept as it is, not read as a conversion.
        FormatCase{"TEXT \"%d %s\" PARAMS Count END", "3 %s", false}));

// Only 199 characters of a parameter are kept, so a width or precision above that is formatted
// as 199, and the console hears of it once per caption, however often it is formatted again.
struct FieldCapCase {
    const char* caption;
    std::string start;  // what the text starts with
    size_t size;        // its whole length
    std::string end;    // what it ends with
    bool capped;
};

void PrintTo(const FieldCapCase& c, std::ostream* os) { *os << c.caption; }

class CaptionFieldCapTest : public ElementsTest, public ::testing::WithParamInterface<FieldCapCase> {};

TEST_P(CaptionFieldCapTest, WidthAndPrecisionStopAtTheKeptSize) {
    const FieldCapCase& c = GetParam();
    GUI* gui = load(labelScript(c.caption, ""));
    engine.clearConsole();
    GUIElementCaption* caption = generic(gui, "Label")->getCaption();
    ASSERT_NE(caption, nullptr);
    const std::string shown = caption->format();
    EXPECT_EQ(shown.size(), c.size);
    EXPECT_EQ(shown.substr(0, c.start.size()), c.start);
    EXPECT_EQ(shown.substr(shown.size() - std::min(shown.size(), c.end.size())), c.end);
    // Formatted again after a change of its variable: nothing more is said.
    static_cast<GUIVariableFloat*>(gui->getVariableManager()->getVariable("Ratio"))->setCurrentValue(2.5f);
    EXPECT_EQ(std::string(caption->format()).size(), c.size);
    EXPECT_EQ(engine.consoleLinesWith("a width or precision above 199 is taken as 199.").size(),
              c.capped ? 1u : 0u)
        << engine.console();
    EXPECT_TRUE(engine.consoleLinesWith("Bad caption format string.").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Fields, CaptionFieldCapTest,
    ::testing::Values(
        FieldCapCase{"TEXT \"%199d\" PARAMS Count END", std::string(198, ' '), 199, "3", false},
        FieldCapCase{"TEXT \"%250d\" PARAMS Count END", std::string(198, ' '), 199, "3", true},
        FieldCapCase{"TEXT \"%0250d\" PARAMS Count END", std::string(198, '0'), 199, "3", true},
        FieldCapCase{"TEXT \"%-250s|\" PARAMS Player END", "Ada ", 200, " |", true},
        FieldCapCase{"TEXT \"%.300f\" PARAMS Ratio END", "3.14159", 199, "", true},
        FieldCapCase{"TEXT \"%2147483647s\" PARAMS Player END", std::string(196, ' '), 199, "Ada", true},
        FieldCapCase{"TEXT \"%.999999999f\" PARAMS Ratio END", "3.14159", 199, "", true},
        FieldCapCase{"TEXT \"%.2147483647f\" PARAMS Ratio END", "3.14159", 199, "", true},
        // Beyond what an int holds, which the C formatter refuses outright.
        FieldCapCase{"TEXT \"%4294967297.4294967297f\" PARAMS Ratio END", "3.14159", 199, "", true}));

TEST_F(ElementsTest, CaptionIsDirtyWhileAParameterChangesAndCleanAfterTheFrame) {
    GUI* gui = load(labelScript("TEXT \"%.1f\" PARAMS Ratio END", ""));
    GUIElementCaption* caption = generic(gui, "Label")->getCaption();
    gui->renderFrame();
    EXPECT_FALSE(caption->isDirty());
    static_cast<GUIVariableFloat*>(gui->getVariableManager()->getVariable("Ratio"))->setCurrentValue(5.0f);
    EXPECT_TRUE(caption->isDirty());
    gui->renderFrame();
    EXPECT_FALSE(caption->isDirty());
}

TEST_F(ElementsTest, CaptionLongerThanTheSharedBufferIsCut) {
    const std::string longText(3000, 'x');
    GUI* gui = load(labelScript("TEXT " + longText + "%d PARAMS Count END", ""));
    const char* shown = generic(gui, "Label")->getCaption()->format();
    // The literal and the value share one piece of at most 199 characters.
    EXPECT_EQ(std::string(shown), std::string(199, 'x'));
    GUI* plain = load(labelScript("TEXT " + longText, ""));
    EXPECT_EQ(std::string(generic(plain, "Label")->getCaption()->format()).size(), 1023u);
}

// ---- Layout ---------------------------------------------------------------------------------

class CaptionLayoutTest : public ElementsTest {
protected:
    std::vector<DrawnQuad> drawLabel(const std::string& text, const std::string& drawer) {
        GUI* gui = load(labelScript("TEXT \"" + text + "\"", drawer));
        renderer.clearDraws();
        gui->renderFrame();
        return quadsOf("mat_caption");
    }
    static std::vector<float> lefts(const std::vector<DrawnQuad>& quads) {
        std::vector<float> result;
        for (const DrawnQuad& q : quads) result.push_back(q.left);
        return result;
    }
    static std::vector<float> tops(const std::vector<DrawnQuad>& quads) {
        std::vector<float> result;
        for (const DrawnQuad& q : quads) result.push_back(q.top);
        return result;
    }
};

TEST_F(CaptionLayoutTest, GlyphsLandSideBySideWithTheirFontCells) {
    const std::vector<DrawnQuad> quads = drawLabel("AB", "");
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(ltrb(quads[0]), (std::vector<float>{100, 50, 108, 60}));
    EXPECT_EQ(ltrb(quads[1]), (std::vector<float>{108, 50, 116, 60}));
    // 'A' is the 34th present glyph: cell row 1 of 32-cell rows; x from the metrics is 8.
    EXPECT_FLOAT_EQ(quads[0].u0, 8.0f / 256);
    EXPECT_FLOAT_EQ(quads[0].u1, 15.0f / 256);
    EXPECT_FLOAT_EQ(quads[0].v0, 10.0f / 64);
    EXPECT_FLOAT_EQ(quads[0].v1, 20.0f / 64);
    EXPECT_EQ(rgba(quads[0].color), (std::vector<int>{255, 224, 0, 255}));  // the default focus colour
}

TEST_F(CaptionLayoutTest, FocusGenericUsesTheFocusColour) {
    GUI* gui = load(labelScript("TEXT A", "COLORS 1 0 0 1 0 0 1 0.5"));
    renderer.clearDraws();
    gui->renderFrame();  // the only generic has the focus since loading
    ASSERT_EQ(quadsOf("mat_caption").size(), 1u);
    EXPECT_EQ(rgba(quadsOf("mat_caption")[0].color), (std::vector<int>{255, 0, 0, 255}));
    gui->setFocus("Spare");
    gui->getCurrentScreen()->render(true);
    EXPECT_EQ(rgba(quadsOf("mat_caption")[0].color), (std::vector<int>{0, 0, 255, 127}));
}

TEST_F(CaptionLayoutTest, TruncateEndsTheOnlyLineWithThreeOverlappingDots) {
    const std::vector<DrawnQuad> quads = drawLabel("ABCDEFGHIJKLMNOP", "TRUNCATE 100");
    // Eleven letters fit (88 + the next two letters 16 would pass 100), then three dots, each
    // placed 2 units closer than a full advance.
    ASSERT_EQ(quads.size(), 14u);
    EXPECT_FLOAT_EQ(quads[10].left, 100 + 80);
    EXPECT_EQ(lefts(std::vector<DrawnQuad>(quads.begin() + 11, quads.end())),
              (std::vector<float>{188, 194, 200}));
    const float dotU = static_cast<float>(((('.' - 32) % 32) * 8)) / 256;
    for (size_t i = 11; i < quads.size(); ++i) {
        EXPECT_FLOAT_EQ(quads[i].u0, dotU);
        EXPECT_FLOAT_EQ(quads[i].top, 50);
    }
}

TEST_F(CaptionLayoutTest, CenterJustifiesEachWrappedLineWithinTheWrapWidth) {
    // "AAAAAAAA " is 72 wide, "BBBBBBBB" 64: each centred in 100 units from the left edge 100.
    const std::vector<DrawnQuad> quads = drawLabel("AAAAAAAA BBBBBBBB", "WRAP 100 JUSTIFY CENTER");
    ASSERT_EQ(quads.size(), 17u);
    EXPECT_FLOAT_EQ(quads[0].left, 114);
    EXPECT_FLOAT_EQ(quads[0].top, 50);
    EXPECT_FLOAT_EQ(quads[9].left, 118);
    EXPECT_FLOAT_EQ(quads[9].top, 60);
    EXPECT_FLOAT_EQ(drawLabel("AB", "WRAP 100 JUSTIFY RIGHT")[0].left, 184);
    // Without WRAP or TRUNCATE, JUSTIFY changes nothing.
    EXPECT_FLOAT_EQ(drawLabel("AB", "JUSTIFY CENTER")[0].left, 100);
}

// A wrap width that is not finite or huge is held at the script number limit: the label fits
// on one line (justified far to the right it lies off the screen), placed by defined
// conversions only (the sanitizer builds check).
TEST_F(CaptionLayoutTest, HugeOrInfiniteWrapWidthsKeepTheLabelOnOneLine) {
    const size_t unwrapped = drawLabel("AB CD", "").size();
    EXPECT_EQ(drawLabel("AB CD", "WRAP 1e39").size(), unwrapped);
    EXPECT_EQ(drawLabel("AB CD", "WRAP inf").size(), unwrapped);
    for (const char* drawer : {"WRAP 1e39", "WRAP inf", "WRAP 1e39 JUSTIFY RIGHT", "WRAP nan JUSTIFY CENTER",
                               "WRAP -1e39 JUSTIFY CENTER", "TRUNCATE -inf JUSTIFY RIGHT"}) {
        SCOPED_TRACE(drawer);
        const std::vector<DrawnQuad> quads = drawLabel("AB CD", drawer);
        for (const DrawnQuad& quad : quads) {
            EXPECT_TRUE(std::isfinite(quad.left));
            EXPECT_FLOAT_EQ(quad.top, quads[0].top);
        }
    }
}

TEST_F(CaptionLayoutTest, EscapesBreakLinesAndDropButtonNames) {
    for (const char* text : {"AB\\NCD", "AB\\nCD"}) {
        const std::vector<DrawnQuad> quads = drawLabel(text, "");
        ASSERT_EQ(quads.size(), 4u) << text;
        EXPECT_EQ(lefts(quads), (std::vector<float>{100, 108, 100, 108})) << text;
        EXPECT_EQ(tops(quads), (std::vector<float>{50, 50, 60, 60})) << text;
    }
    const std::vector<DrawnQuad> button = drawLabel("\\X_BUTTON AB", "");
    EXPECT_EQ(lefts(button), (std::vector<float>{100, 108, 116}));  // the blank, A and B
    // A backslash that starts no escape is an ordinary character.
    EXPECT_EQ(drawLabel("A\\QB", "").size(), 4u);
}

TEST_F(CaptionLayoutTest, VerticalPlacementUsesTheTextHeight) {
    EXPECT_FLOAT_EQ(drawLabel("A", "VERTICAL BOTTOM")[0].top, 70);        // 80 - 10
    EXPECT_FLOAT_EQ(drawLabel("A", "VERTICAL CENTER")[0].top, 60);        // 65 - 5
    EXPECT_FLOAT_EQ(drawLabel("A\\NB", "VERTICAL BOTTOM")[1].top, 70);    // the last line's bottom at 80
    EXPECT_FLOAT_EQ(drawLabel("A", "VERTICAL SIDEWAYS")[0].top, 50);      // unknown word: TOP stays
}

TEST_F(CaptionLayoutTest, DropShadowDrawsABlackCopyOneUnitDownRight) {
    const std::vector<DrawnQuad> quads = drawLabel("A", "DROPSHADOW YES COLORS 1 1 1 1 1 1 1 0.5");
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(ltrb(quads[0]), (std::vector<float>{101, 51, 109, 61}));
    EXPECT_EQ(rgba(quads[0].color), (std::vector<int>{0, 0, 0, 255}));  // the generic has focus
    EXPECT_EQ(ltrb(quads[1]), (std::vector<float>{100, 50, 108, 60}));
}

TEST_F(CaptionLayoutTest, WordWiderThanTheWrapWidthIsCutWhereTheLineIsFull) {
    const std::vector<DrawnQuad> quads = drawLabel(std::string(20, 'W') + " X", "WRAP 100");
    ASSERT_EQ(quads.size(), 22u);
    // Twelve letters fill 96 of the 100 units; the rest of the word and " X" follow below.
    EXPECT_FLOAT_EQ(quads[11].top, 50);
    EXPECT_FLOAT_EQ(quads[12].left, 100);
    EXPECT_FLOAT_EQ(quads[12].top, 60);
    EXPECT_FLOAT_EQ(quads[21].top, 60);
}

TEST_F(CaptionLayoutTest, QuadsAreRebuiltOnlyWhenTheCaptionChanges) {
    GUI* gui = load(labelScript("TEXT \"%.0f\" PARAMS Ratio END", ""));
    gui->renderFrame();
    ASSERT_EQ(quadsOf("mat_caption").size(), 1u);  // "3"
    GUIVariableFloat* ratio = static_cast<GUIVariableFloat*>(gui->getVariableManager()->getVariable("Ratio"));
    // A change nobody reports is not seen: the drawer repeats the quads it holds.
    ratio->setCurrentValue(7.0f);
    ratio->SetModified(false);
    gui->renderFrame();
    EXPECT_EQ(quadsOf("mat_caption").size(), 1u);
    ratio->setCurrentValue(10.0f);
    gui->renderFrame();
    EXPECT_EQ(quadsOf("mat_caption").size(), 2u);  // "10"
}

TEST_F(ElementsTest, CaptionDrawerWithoutMaterialDrawsNothingAndSaysSo) {
    GUI* gui = load(std::string(kVariables) +
                    "GUI_SCREEN GUI_GENERIC NAME Label Z_PLANE 1 SCREEN_RECT 0 0 100 20\r\n"
                    "  GUI_CAPTION TEXT Hello END GUI_CAPTION_DRAWER FONT test.font END END END\r\n");
    EXPECT_EQ(engine.consoleLinesWith("GUI_CAPTION_DRAWER: no usable MATERIAL").size(), 1u);
    renderer.clearDraws();
    gui->renderFrame();
    EXPECT_TRUE(renderer.draws().empty());
}
