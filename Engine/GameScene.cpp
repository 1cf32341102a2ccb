/*
 * Draws a small animated scene in three layers: a drifting tiled floor, a sweeping light, and an
 * overlay that darkens the picture and shows a pause sign. Starting loads one material per layer
 * and binds each to a batch of quads once; drawing then only rewrites the batches' arrays in place
 * and submits the materials from back to front. The arrays must therefore keep their size and
 * address while bound. Stopping gives up the materials first and the geometry records after them.
 */
#include "Engine/GameScene.h"

#include <cmath>

#include "Engine/RenderResources.h"
#include "Interfaces/RenderMaterial.h"
#include "Interfaces/Renderer.h"

// Makes room for `quads` quads, each with four corners of its own and six indices. Quad 1, for
// example, starts at vertex 4 and gets the indices 4, 5, 7, 4, 7, 6. The old records are deleted,
// so a batch has to be bound again after a reset.
void GameScene::Batch::reset(int quads) {
    release();
    indices.assign((size_t)quads * 6, 0);
    vertices.assign((size_t)quads * 4, RenderVector3{0, 0, 0, 0});
    colors.assign((size_t)quads * 4, RenderColor{255, 255, 255, 255});
    uvs.assign((size_t)quads * 4, RenderVector2{0, 0});
    for (int q = 0; q < quads; ++q) {
        RenderIndex v = (RenderIndex)(q * 4);
        RenderIndex order[6] = {v, (RenderIndex)(v + 1), (RenderIndex)(v + 3), v, (RenderIndex)(v + 3),
                                (RenderIndex)(v + 2)};
        for (int i = 0; i < 6; ++i)
            indices[(size_t)q * 6 + i] = order[i];
    }
    // The records receive the addresses of the arrays, so the vectors must not be resized until
    // the next release.
    geometry[0] = new RenderGeometryBase((int32_t)indices.size(), indices.data(), sizeof(RenderIndex));
    geometry[1] = new RenderGeometryBase((int32_t)vertices.size(), vertices.data(), sizeof(RenderVector3));
    geometry[2] = new RenderGeometryBase((int32_t)colors.size(), colors.data(), sizeof(RenderColor));
    geometry[3] = new RenderGeometryBase((int32_t)uvs.size(), uvs.data(), sizeof(RenderVector2));
}

// Corners go top left, top right, bottom left, bottom right, the order the indices from reset rely
// on. `quad` is not checked and must be below the count given to reset.
void GameScene::Batch::setQuad(int quad, float left, float top, float right, float bottom, float u0,
                               float v0, float u1, float v1, RenderColor color) {
    size_t v = (size_t)quad * 4;
    vertices[v] = {left, top, 0, 0};
    vertices[v + 1] = {right, top, 0, 0};
    vertices[v + 2] = {left, bottom, 0, 0};
    vertices[v + 3] = {right, bottom, 0, 0};
    uvs[v] = {u0, v0};
    uvs[v + 1] = {u1, v0};
    uvs[v + 2] = {u0, v1};
    uvs[v + 3] = {u1, v1};
    for (size_t i = 0; i < 4; ++i)
        colors[v + i] = color;
}

void GameScene::Batch::bind(RenderMaterial* material) {
    material->beginGeometry();
    material->bindIndexStream("iBase", geometry[0]);
    material->bindVertexStream("vBase", geometry[1]);
    material->bindColorStream("cBase", geometry[2]);
    material->bindTexCoordStream("tcBase", geometry[3]);
    material->commitSettings();
}

void GameScene::Batch::release() {
    // The loop variable is a reference, so the null lands in the array itself and a second release
    // deletes nothing.
    for (RenderGeometryBase*& record : geometry) {
        delete record;
        record = nullptr;
    }
}

GameScene::~GameScene() { stop(); }

