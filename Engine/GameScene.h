#pragma once
// The stand-in game: a tiled floor drifting under a slowly turning light, drawn before the GUI
// while a game runs. It stops moving while the game is paused and dims behind a pause sign.
#include <vector>

#include "Interfaces/RenderGeometry.h"

class RenderMaterial;
class RenderOutput;
class RenderResources;

class GameScene {
public:
    ~GameScene();
    void start(RenderResources* resources);
    void stop();
    void draw(RenderOutput* output, double seconds, bool paused);
    bool isRunning() const { return mFloor != nullptr; }

private:
    static constexpr int FLOOR_ROWS = 5;     // 480 / 160 + 2 for the drift
    static constexpr int FLOOR_COLUMNS = 6;  // 640 / 160 + 2

    struct Batch {
        std::vector<RenderIndex> indices;
        std::vector<RenderVector3> vertices;
        std::vector<RenderColor> colors;
        std::vector<RenderVector2> uvs;
        RenderGeometryBase* geometry[4] = {};
        void reset(int quads);
        void setQuad(int quad, float left, float top, float right, float bottom, float u0, float v0,
                     float u1, float v1, RenderColor color);
        void bind(RenderMaterial* material);
        void release();
    };

    RenderMaterial* mFloor = nullptr;
    RenderMaterial* mOverlay = nullptr;
    RenderMaterial* mLight = nullptr;
    Batch mFloorBatch, mOverlayBatch, mLightBatch;
};
