// What a menu author sees of a drawer: where quads land, how they are tinted, how the batch
// grows, and that unchanged frames cost nothing but a draw call.
#include <cmath>
#include <cstring>

#include "GUI/Drawing/GUIDrawer.h"
#include "GUI/Drawing/GUIQuad.h"
#include "GUI/Drawing/GUIQuadState.h"
#include "GUI/Resources/GUITexture.h"
#include "Platform/Memory.h"
#include "support/DrawingServices.h"

namespace {

// Angles are given to setAngle() in radians. This value is rounded, which is one reason why the
// rotated corners are compared with a tolerance.
const float kPi = 3.14159265f;

// Sets only the screen rectangle. Colour and texture rectangle keep the quad's defaults, which for
// the texture means the full range from 0 to 1.
GUIQuad quadAt(float left, float top, float right, float bottom) {
    GUIQuad quad;
    quad.screen.set(left, top, right, bottom);
    return quad;
}

// Runs drawers against a renderer that records each draw and each material it hands out, so that
// the tests can look at the arrays a drawer submitted.
class GUIDrawerTest : public DrawingServices {
protected:
    // Draws and returns what the renderer saw.
    const RecordedDraw& drawOnce(GUIDrawer& drawer) {
        // The returned reference points at the newest record, so finish reading it before drawing
        // again, as a further draw may move the records. The check is EXPECT because gtest's fatal
        // assertions cannot be used in a function that returns a value.
        const int before = renderer.drawCount();
        drawer.draw();
        EXPECT_EQ(renderer.drawCount(), before + 1);
        return renderer.draws().back();
    }
};

TEST_F(GUIDrawerTest, BatchGrowsByOneThenDoubleThenEight) {
    GUIDrawer drawer;
    ASSERT_TRUE(drawer.setMaterial("gui/button"));
    drawer.clear();
    // quads added -> capacity afterwards: 1 -> 2 -> 6 -> 14 -> 22
    const struct {
        // Each row is a total, not an amount to add. The capacity grows by 1, 1, 4, 8, 8 and 8,
        // and the rows sit on both sides of the steps: 6 quads still fit in 6, the seventh makes
        // it 14.
        int quads;
        uint32_t capacity;
    } steps[] = {{1, 1}, {2, 2}, {3, 6}, {6, 6}, {7, 14}, {14, 14}, {15, 22}, {22, 22}, {23, 30}};
    // Carried from row to row, so the same drawer keeps growing and a row adds only what is
    // missing to its total.
    int added = 0;
    for (const auto& step : steps) {
        for (; added < step.quads; ++added) {
            GUIQuad quad = quadAt(float(added), 0, float(added) + 1, 1);
            ASSERT_TRUE(drawer.addQuad(&quad));
        }
        EXPECT_EQ(drawer.getQuadCapacity(), step.capacity) << "after " << step.quads << " quads";
        EXPECT_EQ(drawer.getQuadCount(), uint32_t(step.quads));
    }
}

TEST_F(GUIDrawerTest, ThreeQuadsDrawEighteenIndicesOverTwelveVertices) {
    GUIDrawer drawer;
    ASSERT_TRUE(drawer.setMaterial("gui/button"));
    drawer.clear();
    GUIQuad quads[3] = {quadAt(10, 20, 110, 70), quadAt(200, 100, 240, 140), quadAt(0, 400, 640, 480)};
    for (GUIQuad& quad : quads) ASSERT_TRUE(drawer.addQuad(&quad));
    EXPECT_EQ(drawer.getQuadCapacity(), 6u);

    const RecordedDraw& draw = drawOnce(drawer);
    EXPECT_EQ(draw.mode, 4);
    EXPECT_EQ(draw.material, "gui/button");
    // The counts follow the quads in use, 3 * 6 indices and 3 * 4 vertices, although the arrays
    // already have room for six quads.
    EXPECT_EQ(draw.indexCount, 18);
    EXPECT_EQ(draw.vertexCount, 12);
    EXPECT_EQ(draw.colorCount, 12);
    EXPECT_EQ(draw.texCoordCount, 12);

    // Two triangles per quad: v, v+1, v+3, v, v+3, v+2.
    for (int q = 0; q < 3; ++q) {
        // Each quad has four vertices of its own, so the second one gives 4, 5, 7, 4, 7, 6.
        const int v = 4 * q;
        const RenderIndex expected[6] = {RenderIndex(v), RenderIndex(v + 1), RenderIndex(v + 3),
                                         RenderIndex(v), RenderIndex(v + 3), RenderIndex(v + 2)};
        for (int i = 0; i < 6; ++i) EXPECT_EQ(draw.indices[6 * q + i], expected[i]) << q << "/" << i;
    }
    // Corners top-left, top-right, bottom-left, bottom-right, unchanged GUI coordinates.
    const RenderVector3* v = &draw.vertices[4];
    EXPECT_FLOAT_EQ(v[0].x, 200);
    EXPECT_FLOAT_EQ(v[0].y, 100);
    EXPECT_FLOAT_EQ(v[1].x, 240);
    EXPECT_FLOAT_EQ(v[1].y, 100);
    EXPECT_FLOAT_EQ(v[2].x, 200);
    EXPECT_FLOAT_EQ(v[2].y, 140);
    EXPECT_FLOAT_EQ(v[3].x, 240);
    EXPECT_FLOAT_EQ(v[3].y, 140);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(draw.vertices[i].z, 0.0f);
        EXPECT_EQ(draw.vertices[i].w, 0.0f);
    }
    // Entry 8 begins the third quad; its coordinates come from the default texture rectangle.
    const RenderVector2* t = &draw.texCoords[8];
    EXPECT_EQ(t[0].u, 0.0f);
    EXPECT_EQ(t[0].v, 0.0f);
    EXPECT_EQ(t[1].u, 1.0f);
    EXPECT_EQ(t[1].v, 0.0f);
    EXPECT_EQ(t[2].u, 0.0f);
    EXPECT_EQ(t[2].v, 1.0f);
    EXPECT_EQ(t[3].u, 1.0f);
    EXPECT_EQ(t[3].v, 1.0f);
}

