#pragma once
// A material of the renderer: a blend mode, a filter, a default texture and the "base"
// texture parameter, plus the four geometry streams a drawer binds and the renderer reads at
// every draw.
#include "Interfaces/RenderMaterial.h"
#include "Pictor/MaterialDefinition.h"

class PictorRenderer;

class PictorMaterial final : public RenderMaterial {
public:
    PictorMaterial(PictorRenderer* renderer, const MaterialDefinition& definition);

    void setUp() override {}
    // Option A: positions are in the GUI's 640 x 480 space (otherwise in display pixels).
    void guiOptionA(bool enable) override { mGuiSpace = enable; }
    void guiOptionB(bool enable) override { mOptionB = enable; }
    void commitSettings() override {}
    void beginGeometry() override;
    void bindTexCoordStream(const char* name, RenderGeometryBase* geometry) override;
    void bindColorStream(const char* name, RenderGeometryBase* geometry) override;
    void bindIndexStream(const char* name, RenderGeometryBase* geometry) override;
    void bindVertexStream(const char* name, RenderGeometryBase* geometry) override;
    bool findTextureParameter(const char* name, RenderTexture*** slot) override;
    void release() override;

    // What the renderer draws: the base texture, or the default texture when none is set.
    RenderTexture* texture() const { return mBase != nullptr ? mBase : mDefaultTexture; }
    MaterialBlend blend() const { return mDefinition.blend; }
    bool linearFilter() const { return mDefinition.linearFilter; }
    bool guiSpace() const { return mGuiSpace; }
    RenderGeometryBase* indices() const { return mIndices; }
    RenderGeometryBase* vertices() const { return mVertices; }
    RenderGeometryBase* colors() const { return mColors; }
    RenderGeometryBase* texCoords() const { return mTexCoords; }

private:
    ~PictorMaterial();

    PictorRenderer* mRenderer;
    MaterialDefinition mDefinition;
    RenderTexture* mDefaultTexture = nullptr;
    RenderTexture* mBase = nullptr;
    bool mGuiSpace = false;
    bool mOptionB = false;
    RenderGeometryBase* mIndices = nullptr;
    RenderGeometryBase* mVertices = nullptr;
    RenderGeometryBase* mColors = nullptr;
    RenderGeometryBase* mTexCoords = nullptr;
};