// All or nothing: when one material is missing, stop releases those that did load and no batch is
// built. The stop at the top lets a running scene be started again without leaking its materials.
void GameScene::start(RenderResources* resources) {
    stop();
    mFloor = resources->loadMaterial("game/floor");
    mOverlay = resources->loadMaterial("game/overlay");
    mLight = resources->loadMaterial("game/light");
    if (mFloor == nullptr || mOverlay == nullptr || mLight == nullptr) {
        stop();
        return;
    }
    for (RenderMaterial* material : {mFloor, mOverlay, mLight}) {
        material->setUp();
        material->guiOptionA(true);
        material->guiOptionB(true);
        material->commitSettings();
    }
    mFloorBatch.reset(FLOOR_ROWS * FLOOR_COLUMNS);
    mOverlayBatch.reset(4);
    mFloorBatch.bind(mFloor);
    mOverlayBatch.bind(mOverlay);
    mLightBatch.reset(1);
    mLightBatch.bind(mLight);
}

// Can be called at any time and repeatedly, as the pointers are null afterwards.
void GameScene::stop() {
    if (mFloor != nullptr)
        mFloor->release();
    if (mOverlay != nullptr)
        mOverlay->release();
    if (mLight != nullptr)
        mLight->release();
    mFloor = mOverlay = mLight = nullptr;
    mLightBatch.release();
    mFloorBatch.release();
    mOverlayBatch.release();
}

// Motion depends on `seconds` alone; `paused` changes only the overlay, so the picture stands
// still only if the caller holds the time.
void GameScene::draw(RenderOutput* output, double seconds, bool paused) {
    if (!isRunning() || output == nullptr)
        return;
    // The floor drifts diagonally, one quad per tile: the renderer clamps texture coordinates,
    // so tiles repeat by geometry.
    const float tile = 160.0f;
    // The drift is 12 units a second and wraps after one tile, where the pattern repeats: at 20
    // seconds 240 wraps to 80.
    float offset = (float)std::fmod(seconds * 12.0, (double)tile);
    float sway = (float)std::sin(seconds * 0.5) * 6.0f;
    int quad = 0;
    // Row -1 begins above the screen, so the top edge stays covered while the offset grows towards
    // a full tile.
    for (int row = -1; row < FLOOR_ROWS - 1; ++row)
        for (int column = -1; column < FLOOR_COLUMNS - 1; ++column) {
            float left = column * tile + offset + sway, top = row * tile + offset;
            mFloorBatch.setQuad(quad++, left, top, left + tile, top + tile, 0, 0, 1, 1,
                                RenderColor{255, 255, 255, 255});
        }
    output->drawMaterial(4, mFloor);

    // A light sweeping across, and when paused a dark veil with a pause sign.
    float sweep = (float)(0.5 + 0.5 * std::sin(seconds * 0.7));
    // The band is 200 wide and its left edge swings between -240 and 480; at 0 seconds sweep is
    // 0.5 and it spans 120 to 320.
    mLightBatch.setQuad(0, -240 + sweep * 720, 0, -40 + sweep * 720, 480, 0, 0, 1, 1,
                        RenderColor{60, 50, 30, 255});
    output->drawMaterial(4, mLight);
    mOverlayBatch.setQuad(0, 0, 0, 0, 0, 0, 0, 1, 1, RenderColor{0, 0, 0, 0});
    RenderColor none = {0, 0, 0, 0};
    RenderColor sign = {255, 255, 255, 230};
    // The batch has a fixed number of quads, so when not paused the veil and the two bars are
    // still written, with an all-zero colour.
    mOverlayBatch.setQuad(1, 0, 0, 640, 480, 0, 0, 1, 1, paused ? RenderColor{0, 0, 0, 150} : none);
    mOverlayBatch.setQuad(2, 20, 20, 27, 44, 0, 0, 1, 1, paused ? sign : none);
    mOverlayBatch.setQuad(3, 32, 20, 39, 44, 0, 0, 1, 1, paused ? sign : none);
    output->drawMaterial(4, mOverlay);
}