TEST_F(GUIDrawerTest, ColourStreamIsSixteenByteAlignedInMemoryOrderBlueGreenRedAlpha) {
    GUIDrawer drawer;
    ASSERT_TRUE(drawer.setMaterial("gui/button"));
    // Grow through several reallocations so the alignment is not an accident of the first block.
    for (int i = 0; i < 9; ++i) {
        GUIQuad quad = quadAt(0, 0, 10, 10);
        // The arguments are red, green, blue, alpha, the reverse of the memory order for the three
        // colours. Four different values make a swapped pair visible.
        quad.setColor(255, 128, 0, 64);
        ASSERT_TRUE(drawer.addQuad(&quad));
    }
    const RecordedDraw& draw = drawOnce(drawer);
    EXPECT_EQ(draw.colorAddress % 16, 0u);
    EXPECT_EQ(draw.colorElementSize, 4);
    unsigned char bytes[4];
    // Copied out as raw bytes, since reading the fields by name would not show their order in
    // memory.
    std::memcpy(bytes, &draw.colors[0], 4);
    EXPECT_EQ(bytes[0], 0);    // blue
    EXPECT_EQ(bytes[1], 128);  // green
    EXPECT_EQ(bytes[2], 255);  // red
    EXPECT_EQ(bytes[3], 64);   // alpha
}

TEST_F(GUIDrawerTest, QuadsThatWouldNotShowAreDroppedButAccepted) {
    struct Case {
        const char* what;
        GUIQuad quad;
    };
    GUIQuad transparent = quadAt(0, 0, 10, 10);
    transparent.setColor(255, 255, 255, 0);
    const Case cases[] = {
        {"alpha 0", transparent},
        {"0.005 wide", quadAt(5, 5, 5.005f, 20)},
        {"0.005 high", quadAt(5, 5, 20, 5.005f)},
        {"inside out", quadAt(20, 5, 10, 20)},
    };
    for (const Case& c : cases) {
        // A new drawer for each case, so the count of 0 belongs to that case alone.
        GUIDrawer drawer;
        ASSERT_TRUE(drawer.setMaterial("gui/button"));
        // A dropped quad still returns true, so the result tells callers nothing about whether the
        // quad was stored. False is expected below for a null pointer.
        EXPECT_TRUE(drawer.addQuad(&c.quad)) << c.what;
        EXPECT_EQ(drawer.getQuadCount(), 0u) << c.what;
    }
    GUIDrawer drawer;
    EXPECT_FALSE(drawer.addQuad(nullptr));
}

