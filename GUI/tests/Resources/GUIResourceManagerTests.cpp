// The resource tables a GUI shares among its screens: textures by name (with lazy reload after
// the GUI closes), fonts and materials, and what happens when a table is full or a name fails.
#include <string>

#include "GUI/Drawing/GUIDrawer.h"
#include "GUI/Drawing/GUIQuad.h"
#include "GUI/Resources/GUIResourceManager.h"
#include "GUI/Resources/GUITexture.h"
#include "support/DrawingServices.h"

namespace {

// Checks the texture record on its own, then the manager's texture and material tables, against a
// recording renderer whose load, release and live counts serve as evidence. A name goes in through
// a find call, which answers with an index, and a get call turns that index back into the record
// or the stored name. Textures have to be registered with the renderer before a load of them can
// succeed, so the tests do that first. The later tests follow ownership: what a release or a
// destructor gives back, and how a released texture returns on its next use.
class GUIResourceManagerTest : public DrawingServices {
protected:
    void SetUp() override {
        DrawingServices::SetUp();
        resources.initialize();
    }
    GUIResourceManager resources;
};

TEST_F(GUIResourceManagerTest, TextureRecordTakesItsSizeFromTheTexture) {
    renderer.addTexture("gui/panel.tga", 128, 64);
    GUITexture record;
    ASSERT_TRUE(record.load("gui/panel.tga"));
    EXPECT_TRUE(record.isValid());
    EXPECT_STREQ(record.getName(), "gui/panel.tga");
    uint32_t width = 0, height = 0;
    ASSERT_TRUE(record.getSize(&width, &height));
    EXPECT_EQ(width, 128u);
    EXPECT_EQ(height, 64u);
    // The description handed to the texture: size 24, request bytes 1, the rest 0.
    const RenderTextureDescription& request = renderer.textures().back()->lastRequest;
    EXPECT_EQ(request.size, 24u);
    EXPECT_EQ(request.request[0], 1);
    EXPECT_EQ(request.request[1], 1);
    EXPECT_EQ(request.request[2], 1);
    EXPECT_EQ(request.reserved7, 0);
    EXPECT_EQ(request.reserved8, 0);
    EXPECT_EQ(request.reserved20, 0u);
}

TEST_F(GUIResourceManagerTest, FailedTextureLoadLeavesTheRecordAsItWas) {
    renderer.addTexture("gui/panel.tga", 128, 64);
    GUITexture record;
    EXPECT_FALSE(record.load("gui/missing.tga"));
    EXPECT_FALSE(record.isValid());
    // A record that never loaded has a null name, not an empty one.
    EXPECT_EQ(record.getName(), nullptr);
    uint32_t width = 5, height = 5;
    EXPECT_FALSE(record.getSize(&width, &height));
    // A failed getSize leaves its output alone, so the 5 put in beforehand is still there.
    EXPECT_EQ(width, 5u);

    ASSERT_TRUE(record.load("gui/panel.tga"));
    // The record may change only once the new load has succeeded; a failed reload keeps both the
    // earlier name and the earlier texture.
    EXPECT_FALSE(record.load("gui/missing.tga"));
    EXPECT_STREQ(record.getName(), "gui/panel.tga");
    EXPECT_TRUE(record.isValid());
}

TEST_F(GUIResourceManagerTest, ReleasedTexturesAreFetchedAgainOnNextUse) {
    renderer.addTexture("gui/panel.tga", 128, 64);
    GUITexture record;
    ASSERT_TRUE(record.load("gui/panel.tga"));
    record.release();
    EXPECT_FALSE(record.isValid());
    EXPECT_EQ(renderer.liveTextures(), 0);
    record.release();  // nothing left to give back
    // Still 1: a second release must not hand the same texture back twice.
    EXPECT_EQ(renderer.textureReleases(), 1);
    // getTexture does the reload. The name outlives release, which is what makes the second load,
    // counted below, possible.
    ASSERT_NE(record.getTexture(), nullptr);
    EXPECT_EQ(renderer.textureLoads("gui/panel.tga"), 2);
    uint32_t width = 0, height = 0;
    EXPECT_TRUE(record.getSize(&width, &height));
    EXPECT_EQ(width, 128u);
}

TEST_F(GUIResourceManagerTest, TexturesGivenWithSetTextureAreNeverReleasedByTheRecord) {
    renderer.addTexture("gui/video.tga", 32, 16);
    // The test owns this texture and gives it back itself at the end; the record only borrows it.
    RenderTexture* object = services.loadTexture("gui/video.tga");
    {
        GUITexture record;
        record.setTexture(object);
        uint32_t width = 0, height = 0;
        EXPECT_TRUE(record.getSize(&width, &height));
        EXPECT_EQ(width, 32u);
        record.release();
        // Release leaves a borrowed texture in place, unlike one the record loaded by name.
        EXPECT_EQ(record.getTexture(), object);
        record.setTexture(nullptr);
        EXPECT_FALSE(record.getSize(&width, &height));
    }
    // Checked after the block, so the count covers the record's destructor as well as release and
    // setTexture(nullptr).
    EXPECT_EQ(renderer.textureReleases(), 0);
    services.releaseTexture(object);
}

TEST_F(GUIResourceManagerTest, SameNameSharesOneIndex) {
    renderer.addTexture("a.tga", 8, 8);
    const int first = resources.findTexture("a.tga");
    EXPECT_EQ(resources.findTexture("a.tga"), first);
    EXPECT_NE(resources.findTexture("A.tga"), first) << "names are compared with case";
    EXPECT_EQ(renderer.textureLoads("a.tga"), 1);
    ASSERT_NE(resources.getTexture(first), nullptr);
    EXPECT_EQ(resources.getTexture(first)->getName(), std::string("a.tga"));
}

TEST_F(GUIResourceManagerTest, TextureThatFailsTakesAnIndexEachTimeItIsAskedFor) {
    const int first = resources.findTexture("missing.tga");
    // A failed record has no name, so the lookup cannot match it and the same request takes a
    // further entry. Asking again and again for a missing file therefore uses up the table.
    const int second = resources.findTexture("missing.tga");
    EXPECT_GE(first, 0);
    EXPECT_NE(first, second);
    ASSERT_NE(resources.getTexture(first), nullptr);
    EXPECT_FALSE(resources.getTexture(first)->isValid());
    EXPECT_EQ(resources.getTexture(first)->getName(), nullptr);
}

TEST_F(GUIResourceManagerTest, HundredAndFirstTextureNameGetsNoIndex) {
    // Indexes are handed out in order from 0, so these names fill 0 to 99.
    for (int i = 0; i < 100; ++i) {
        const std::string name = "t" + std::to_string(i) + ".tga";
        renderer.addTexture(name, 4, 4);
        EXPECT_EQ(resources.findTexture(name.c_str()), i);
    }
    renderer.addTexture("t100.tga", 4, 4);
    // The texture itself is loadable, so the -1 can only come from the full table.
    EXPECT_EQ(resources.findTexture("t100.tga"), -1);
    EXPECT_EQ(resources.getTexture(-1), nullptr);
    EXPECT_EQ(resources.getTexture(100), nullptr);
    EXPECT_EQ(resources.findTexture("t42.tga"), 42) << "known names are still found";
}

TEST_F(GUIResourceManagerTest, MaterialsAreOnlyProvedLoadable) {
    renderer.refuseMaterial("gui/missing");
    const int slot = resources.findMaterial("gui/button");
    EXPECT_EQ(slot, 0);
    EXPECT_EQ(renderer.liveMaterials(), 0) << "released at once";
    EXPECT_EQ(resources.findMaterial("gui/button"), slot);
    // Still one load: the second lookup was answered from the stored name.
    EXPECT_EQ(renderer.materialLoads("gui/button"), 1);
    EXPECT_STREQ(resources.getMaterialName(slot), "gui/button");
    // Unlike a failed texture, a refused material takes no slot: the first name in the loop below
    // still gets slot 1.
    EXPECT_EQ(resources.findMaterial("gui/missing"), GUIResourceManager::NO_MATERIAL);
    EXPECT_EQ(resources.getMaterialName(GUIResourceManager::NO_MATERIAL), nullptr);
    EXPECT_EQ(resources.getMaterialName(-1), nullptr);
    // Slot 1 exists but is not filled yet, which also reads as null.
    EXPECT_EQ(resources.getMaterialName(1), nullptr);
    // gui/button holds slot 0, so seven more names fill slots 1 to 7 and with them the table of
    // eight.
    for (int i = 1; i < 8; ++i) EXPECT_EQ(resources.findMaterial(("gui/m" + std::to_string(i)).c_str()), i);
    EXPECT_EQ(resources.findMaterial("gui/ninth"), -1);
    // The full table is noticed before the renderer is asked, so no load is counted.
    EXPECT_EQ(renderer.materialLoads("gui/ninth"), 0);
}

TEST_F(GUIResourceManagerTest, OverlongMaterialNameIsRefusedNotCut) {
    const std::string longName(300, 'm');
    EXPECT_EQ(resources.findMaterial(longName.c_str()), GUIResourceManager::NO_MATERIAL);
    const std::string fits(255, 'm');
    const int slot = resources.findMaterial(fits.c_str());
    // The refused name of 300 characters used no slot, so the one of 255 gets slot 0.
    ASSERT_EQ(slot, 0);
    EXPECT_EQ(resources.getMaterialName(slot), fits);
}

TEST_F(GUIResourceManagerTest, DrawingAfterReleaseTexturesLoadsTheTextureAgain) {
    renderer.addTexture("gui/panel.tga", 64, 64);
    GUITexture* record = resources.getTexture(resources.findTexture("gui/panel.tga"));
    ASSERT_NE(record, nullptr);
    GUIDrawer drawer;
    ASSERT_TRUE(drawer.setMaterial("gui/panel"));
    // The drawer is given the record, not the renderer's texture. That is why a later draw can
    // pick up a newly loaded texture.
    drawer.setTexture(record);
    GUIQuad quad;
    quad.screen.set(0, 0, 64, 64);
    ASSERT_TRUE(drawer.addQuad(&quad));
    drawer.draw();

    resources.ReleaseTextures();  // the GUI closed
    EXPECT_EQ(renderer.liveTextures(), 0);
    drawer.draw();  // and opened again
    EXPECT_EQ(renderer.textureLoads("gui/panel.tga"), 2);
    ASSERT_NE(renderer.draws().back().baseTexture, nullptr);
    // The draw must use the newest texture object, not the pointer that was valid before the
    // release.
    EXPECT_EQ(renderer.draws().back().baseTexture, renderer.textures().back().get());
}

TEST_F(GUIResourceManagerTest, DestroyingTheManagerGivesEveryTextureBack) {
    {
        // A manager of its own, so that its destructor runs at the end of the block, before the
        // last count.
        GUIResourceManager table;
        table.initialize();
        renderer.addTexture("x.tga", 4, 4);
        renderer.addTexture("y.tga", 4, 4);
        table.findTexture("x.tga");
        table.findTexture("y.tga");
        EXPECT_EQ(renderer.liveTextures(), 2);
    }
    EXPECT_EQ(renderer.liveTextures(), 0);
}

}  // namespace
