#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Console.h"
#include "Engine/FileSystem.h"
#include "Engine/RenderResources.h"
#include "Engine/tests/TestFolder.h"
#include "Interfaces/RenderMaterial.h"
#include "Interfaces/RenderTexture.h"
#include "Pictor/RenderExtensions.h"

namespace {

// Kept outside the fakes because they delete themselves on release, and the counts must still be
// readable afterwards.
struct Made {
    std::vector<std::string> textures;   // names the renderer was asked to make
    std::vector<std::string> materials;  // "name|definition" (definition "-" for none)
    int texturesReleased = 0;
    int materialsReleased = 0;
};

class FakeTexture final : public RenderTexture {
public:
    explicit FakeTexture(Made* made) : mMade(made) {}
    void release() override {
        // Count first: after delete this, mMade can no longer be read.
        ++mMade->texturesReleased;
        delete this;
    }
    void describe(RenderTextureDescription*) override {}

private:
    // Private, so a test cannot delete a texture directly and bypass the count; release() is the
    // only way out.
    ~FakeTexture() = default;
    Made* mMade;
};

class FakeMaterial final : public RenderMaterial {
public:
    explicit FakeMaterial(Made* made) : mMade(made) {}
    void setUp() override {}
    void guiOptionA(bool) override {}
    void guiOptionB(bool) override {}
    void commitSettings() override {}
    void beginGeometry() override {}
    void bindTexCoordStream(const char*, RenderGeometryBase*) override {}
    void bindColorStream(const char*, RenderGeometryBase*) override {}
    void bindIndexStream(const char*, RenderGeometryBase*) override {}
    void bindVertexStream(const char*, RenderGeometryBase*) override {}
    bool findTextureParameter(const char*, RenderTexture*** slot) override {
        *slot = nullptr;
        return false;
    }
    void release() override {
        ++mMade->materialsReleased;
        delete this;
    }

private:
    ~FakeMaterial() = default;
    Made* mMade;
};

class FakeRenderer final : public RenderExtensions {
public:
    // Each fake holds a pointer to this member, so the renderer must outlive them and stay at the
    // same address.
    Made made;
    void setTextureServices(RenderLoadTextureFunction, RenderReleaseTextureFunction) override {}
    void setFileServices(RenderFindDataFileFunction) override {}
    RenderTexture* createTexture(const char* name, const void*, int) override {
        made.textures.push_back(name);
        return new FakeTexture(&made);
    }
    RenderMaterial* createMaterial(const char* name, const char* definition) override {
        // A null definition cannot be appended to a std::string; the dash also keeps it distinct
        // from an empty definition.
        made.materials.push_back(std::string(name) + "|" + (definition != nullptr ? definition : "-"));
        return new FakeMaterial(&made);
    }
    void beginFrame(unsigned char, unsigned char, unsigned char) override {}
    void endFrame() override {}
    bool saveScreenshot(const char*) override { return false; }
    bool changeMode(RenderSettings*) override { return false; }
    bool isDisplayOpen() override { return true; }
    void getStatistics(RenderStatistics*) override {}
};

class RenderResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root.write("textures/Panel.png", "png");
        root.write("materials/gui/glow.mat", "blend add\n");
        ASSERT_TRUE(files.addRoot(root.path().c_str()));
        resources.setUp(&files, &renderer, &console);
    }

    // Members are destroyed in reverse order, so resources goes before the renderer, console and
    // file system whose addresses it was given.
    TestFolder root{"marlin_resources"};
    FileSystem files;
    Console console;
    FakeRenderer renderer;
    RenderResources resources;
};

TEST_F(RenderResourcesTest, SharesATextureByFileAndLetsItGoWithTheLastHolder) {
    RenderTexture* first = resources.loadTexture("textures/panel.png");
    // Differs from the first name in case and slash direction, yet must reach the same file and so
    // the same pointer.
    RenderTexture* second = resources.loadTexture("TEXTURES\\Panel.PNG");
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(1u, renderer.made.textures.size());
    EXPECT_EQ(nullptr, resources.loadTexture("textures/missing.png"));
    EXPECT_EQ(nullptr, resources.loadTexture("../textures/panel.png"));

    resources.releaseTexture(first);
    EXPECT_EQ(0, renderer.made.texturesReleased);
    resources.releaseTexture(second);
    EXPECT_EQ(1, renderer.made.texturesReleased);
    // The fake has already deleted itself, so this pointer may be looked up by address but not
    // followed.
    resources.releaseTexture(second);  // already gone: ignored, not released twice
    EXPECT_EQ(1, renderer.made.texturesReleased);
    EXPECT_EQ(0, resources.textureCount());
}

TEST_F(RenderResourcesTest, MakesMaterialsFromTheirFilesOrTheDefault) {
    RenderMaterial* glow = resources.loadMaterial("gui/glow");
    RenderMaterial* plain = resources.loadMaterial("gui/nothing");
    ASSERT_NE(nullptr, glow);
    ASSERT_NE(nullptr, plain);
    // A material without a file is still created, with a null definition.
    EXPECT_EQ((std::vector<std::string>{"gui/glow|blend add\n", "gui/nothing|-"}), renderer.made.materials);
    // Each holder gets a material of its own.
    RenderMaterial* again = resources.loadMaterial("gui/glow");
    EXPECT_NE(glow, again);
    // Materials are released directly, not through resources as textures are: three loads, three
    // releases.
    for (RenderMaterial* material : {glow, plain, again})
        material->release();
    EXPECT_EQ(3, renderer.made.materialsReleased);
    // An empty name gives null, unlike an unknown name, which gets the default.
    EXPECT_EQ(nullptr, resources.loadMaterial(""));
}

}  // namespace