TEST_F(GUIDrawerTest, QuadColoursAreModulatedByTheDrawingState) {
    GUIDrawer drawer;
    ASSERT_TRUE(drawer.setMaterial("gui/button"));
    {
        // A state is in force from its construction to the end of its block; the braces in this
        // test decide which states apply to which quad.
        GUIQuadState state(true);
        const RenderColor halfAlpha = {255, 255, 255, 128};
        // The expected alpha of 127 is 255 * 128 / 256 rounded down, so this state must hold
        // exactly 128. Had the 128 itself been multiplied by a starting 255 first, the quad would
        // end up at 126.
        state.modulateColor(&halfAlpha, true);
        GUIQuad white = quadAt(0, 0, 10, 10);
        ASSERT_TRUE(drawer.addQuad(&white));
        {
            // Nested state: its colour multiplies with the outer one.
            GUIQuadState inner(true);
            const RenderColor redHalf = {255, 255, 128, 255};  // blue, green, red, alpha
            inner.modulateColor(&redHalf, false);
            GUIQuad second = quadAt(20, 0, 30, 10);
            ASSERT_TRUE(drawer.addQuad(&second));
        }
        {
            GUIQuadState hidden(true);
            const RenderColor clear = {255, 255, 255, 0};
            hidden.modulateColor(&clear, true);
            GUIQuad third = quadAt(40, 0, 50, 10);
            // The state's alpha of 0 makes the quad invisible, so it is accepted and left out,
            // just like a quad that is transparent itself.
            EXPECT_TRUE(drawer.addQuad(&third));
        }
        {
            // A faint state that rounds a faint quad's alpha down to 0 drops it too.
            GUIQuadState faint(true);
            const RenderColor almostClear = {255, 255, 255, 2};
            faint.modulateColor(&almostClear, true);
            GUIQuad quad = quadAt(60, 0, 70, 10);
            quad.setColor(255, 255, 255, 100);
            // 100 * 2 / 256 is below 1 and rounds down to 0.
            EXPECT_TRUE(drawer.addQuad(&quad));
        }
    }
    ASSERT_EQ(drawer.getQuadCount(), 2u);
    // The states have ended by now, yet their tints show in the draw: the colours are worked out
    // when a quad is added, not when it is drawn.
    const RecordedDraw& draw = drawOnce(drawer);
    for (int corner = 0; corner < 4; ++corner) {
        const RenderColor& c = draw.colors[corner];
        // Multiplying and dividing by 256 loses a little even for full values: 255 * 255 / 256
        // gives 254.
        EXPECT_EQ(c.alpha, 127);
        EXPECT_EQ(c.red, 254);
        EXPECT_EQ(c.green, 254);
        EXPECT_EQ(c.blue, 254);
        // Inner state: red 255 * 128 / 256 = 127, green 254, alpha 128 * 255 / 256 = 127; the
        // white quad under it: red 127 * 255 / 256 = 126, green 253, alpha 126.
        const RenderColor& d = draw.colors[4 + corner];
        EXPECT_EQ(d.red, 126);
        EXPECT_EQ(d.green, 253);
        EXPECT_EQ(d.blue, 253);
        EXPECT_EQ(d.alpha, 126);
    }
}

