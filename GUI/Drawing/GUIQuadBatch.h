#pragma once
// The drawer's quad arrays. Each quad q owns vertices 4q (top-left), 4q+1 (top-right),
// 4q+2 (bottom-left), 4q+3 (bottom-right) and the six indices v, v+1, v+3, v, v+3, v+2.
#include <cstdint>

#include "Interfaces/RenderGeometry.h"

struct GUIQuadBatch {
    enum : uint8_t {
        REALLOCATED = 1,       // the arrays moved: the geometry must be bound anew
        COUNT_CHANGED = 2,     // the records' counts must follow
        CONTENTS_WRITTEN = 4,  // quad contents were written
    };
    // 16-bit indices address at most 65 536 vertices; the batch refuses to grow past that.
    static constexpr uint32_t MAX_QUADS = 65536 / 4;

    GUIQuadBatch() = default;
    ~GUIQuadBatch() { release(); }
    GUIQuadBatch(const GUIQuadBatch&) = delete;
    GUIQuadBatch& operator=(const GUIQuadBatch&) = delete;

    // Room for `capacity` + n quads, keeping the contents; new quads get their indices, opaque
    // white colours, zero positions and the whole texture. False when the limit forbids it.
    bool grow(uint32_t n);
    // The next growth step: 1 while capacity <= 1, twice the capacity up to 4, then 8; never
    // past MAX_QUADS (0 once there).
    uint32_t growthStep() const;
    void release();

    uint8_t flags = 0;
    uint32_t capacity = 0;               // quads
    uint32_t count = 0;                  // quads in use
    RenderIndex* indices = nullptr;      // 6 per quad
    RenderVector3* vertices = nullptr;   // 4 per quad
    RenderColor* colors = nullptr;       // 4 per quad, 16-byte aligned
    RenderVector2* texCoords = nullptr;  // 4 per quad
};
