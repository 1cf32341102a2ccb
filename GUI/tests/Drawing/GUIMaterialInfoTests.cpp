// MATERIAL_INFO blocks as a menu author writes them, the quads they build, and how dependency
// states merge and blend them; and the cursor drawn from a GUI_CURSOR block.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "GUI/Drawing/GUICursor.h"
#include "GUI/Drawing/GUIDrawer.h"
#include "GUI/Drawing/GUIMaterialInfo.h"
#include "GUI/Drawing/GUIQuad.h"
#include "GUI/Resources/GUIResourceManager.h"
#include "GUI/Resources/GUITexture.h"
#include "GUI/Resources/GUIVariableMovie.h"
#include "GUI/Script/GUIParser.h"
#include "GUI/Variables/GUIVariableManager.h"
#include "support/DrawingServices.h"

namespace {

// Gives each test its own resource table, variables and parser on top of the recording services,
// with one 128 x 64 texture ready for blocks to name.
class GUIMaterialInfoTest : public DrawingServices {
protected:
    void SetUp() override {
        DrawingServices::SetUp();
        resources.initialize();
        variables.initialize();
        parser.initialize();
        renderer.addTexture("gui/button.tga", 128, 64);
    }

    // Points the parser at `text` (kept alive by the fixture).
    GUIParser* read(const std::string& text) {
        // The parser is given a pointer into this string, so the text has to be stored beyond the
        // call. Each call also replaces what the parser reads, so one block must be finished
        // before the next is handed over.
        scripts.push_back(text);
        parser.setParseData(&scripts.back()[0], -1);
        return &parser;
    }
    // The body starts after the MATERIAL_INFO word, directly with the attributes. The result
    // refers to textures and variables held by the fixture's managers.
    GUIMaterialInfo parsed(const std::string& body) {
        GUIMaterialInfo info;
        info.parse(read(body), &resources, &variables);
        return info;
    }
    // Runs through the whole text and offers each token to the variable manager, which reads the
    // rest of a declaration from the same parser. Call it before parsing a block that names the
    // variable with @, because an undeclared name leaves the texture unset.
    void declare(const std::string& text) {
        read(text);
        while (const char* token = parser.getNextToken())
            variables.parseForVariable(token, &parser, &resources);
    }