TEST_F(GUIDrawerTest, QuadTurnedAQuarterKeepsItsCentreAndMovesTopLeftToBottomLeft) {
    GUIDrawer drawer;
    ASSERT_TRUE(drawer.setMaterial("gui/button"));
    // A square, so that after a quarter turn each corner lands exactly on the place of another.
    GUIQuad quad = quadAt(100, 100, 140, 140);
    quad.screen.setAngle(kPi / 2);
    ASSERT_TRUE(drawer.addQuad(&quad));
    const RecordedDraw& draw = drawOnce(drawer);
    const RenderVector3* v = draw.vertices.data();
    // Anticlockwise on the screen: the top-left corner lands on the old bottom-left.
    EXPECT_NEAR(v[0].x, 100, 1e-4);
    EXPECT_NEAR(v[0].y, 140, 1e-4);
    EXPECT_NEAR(v[1].x, 100, 1e-4);
    EXPECT_NEAR(v[1].y, 100, 1e-4);  // top-right -> old top-left
    EXPECT_NEAR(v[2].x, 140, 1e-4);
    EXPECT_NEAR(v[2].y, 140, 1e-4);  // bottom-left -> old bottom-right
    EXPECT_NEAR(v[3].x, 140, 1e-4);
    EXPECT_NEAR(v[3].y, 100, 1e-4);
    // The mean of the four corners is the centre, which the turn must leave at (120, 120).
    const float cx = (v[0].x + v[1].x + v[2].x + v[3].x) / 4;
    const float cy = (v[0].y + v[1].y + v[2].y + v[3].y) / 4;
    EXPECT_NEAR(cx, 120, 1e-4);
    EXPECT_NEAR(cy, 120, 1e-4);
}

TEST_F(GUIDrawerTest, RectangularQuadTurnsAboutItsCentre) {
    GUIDrawer drawer;
    ASSERT_TRUE(drawer.setMaterial("gui/button"));
    GUIQuad quad = quadAt(0, 0, 40, 20);
    quad.screen.setAngle(kPi / 6);
    ASSERT_TRUE(drawer.addQuad(&quad));
    const RecordedDraw& draw = drawOnce(drawer);
    const RenderVector3* v = draw.vertices.data();
    const float c = std::cos(kPi / 6), s = std::sin(kPi / 6);
    // Each corner is its unrotated offset from the centre (20, 10) turned anticlockwise on screen.
    const float offsets[4][2] = {{-20, -10}, {20, -10}, {-20, 10}, {20, 10}};
    for (int i = 0; i < 4; ++i) {
        const float dx = offsets[i][0], dy = offsets[i][1];
        EXPECT_NEAR(v[i].x, 20 + dx * c + dy * s, 1e-4) << i;
        EXPECT_NEAR(v[i].y, 10 - dx * s + dy * c, 1e-4) << i;
    }
}

TEST_F(GUIDrawerTest, TextureRectangleTurnsTheOppositeWay) {
    GUIDrawer drawer;
    ASSERT_TRUE(drawer.setMaterial("gui/button"));
    GUIQuad quad = quadAt(0, 0, 10, 10);
    quad.texture.setAngle(kPi / 2);
    ASSERT_TRUE(drawer.addQuad(&quad));
    const RecordedDraw& draw = drawOnce(drawer);
    const RenderVector2* t = draw.texCoords.data();
    // The negated angle turns the texture's top-left corner to its top-right.
    EXPECT_NEAR(t[0].u, 1, 1e-5);
    EXPECT_NEAR(t[0].v, 0, 1e-5);
    EXPECT_NEAR(t[1].u, 1, 1e-5);
    EXPECT_NEAR(t[1].v, 1, 1e-5);
    EXPECT_NEAR(t[2].u, 0, 1e-5);
    EXPECT_NEAR(t[2].v, 0, 1e-5);
    EXPECT_NEAR(t[3].u, 0, 1e-5);
    EXPECT_NEAR(t[3].v, 1, 1e-5);
    // The screen rectangle is not turned by the texture angle.
    EXPECT_EQ(draw.vertices[0].x, 0.0f);
    EXPECT_EQ(draw.vertices[0].y, 0.0f);
}

