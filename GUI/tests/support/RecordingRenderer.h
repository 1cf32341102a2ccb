#pragma once
// A renderer for tests that records what the GUI draws. It makes materials, textures and video
// textures by name, and at each draw copies the streams the material has bound (vertices,
// colours, texture coordinates, indices, with their counts) and the texture in its "base" slot,
// so a test can state where quads land and how they look.
//
//     RecordingRenderer renderer;
//     renderer.install(services);            // renderer, materials, textures, video textures
//     renderer.addTexture("button.png", 128, 64);
//     ... draw ...
//     const RecordedDraw& d = renderer.draws().back();
//
// Material names load unless listed with refuseMaterial; texture names load only when added.
// With recording switched off (benchmarks) a draw only counts.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Interfaces/GUIEngineServices.h"
#include "Interfaces/RenderGeometry.h"
#include "Interfaces/RenderMaterial.h"
#include "Interfaces/RenderTexture.h"
#include "Interfaces/RenderVideoTexture.h"
#include "Interfaces/Renderer.h"

class RecordingRenderer;

class RecordingTexture final : public RenderTexture {
public:
    RecordingTexture(std::string name, uint32_t width, uint32_t height)
        : name(std::move(name)), width(width), height(height) {}
    void release() override { ++releases; }
    void describe(RenderTextureDescription* description) override;

    std::string name;
    uint32_t width, height;
    int releases = 0;
    bool givenBack = false;                     // through the releaseTexture service
    RenderTextureDescription lastRequest = {};  // what the GUI handed to describe
};

class RecordingVideoTexture final : public RenderVideoTexture {
public:
    void release() override;
    void describe(RenderTextureDescription* description) override;
    int open(const char* path) override;
    void setLooping(bool value) override {
        looping = value;
        calls.push_back("setLooping");
    }
    void setAudio(bool value) override {
        audio = value;
        calls.push_back("setAudio");
    }
    int play() override {
        calls.push_back("play");
        return playResult;
    }
    int stop() override;
    int update() override {
        calls.push_back("update");
        return updateResult;
    }
    void setFrameCallback(RenderVideoFrameCallback function, void* user) override {
        callback = function;
        userData = user;
    }
    void getFrameSize(unsigned* textureWidth, unsigned* textureHeight, unsigned* frameWidth,
                      unsigned* frameHeight) override;
    // Plays one new frame as the renderer's video thread would.
    void deliverFrame() {
        if (callback) callback(userData);
    }

    std::vector<std::string> openable;  // paths open() accepts
    std::string openedPath;
    std::vector<std::string> calls;
    bool looping = false, audio = false, released = false;
    int playResult = 1, stopResult = 1, updateResult = 1;
    unsigned sizes[4] = {256, 256, 160, 120};  // texture width, height, frame width, height
    RenderVideoFrameCallback callback = nullptr;
    void* userData = nullptr;
};

class RecordingMaterial final : public RenderMaterial {
public:
    RecordingMaterial(RecordingRenderer* owner, std::string name, bool hasBase)
        : owner(owner), name(std::move(name)), hasBase(hasBase) {}
    void setUp() override { calls.push_back("setUp"); }
    void guiOptionA(bool enable) override { calls.push_back(enable ? "guiOptionA(1)" : "guiOptionA(0)"); }
    void guiOptionB(bool enable) override { calls.push_back(enable ? "guiOptionB(1)" : "guiOptionB(0)"); }
    void commitSettings() override { calls.push_back("commitSettings"); }
    void beginGeometry() override { calls.push_back("beginGeometry"); }
    void bindTexCoordStream(const char* stream, RenderGeometryBase* geometry) override;
    void bindColorStream(const char* stream, RenderGeometryBase* geometry) override;
    void bindIndexStream(const char* stream, RenderGeometryBase* geometry) override;
    void bindVertexStream(const char* stream, RenderGeometryBase* geometry) override;
    bool findTextureParameter(const char* parameter, RenderTexture*** slot) override;
    void release() override;

    RecordingRenderer* owner;
    std::string name;
    bool hasBase;
    bool released = false;
    RenderTexture* baseTexture = nullptr;
    std::map<std::string, RenderGeometryBase*> streams;
    std::vector<std::string> calls;
    int bindCount = 0;  // streams bound over the material's life
};