    GUIResourceManager resources;
    GUIVariableManager variables;
    GUIParser parser;
    std::vector<std::string> scripts;
};

// The rectangle is given as left, top, width and height but kept as edges: 10 + 30 = 40 and 20 +
// 40 = 60. A rotation of 450 is kept as 90, and an unknown word is passed over without ending the
// block.
TEST_F(GUIMaterialInfoTest, BlockReadsEveryAttribute) {
    GUIMaterialInfo info = parsed(
        "MATERIAL gui/button TEXTURE gui/button.tga TEXTURE_RECT_LTWH 10 20 30 40 "
        "COLOR 255 128 0 64 ROTATION 450 SOMETHING_ELSE END MATERIAL never");
    EXPECT_TRUE(info.hasMaterial && info.hasTexture && info.hasTextureRect && info.hasColor &&
                info.hasRotation);
    EXPECT_STREQ(resources.getMaterialName(info.materialIndex), "gui/button");
    ASSERT_NE(info.texture, nullptr);
    EXPECT_STREQ(info.texture->getName(), "gui/button.tga");
    EXPECT_EQ(info.textureRect[0], 10);
    EXPECT_EQ(info.textureRect[1], 20);
    EXPECT_EQ(info.textureRect[2], 40);
    EXPECT_EQ(info.textureRect[3], 60);
    EXPECT_EQ(info.rotation, 90.0f);
    // There are two marks: one for what must be loaded again, material and texture, and one for
    // look, such as colour. isChanged covers both.
    EXPECT_TRUE(info.loadChanged && info.lookChanged);
    EXPECT_TRUE(info.isChanged());
    // The key depends on the texture: a block with only a material gets -1.
    EXPECT_EQ(info.getSortKey(), 0);
    // Reading stopped at END.
    EXPECT_EQ(renderer.materialLoads("never"), 0);
}

TEST_F(GUIMaterialInfoTest, NumbersAreTruncatedTowardZero) {
    // In the second case each number is cut before the sum: top 2.5 becomes 2 and height 10.9
    // becomes 10, giving 12, where adding first would give 13. Rotations lose whole turns but keep
    // their sign, so -400 becomes -40.
    const struct {
        const char* block;
        float rotation;
        int rect[4];
    } cases[] = {
        {"ROTATION -30 TEXTURE_RECT 1.9 -2.9 3.5 4 END", -30.0f, {1, -2, 3, 4}},
        {"ROTATION -400 TEXTURE_RECT_LTWH -1.5 2.5 10.9 10.9 END", -40.0f, {-1, 2, 9, 12}},
        {"ROTATION 720 TEXTURE_RECT 0 0 0 0 END", 0.0f, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        GUIMaterialInfo info = parsed(c.block);
        EXPECT_FLOAT_EQ(info.rotation, c.rotation) << c.block;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(info.textureRect[i], c.rect[i]) << c.block << " " << i;
    }
}

TEST_F(GUIMaterialInfoTest, ColourValuesOutsideTheByteRangeAreHeldAtItsEnds) {
    // As for every other colour of a script: 300 is full red, not 44.
    GUIMaterialInfo info = parsed("COLOR 300 -5 255.9 99999999999 END");
    EXPECT_EQ(info.color.red, 255);
    EXPECT_EQ(info.color.green, 0);
    EXPECT_EQ(info.color.blue, 255);
    EXPECT_EQ(info.color.alpha, 255);
    // Within the range the fraction is dropped, not rounded, so 254.9 gives 254.
    GUIMaterialInfo inside = parsed("COLOR 254.9 1.5 0 -0.5 END");
    EXPECT_EQ(inside.color.red, 254);
    EXPECT_EQ(inside.color.green, 1);
    EXPECT_EQ(inside.color.blue, 0);
    EXPECT_EQ(inside.color.alpha, 0);
}

TEST_F(GUIMaterialInfoTest, BuiltQuadShowsThePixelRectangleColourAndRotation) {
    GUIMaterialInfo info = parsed(
        "MATERIAL gui/button TEXTURE gui/button.tga TEXTURE_RECT_LTWH 10 20 30 40 "
        "COLOR 255 128 0 64 ROTATION 450 END");
    GUIQuad quad;
    // The pixel edges are divided by the size passed in here, so callers must pass the real size
    // of the texture.
    info.build(&quad, 128, 64);
    EXPECT_FLOAT_EQ(quad.texture.left, 10.0f / 128);
    EXPECT_FLOAT_EQ(quad.texture.top, 20.0f / 64);
    EXPECT_FLOAT_EQ(quad.texture.right, 40.0f / 128);
    EXPECT_FLOAT_EQ(quad.texture.bottom, 60.0f / 64);
    unsigned char bytes[4];
    // Copied out as bytes to pin the order in memory, which the named fields would not show.
    std::memcpy(bytes, &quad.color, 4);
    EXPECT_EQ(bytes[0], 0);    // blue
    EXPECT_EQ(bytes[1], 128);  // green
    EXPECT_EQ(bytes[2], 255);  // red
    EXPECT_EQ(bytes[3], 64);   // alpha
    // The block keeps degrees and the quad radians. Only the screen rectangle turns; the texture
    // angle stays 0.
    EXPECT_NEAR(quad.screen.angle, 3.1415927f / 2, 1e-6);
    EXPECT_EQ(quad.texture.angle, 0.0f);
}

TEST_F(GUIMaterialInfoTest, BlockWithoutColourOrRectangleShowsTheWholeTextureInWhite) {
    GUIMaterialInfo info = parsed("MATERIAL gui/button END");
    GUIQuad quad;
    // The quad starts with other values to show that build resets what the block does not mention,
    // so a reused quad keeps nothing of its earlier look.
    quad.setColor(1, 2, 3, 4);
    quad.setTextureRect(0.2f, 0.2f, 0.3f, 0.3f);
    info.build(&quad, 128, 64);
    EXPECT_EQ(quad.texture.left, 0.0f);
    EXPECT_EQ(quad.texture.right, 1.0f);
    EXPECT_EQ(quad.texture.bottom, 1.0f);
    EXPECT_EQ(quad.color.red, 255);
    EXPECT_EQ(quad.color.alpha, 255);
    EXPECT_EQ(quad.screen.angle, 0.0f);
    EXPECT_EQ(info.getSortKey(), -1);
}

// A material that the renderer refuses ends up like one never named: loadInto answers false and
// the drawer stays without a material.
TEST_F(GUIMaterialInfoTest, UnloadableMaterialLeavesNothingToLoad) {
    renderer.refuseMaterial("gui/missing");
    GUIMaterialInfo info = parsed("MATERIAL gui/missing END");
    EXPECT_EQ(info.materialIndex, GUIMaterialInfo::NO_MATERIAL);
    GUIDrawer drawer;
    EXPECT_FALSE(info.loadInto(&drawer, &resources));
    EXPECT_EQ(drawer.getMaterial(), nullptr);
    GUIMaterialInfo none;
    EXPECT_FALSE(none.loadInto(&drawer, &resources));
}

TEST_F(GUIMaterialInfoTest, LoadIntoSetsTheDrawersMaterialAndTexture) {
    GUIMaterialInfo info = parsed("MATERIAL gui/button TEXTURE gui/button.tga END");
    GUIDrawer drawer;
    ASSERT_TRUE(info.loadInto(&drawer, &resources));
    EXPECT_STREQ(drawer.getMaterialName(), "gui/button");
    EXPECT_EQ(drawer.getTexture(), info.texture);
    int width = 0, height = 0;
    EXPECT_TRUE(drawer.getTextureSize(&width, &height));
    EXPECT_EQ(width, 128);
    // Straight after parsing, a load may be asked for only because of the change mark, since this
    // texture is not a variable.
    EXPECT_FALSE(info.needsLoad() && !info.loadChanged);
    info.clearChanged();
    EXPECT_FALSE(info.needsLoad());
    EXPECT_FALSE(info.isChanged());
}

// The block keeps the variable and not the texture it held when parsed, so a later change of value
// is seen without parsing again.
TEST_F(GUIMaterialInfoTest, TextureVariableIsFetchedAtEveryLoad) {
    renderer.addTexture("first.tga", 8, 8);
    renderer.addTexture("second.tga", 16, 16);
    declare("GUI_VARIABLE_TEXTURE NAME skin TEXTURE first.tga END");
    GUIMaterialInfo info = parsed("MATERIAL gui/button TEXTURE @skin END");
    ASSERT_NE(info.textureVariable, nullptr);
    info.clearChanged();
    // True even with the marks cleared: the block is not told when the variable changes, so it has
    // to ask for a load each time.
    EXPECT_TRUE(info.needsLoad());
    GUIDrawer drawer;
    ASSERT_TRUE(info.loadInto(&drawer, &resources));
    EXPECT_STREQ(drawer.getTexture()->getName(), "first.tga");
    variables.getVariable("skin")->setVariableValue("second.tga");
    ASSERT_TRUE(info.loadInto(&drawer, &resources));
    EXPECT_STREQ(drawer.getTexture()->getName(), "second.tga");
}

TEST_F(GUIMaterialInfoTest, TextureNamingAnUndeclaredVariableIsReportedAndLeftUnset) {
    GUIMaterialInfo info = parsed("TEXTURE @nothing COLOR 1 2 3 4 END");
    EXPECT_FALSE(info.hasTexture);
    EXPECT_EQ(info.textureVariable, nullptr);
    EXPECT_TRUE(info.hasColor) << "reading goes on after the bad name";
    EXPECT_NE(files.console().find("@nothing"), std::string::npos) << files.console();
}

TEST_F(GUIMaterialInfoTest, MovieImageIsShownWithItsRowsReversed) {
    renderer.openableVideos = {"intro.avi"};
    // The script says only intro; the movie is looked up with .avi added.
    files.add("intro.avi", "");
    declare("GUI_VARIABLE_MOVIE NAME film TEXTURE intro END");
    GUIMaterialInfo info = parsed("MATERIAL gui/movie TEXTURE @film TEXTURE_RECT 1 2 3 4 END");
    // The renderer owns the video and this only points at it. The sizes can be set after parsing
    // because build reads them when it is called.
    RecordingVideoTexture* video = renderer.videos().back().get();
    // Texture 256 x 256; the frame is reported at twice its shown size, so it is halved.
    video->sizes[0] = 256;
    video->sizes[1] = 256;
    video->sizes[2] = 320;
    video->sizes[3] = 480;
    GUIQuad quad;
    // The shown size is 320 / 2 = 160 by 480 / 2 = 240. Top gets 240 / 256 and bottom 0, which
    // turns the picture over. The block's own TEXTURE_RECT has no effect on a movie.
    info.build(&quad, 256, 256);
    EXPECT_FLOAT_EQ(quad.texture.left, 0.0f);
    EXPECT_FLOAT_EQ(quad.texture.top, 240.0f / 256);
    EXPECT_FLOAT_EQ(quad.texture.right, 160.0f / 256);
    EXPECT_FLOAT_EQ(quad.texture.bottom, 0.0f);

    // Freed: no video, nothing of the texture is shown.
    static_cast<GUIVariableMovie*>(variables.getVariable("film"))->Free();
    GUIQuad empty;
    info.build(&empty, 256, 256);
    EXPECT_EQ(empty.texture.right, 0.0f);
    EXPECT_EQ(empty.texture.bottom, 0.0f);
}

TEST_F(GUIMaterialInfoTest, MergeTakesWhatTheSourceHasAndMarksWhatChanged) {
    GUIMaterialInfo element = parsed("MATERIAL gui/button COLOR 255 255 255 255 ROTATION 10 END");
    // Parsing sets the marks, so they are cleared to let the checks below see only what the merge
    // does.
    element.clearChanged();

    GUIMaterialInfo sameMaterialNewColour = parsed("MATERIAL gui/button COLOR 255 0 0 255 END");
    EXPECT_TRUE(element.mergeFrom(sameMaterialNewColour));
    // The source names a material too, but the same one, so nothing has to be loaded again. Marks
    // follow differences in value, not which attributes are present.
    EXPECT_FALSE(element.loadChanged);
    EXPECT_TRUE(element.lookChanged);
    EXPECT_EQ(element.color.green, 0);
    EXPECT_EQ(element.rotation, 10.0f) << "what the source lacks stays";

    element.clearChanged();
    EXPECT_FALSE(element.mergeFrom(sameMaterialNewColour)) << "nothing differs any more";

    GUIMaterialInfo newMaterial = parsed("MATERIAL gui/other TEXTURE gui/button.tga END");
    EXPECT_TRUE(element.mergeFrom(newMaterial));
    EXPECT_TRUE(element.loadChanged);
    // The source has no colour, rectangle or rotation, so the look is untouched. This relies on
    // the marks having been cleared after the first merge.
    EXPECT_FALSE(element.lookChanged);
    EXPECT_EQ(element.materialIndex, newMaterial.materialIndex);
    EXPECT_EQ(element.texture, newMaterial.texture);
    EXPECT_TRUE(element.hasTexture);
}

// An attribute that both blocks have is interpolated, except the material, which comes from the
// first. One that only a single block has is taken over whole, whatever the fraction.
TEST_F(GUIMaterialInfoTest, BlendInterpolatesWhatBothHave) {
    GUIMaterialInfo a = parsed("MATERIAL gui/a TEXTURE_RECT 100 0 0 10 COLOR 255 0 10 255 END");
    GUIMaterialInfo b = parsed("MATERIAL gui/b TEXTURE_RECT 40 0 0 20 COLOR 0 255 10 0 ROTATION 30 END");
    GUIMaterialInfo out;
    out.blend(a, b, 0.5f);
    EXPECT_EQ(out.materialIndex, a.materialIndex) << "both have one: a's";
    // 100 + 0.5 * (40 - 100) = 70.
    EXPECT_EQ(out.textureRect[0], 70);
    EXPECT_EQ(out.textureRect[3], 15);
    EXPECT_EQ(out.color.alpha, 128) << "255 + trunc(-127.5) = 128";
    EXPECT_EQ(out.color.red, 128);
    // 0 + trunc(127.5) = 127. The cut applies to the step and not the sum, so red going down and
    // green going up stop at different values.
    EXPECT_EQ(out.color.green, 127);
    EXPECT_EQ(out.color.blue, 10);
    EXPECT_TRUE(out.hasRotation);
    EXPECT_EQ(out.rotation, 30.0f) << "only b has a rotation: b's";
    EXPECT_FALSE(out.hasTexture);
    EXPECT_FALSE(out.isChanged()) << "blending leaves the change marks alone";

    GUIMaterialInfo ends;
    ends.blend(a, b, 0.0f);
    EXPECT_EQ(ends.color.red, 255);
    // At fraction 1 the result is exactly the second block, with no rest from the truncation.
    ends.blend(a, b, 1.0f);
    EXPECT_EQ(ends.color.red, 0);
    EXPECT_EQ(ends.textureRect[0], 40);

    GUIMaterialInfo turning = parsed("ROTATION 350 END");
    GUIMaterialInfo further = parsed("ROTATION 370 END");  // stored as 10
    GUIMaterialInfo r;
    r.blend(turning, further, 0.25f);
    // 350 + 0.25 * (10 - 350) = 265. The blend runs between the stored numbers, so it turns back
    // through 340 degrees and does not take the short way of 20.
    EXPECT_FLOAT_EQ(r.rotation, 265.0f);
    GUIMaterialInfo empty;
    // r still holds a rotation from the blend before. Blending two empty blocks must clear it, so
    // a result can be reused without a reset.
    r.blend(empty, empty, 0.5f);
    EXPECT_FALSE(r.hasRotation || r.hasColor || r.hasTextureRect || r.hasMaterial || r.hasTexture);
}

// Shares the managers and the parser. The tests of the base fixture are not run again under this
// name.
class GUICursorTest : public GUIMaterialInfoTest {};

// The hot spot is the point of the cursor that lies on the mouse position, so it is subtracted:
// 100 - 4 = 96 and 50 - 2 = 48. The size is then added for the opposite corner, 128 and 80.
TEST_F(GUICursorTest, HotSpotAndSizePlaceTheCursorQuad) {
    renderer.addTexture("gui/cursor.tga", 32, 32);
    GUICursor cursor;
    cursor.parse(read("MATERIAL_INFO MATERIAL gui/cursor TEXTURE gui/cursor.tga END "
                      "HOTSPOT 4 2 SIZE 32 32 END"),
                 &resources, &variables);
    ASSERT_TRUE(cursor.isParsed());
    EXPECT_TRUE(cursor.hasMaterial());
    ASSERT_TRUE(cursor.draw(100, 50));
    const RecordedDraw& draw = renderer.draws().back();
    EXPECT_EQ(draw.material, "gui/cursor");
    // Six indices are the two triangles of one quad.
    ASSERT_EQ(draw.indexCount, 6);
    EXPECT_FLOAT_EQ(draw.vertices[0].x, 96);
    EXPECT_FLOAT_EQ(draw.vertices[0].y, 48);
    EXPECT_FLOAT_EQ(draw.vertices[3].x, 128);
    EXPECT_FLOAT_EQ(draw.vertices[3].y, 80);
    EXPECT_EQ(draw.baseTexture, renderer.textures().back().get());

    // Moving the mouse moves the one quad; the material is loaded once for setMaterial.
    ASSERT_TRUE(cursor.draw(0, 0));
    // The last draw is fetched again because `draw` refers to the first one. With the mouse at 0
    // the corner goes to -4 and is not held at the screen edge.
    EXPECT_FLOAT_EQ(renderer.draws().back().vertices[0].x, -4);
    EXPECT_EQ(renderer.draws().back().indexCount, 6);
    cursor.destroy();
    EXPECT_FALSE(cursor.isParsed());
    // After destroy the cursor can still be asked to draw and just answers false.
    EXPECT_FALSE(cursor.draw(10, 10));
    // The cursor must give back its material itself, while the resource manager is still alive.
    EXPECT_EQ(renderer.liveMaterials(), 0);
}

// Hot spot and size are both given, so the material alone decides. A cursor that was never parsed
// answers the same way, and neither reaches the renderer.
TEST_F(GUICursorTest, CursorWithoutUsableMaterialIsNotDrawn) {
    renderer.refuseMaterial("gui/missing");
    GUICursor cursor;
    cursor.parse(read("MATERIAL_INFO MATERIAL gui/missing END HOTSPOT 0 0 SIZE 16 16 END"), &resources,
                 &variables);
    EXPECT_FALSE(cursor.draw(10, 10));
    GUICursor unparsed;
    EXPECT_FALSE(unparsed.draw(10, 10));
    EXPECT_EQ(renderer.drawCount(), 0);
}

// Without a hot spot nothing is subtracted, so the corner is the mouse position itself. The far
// corner comes from the 24 x 16 texture: 10 + 24 = 34 and 20 + 16 = 36.
TEST_F(GUICursorTest, CursorWithoutSizeIsDrawnAtItsTexturesSize) {
    renderer.addTexture("gui/cursor.tga", 24, 16);
    GUICursor cursor;
    // The first END closes the material block, the second the cursor.
    cursor.parse(read("MATERIAL_INFO MATERIAL gui/cursor TEXTURE gui/cursor.tga END END"), &resources,
                 &variables);
    ASSERT_TRUE(cursor.draw(10, 20));
    const RecordedDraw& draw = renderer.draws().back();
    EXPECT_FLOAT_EQ(draw.vertices[0].x, 10);
    EXPECT_FLOAT_EQ(draw.vertices[0].y, 20);
    EXPECT_FLOAT_EQ(draw.vertices[3].x, 34);
    EXPECT_FLOAT_EQ(draw.vertices[3].y, 36);
}

}  // namespace