TEST_F(GUIDrawerTest, MaterialIsSetUpInInterfaceOrder) {
    GUIDrawer drawer;
    ASSERT_TRUE(drawer.setMaterial("gui/button"));
    GUIQuad quad = quadAt(0, 0, 10, 10);
    ASSERT_TRUE(drawer.addQuad(&quad));
    drawer.draw();
    // The first draw binds to a freshly loaded material.
    const RecordingMaterial& bound = *renderer.materials().back();
    // The streams must be bound between beginGeometry and the second commitSettings, and the
    // texture parameter is looked up before the first commit.
    const std::vector<std::string> expected = {"setUp",
                                               "guiOptionA(1)",
                                               "guiOptionB(1)",
                                               "findTextureParameter base",
                                               "commitSettings",
                                               "beginGeometry",
                                               "bindIndexStream iBase",
                                               "bindVertexStream vBase",
                                               "bindColorStream cBase",
                                               "bindTexCoordStream tcBase",
                                               "commitSettings"};
    EXPECT_EQ(bound.calls, expected);
    // The material loaded by setMaterial() was released when the fresh one took its place.
    EXPECT_EQ(renderer.liveMaterials(), 1);
}

TEST_F(GUIDrawerTest, SameMaterialNameLoadsOnceAndUnknownNameKeepsTheOldMaterial) {
    renderer.refuseMaterial("gui/missing");
    GUIDrawer drawer;
    ASSERT_TRUE(drawer.setMaterial("gui/button"));
    // Setting the name already held succeeds without another load.
    ASSERT_TRUE(drawer.setMaterial("gui/button"));
    EXPECT_EQ(renderer.materialLoads("gui/button"), 1);
    RenderMaterial* held = drawer.getMaterial();
    // The new material is tried before the old one is let go, so a failed change leaves pointer
    // and name as they were.
    EXPECT_FALSE(drawer.setMaterial("gui/missing"));
    EXPECT_EQ(drawer.getMaterial(), held);
    EXPECT_STREQ(drawer.getMaterialName(), "gui/button");
    ASSERT_TRUE(drawer.setMaterial("gui/other"));
    EXPECT_EQ(renderer.liveMaterials(), 1) << "the old material is released when another is set";
}

TEST_F(GUIDrawerTest, UnchangedFramesBindNothingAnewAndChangesUpdateCountsInPlace) {
    GUIDrawer drawer;
    ASSERT_TRUE(drawer.setMaterial("gui/button"));
    for (int i = 0; i < 5; ++i) {
        GUIQuad quad = quadAt(float(i * 10), 0, float(i * 10 + 5), 5);
        ASSERT_TRUE(drawer.addQuad(&quad));
    }
    drawer.draw();
    const int loads = renderer.materialLoads("gui/button");
    const RecordingMaterial* material = renderer.materials().back().get();
    // Taken after the first draw, which does the binding; later draws have to leave this number
    // alone.
    const int binds = material->bindCount;
    drawer.draw();
    drawer.draw();
    EXPECT_EQ(material->bindCount, binds);
    EXPECT_EQ(renderer.materialLoads("gui/button"), loads);
    EXPECT_EQ(renderer.draws().back().indexCount, 30);

    // Fewer quads within the same arrays: the bound records follow without a new binding.
    drawer.clear();
    GUIQuad quad = quadAt(300, 300, 310, 310);
    ASSERT_TRUE(drawer.addQuad(&quad));
    const RecordedDraw& draw = drawOnce(drawer);
    EXPECT_EQ(material->bindCount, binds);
    EXPECT_EQ(draw.indexCount, 6);
    EXPECT_EQ(draw.vertexCount, 4);
    EXPECT_FLOAT_EQ(draw.vertices[0].x, 300);

    // Quads added after a draw append to what was drawn.
    GUIQuad more = quadAt(400, 300, 410, 310);
    ASSERT_TRUE(drawer.addQuad(&more));
    const RecordedDraw& appended = drawOnce(drawer);
    EXPECT_EQ(appended.indexCount, 12);
    EXPECT_FLOAT_EQ(appended.vertices[0].x, 300);
    EXPECT_FLOAT_EQ(appended.vertices[4].x, 400);
}