struct RecordedDraw {
    int mode = 0;
    std::string material;
    RenderTexture* baseTexture = nullptr;
    int32_t vertexCount = 0, colorCount = 0, texCoordCount = 0, indexCount = 0;
    std::vector<RenderVector3> vertices;
    std::vector<RenderColor> colors;
    std::vector<RenderVector2> texCoords;
    std::vector<RenderIndex> indices;
    int32_t colorElementSize = 0;
    uintptr_t colorAddress = 0;  // where the colour stream lives, to check its alignment

    int quadCount() const { return indexCount / 6; }
};

class RecordingRenderer final : public Renderer {
public:
    RecordingRenderer();
    ~RecordingRenderer();
    RecordingRenderer(const RecordingRenderer&) = delete;
    RecordingRenderer& operator=(const RecordingRenderer&) = delete;

    // Fills the rendering words of a services table (renderer, loadMaterial, createVideoTexture,
    // loadTexture, releaseTexture) with this renderer; the other words stay as they are.
    void install(GUIEngineServices& table);

    void addTexture(const std::string& name, uint32_t width, uint32_t height);
    void refuseMaterial(const std::string& name) { refusedMaterials.push_back(name); }
    void materialWithoutBase(const std::string& name) { baseless.push_back(name); }
    void setRecording(bool on) { recording = on; }

    const std::vector<RecordedDraw>& draws() const { return drawLog; }
    void clearDraws() { drawLog.clear(); }
    int drawCount() const { return drawTotal; }
    int materialLoads(const std::string& name) const;
    int textureLoads(const std::string& name) const;
    int textureReleases() const { return textureReleaseTotal; }
    int liveTextures() const;
    int liveMaterials() const;
    // Every material and texture made so far, in order.
    const std::vector<std::unique_ptr<RecordingMaterial>>& materials() const { return materialList; }
    const std::vector<std::unique_ptr<RecordingTexture>>& textures() const { return textureList; }
    const std::vector<std::unique_ptr<RecordingVideoTexture>>& videos() const { return videoList; }
    // Problems seen (a released object used again, a stream missing at draw time).
    const std::vector<std::string>& errors() const { return errorLog; }
    void reportError(const std::string& text) { errorLog.push_back(text); }
    // Paths a new video texture accepts in open().
    std::vector<std::string> openableVideos;
    // What went back to the renderer, in order: "texture NAME" for a texture given back through
    // the releaseTexture service, "video stop" and "video release" for a video texture.
    const std::vector<std::string>& givenBack() const { return givenBackLog; }
    void noteGivenBack(const std::string& what) { givenBackLog.push_back(what); }

    // RenderOutput
    void op0(int) override {}
    void op1() override {}
    void drawMaterial(int mode, RenderMaterial* material) override;
    int op3() override { return 0; }
    int op4() override { return 0; }
    // Renderer
    bool initialize(RenderPlatformInfo*) override { return true; }
    void applyFeatures(RenderSettings*) override {}
    bool readFeatures(RenderSettings*) override { return true; }
    bool openDisplay(RenderPlatformInfo*) override { return true; }
    void closeDisplay(RenderPlatformInfo*) override {}
    void release() override {}

    static RecordingRenderer* current;

private:
    RenderMaterial* loadMaterial(const char* name);
    RenderTexture* loadTexture(const char* name);
    void releaseTexture(RenderTexture* texture);
    RenderVideoTexture* createVideoTexture();

    static RenderMaterial* loadMaterialThunk(const char* name);
    static RenderTexture* loadTextureThunk(const char* name);
    static void releaseTextureThunk(RenderTexture* texture);
    static RenderVideoTexture* createVideoTextureThunk(Renderer* renderer);

    bool recording = true;
    int drawTotal = 0;
    int textureReleaseTotal = 0;
    std::vector<RecordedDraw> drawLog;
    std::vector<std::string> givenBackLog;
    std::map<std::string, std::pair<uint32_t, uint32_t>> textureSizes;
    std::vector<std::string> refusedMaterials;
    std::vector<std::string> baseless;
    std::map<std::string, int> materialLoadCounts;
    std::map<std::string, int> textureLoadCounts;
    std::vector<std::unique_ptr<RecordingMaterial>> materialList;
    std::vector<std::unique_ptr<RecordingTexture>> textureList;
    std::vector<std::unique_ptr<RecordingVideoTexture>> videoList;
    std::vector<std::string> errorLog;
};