TEST_F(GUIDrawerTest, GrowingTheBatchRebindsTheGeometry) {
    GUIDrawer drawer;
    ASSERT_TRUE(drawer.setMaterial("gui/button"));
    GUIQuad quad = quadAt(0, 0, 10, 10);
    ASSERT_TRUE(drawer.addQuad(&quad));
    drawer.draw();
    const size_t materialsBefore = renderer.materials().size();
    ASSERT_TRUE(drawer.addQuad(&quad));  // capacity 1 -> 2: the arrays move
    const RecordedDraw& draw = drawOnce(drawer);
    // The bound streams still refer to the old arrays, so the drawer loads another material to
    // bind the new ones. The previous one is released, which leaves one alive.
    EXPECT_GT(renderer.materials().size(), materialsBefore);
    EXPECT_EQ(draw.indexCount, 12);
    EXPECT_EQ(renderer.liveMaterials(), 1);
}

TEST_F(GUIDrawerTest, BaseTextureGoesIntoTheMaterialAtEveryDraw) {
    renderer.addTexture("gui/button.tga", 128, 64);
    // Declared before the drawer and so destroyed after it; the drawer keeps using this record at
    // each draw.
    GUITexture texture;
    ASSERT_TRUE(texture.load("gui/button.tga"));
    GUIDrawer drawer;
    ASSERT_TRUE(drawer.setMaterial("gui/button"));
    EXPECT_TRUE(drawer.setTexture(&texture));
    int width = 0, height = 0;
    EXPECT_TRUE(drawer.getTextureSize(&width, &height));
    EXPECT_EQ(width, 128);
    EXPECT_EQ(height, 64);
    GUIQuad quad = quadAt(0, 0, 10, 10);
    ASSERT_TRUE(drawer.addQuad(&quad));
    const RecordedDraw& first = drawOnce(drawer);
    EXPECT_EQ(first.baseTexture, texture.getTexture());

    // Given back (the GUI closed) and drawn again: fetched anew.
    texture.release();
    // The drawer asks the record for its texture again at this draw, which makes the second load
    // counted below.
    const RecordedDraw& again = drawOnce(drawer);
    ASSERT_NE(again.baseTexture, nullptr);
    EXPECT_EQ(renderer.textureLoads("gui/button.tga"), 2);
}

TEST_F(GUIDrawerTest, TextureSizeWithoutATextureRecordOrTexture) {
    GUIDrawer drawer;
    // The 7s show whether the outputs were written. Without a texture record both are set to 0;
    // with a record that has no texture they stay as they were. Callers have to look at the result
    // before using the sizes.
    int width = 7, height = 7;
    EXPECT_FALSE(drawer.getTextureSize(&width, &height));
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    GUITexture empty;  // never loaded: no texture
    drawer.setTexture(&empty);
    width = height = 7;
    EXPECT_FALSE(drawer.getTextureSize(&width, &height));
    EXPECT_EQ(width, 7);
    EXPECT_EQ(height, 7);
}

TEST_F(GUIDrawerTest, DrawerWithoutMaterialDrawsNothing) {
    GUIDrawer drawer;
    GUIQuad quad = quadAt(0, 0, 10, 10);
    ASSERT_TRUE(drawer.addQuad(&quad));
    drawer.draw();
    EXPECT_EQ(renderer.drawCount(), 0);
    // A material set later shows what was added since.
    ASSERT_TRUE(drawer.setMaterial("gui/button"));
    ASSERT_TRUE(drawer.addQuad(&quad));
    const RecordedDraw& draw = drawOnce(drawer);
    // Six indices are one quad: the quad added before the first draw() is gone, and only the later
    // one shows.
    EXPECT_EQ(draw.indexCount, 6);
}

TEST_F(GUIDrawerTest, MaterialThatCannotBeLoadedAgainKeepsDrawingWithTheHeldOne) {
    GUIDrawer drawer;
    ASSERT_TRUE(drawer.setMaterial("gui/button"));
    // Refused only after it was set. The first draw tries to load a fresh copy for binding, fails,
    // and has to go on with the one it holds.
    renderer.refuseMaterial("gui/button");
    GUIQuad quad = quadAt(0, 0, 10, 10);
    ASSERT_TRUE(drawer.addQuad(&quad));
    const RecordedDraw& draw = drawOnce(drawer);
    EXPECT_EQ(draw.indexCount, 6);
    EXPECT_EQ(drawer.getMaterialName(), std::string("gui/button"));
}

TEST_F(GUIDrawerTest, DestroyingTheDrawerReleasesItsMaterialAndEmptiesTheBaseSlot) {
    renderer.addTexture("gui/button.tga", 16, 16);
    GUITexture texture;
    ASSERT_TRUE(texture.load("gui/button.tga"));
    // Stays valid after the drawer is gone because the renderer keeps owning its material records,
    // released ones included.
    RecordingMaterial* material = nullptr;
    {
        GUIDrawer drawer;
        ASSERT_TRUE(drawer.setMaterial("gui/button"));
        drawer.setTexture(&texture);
        GUIQuad quad = quadAt(0, 0, 10, 10);
        ASSERT_TRUE(drawer.addQuad(&quad));
        drawer.draw();
        material = renderer.materials().back().get();
        EXPECT_NE(material->baseTexture, nullptr);
    }
    EXPECT_TRUE(material->released);
    // The texture has to leave the material's slot as well, since the texture record outlives the
    // drawer here.
    EXPECT_EQ(material->baseTexture, nullptr);
    EXPECT_EQ(renderer.liveMaterials(), 0);
}

TEST(GUIQuadBatchTest, BatchStopsWhereSixteenBitIndicesEnd) {
    GUIQuadBatch batch;
    // Leaves room for three quads, fewer than the usual step of 8 for a batch of this size.
    ASSERT_TRUE(batch.grow(GUIQuadBatch::MAX_QUADS - 3));
    EXPECT_EQ(batch.growthStep(), 3u) << "the last step is shortened to fit";
    ASSERT_TRUE(batch.grow(batch.growthStep()));
    EXPECT_EQ(batch.capacity, GUIQuadBatch::MAX_QUADS);
    EXPECT_EQ(batch.growthStep(), 0u);
    // A full batch refuses to grow and keeps its capacity.
    EXPECT_FALSE(batch.grow(1));
    EXPECT_EQ(batch.capacity, GUIQuadBatch::MAX_QUADS);
    // The last quad still addresses its own four vertices.
    const RenderIndex* last = batch.indices + 6 * (GUIQuadBatch::MAX_QUADS - 1);
    EXPECT_EQ(last[0], 65532);
    EXPECT_EQ(last[2], 65535);
    EXPECT_EQ(last[5], 65534);
    // Growing also fills in the colours: the last entry is opaque although no quad was added.
    EXPECT_EQ(batch.colors[4 * GUIQuadBatch::MAX_QUADS - 1].alpha, 255);
}

TEST_F(GUIDrawerTest, RedrawingAGrownBatchAllocatesNothing) {
    // The fake renderer's own records would allocate at each draw and spoil the count, so
    // recording is off. Draws are still counted.
    renderer.setRecording(false);
    renderer.addTexture("gui/button.tga", 64, 64);
    GUITexture texture;
    ASSERT_TRUE(texture.load("gui/button.tga"));
    GUIDrawer drawer;
    ASSERT_TRUE(drawer.setMaterial("gui/button"));
    drawer.setTexture(&texture);
    GUIQuadState frame(true);  // as the manager keeps one per frame
    auto rebuild = [&](int frameNumber) {
        GUIQuadState element(true);
        const RenderColor tint = {200, 200, 200, 255};
        element.modulateColor(&tint, false);
        drawer.clear();
        for (int i = 0; i < 20; ++i) {
            // The position changes with the frame number and most quads are turned, so each frame
            // really rebuilds its vertices.
            GUIQuad quad = quadAt(float(i), float(frameNumber % 7), float(i) + 10, 30);
            quad.screen.setAngle(0.1f * float(i));
            drawer.addQuad(&quad);
        }
        drawer.draw();
    };
    // Two frames to warm up: the batch grows to hold 20 quads and its geometry is bound before
    // counting starts.
    rebuild(0);
    rebuild(1);
    const MemoryCounters before = memoryTotalCounters();
    for (int frameNumber = 2; frameNumber < 50; ++frameNumber) rebuild(frameNumber);
    const MemoryCounters after = memoryTotalCounters();
    EXPECT_EQ(after.allocations, before.allocations);
    // The two warm-up frames and the 48 measured ones each drew once.
    EXPECT_EQ(renderer.drawCount(), 50);
}

}  // namespace
