/*
 * Manages the four parallel arrays behind a batch of quads, with six indices and four vertices,
 * colours and texture coordinates per quad. Growing replaces all four together and prepares the
 * new slots in advance, so their indices are ready before a quad is written.
 */
#include "GUI/Drawing/GUIQuadBatch.h"

#include "Platform/Memory.h"
#include "Platform/Strings.h"

namespace {
const char* const kTag = "GUI::New";
}

// Growing by this step from empty gives capacities 1, 2, 6, 14, 22 and so on; at the limit it is
// 0, which grow refuses.
uint32_t GUIQuadBatch::growthStep() const {
    uint32_t step = 8;
    if (capacity <= 1) {
        step = 1;
    } else if (capacity <= 4) {
        step = 2 * capacity;
    }
    // The last step before the limit is shortened so the batch can fill up to it.
    const uint32_t room = capacity < MAX_QUADS ? MAX_QUADS - capacity : 0;
    return step < room ? step : room;
}

bool GUIQuadBatch::grow(uint32_t n) {
    // Comparing with the remaining room avoids overflow in the sum.
    if (n == 0 || n > MAX_QUADS - capacity) return false;
    const uint32_t newCapacity = capacity + n;

    RenderIndex* newIndices = static_cast<RenderIndex*>(mallocx(sizeof(RenderIndex) * 6 * newCapacity, kTag));
    RenderVector3* newVertices =
        static_cast<RenderVector3*>(mallocx(sizeof(RenderVector3) * 4 * newCapacity, kTag));
    RenderColor* newColors =
        static_cast<RenderColor*>(mallocxAlign(sizeof(RenderColor) * 4 * newCapacity, 16, kTag, __LINE__));
    RenderVector2* newTexCoords =
        static_cast<RenderVector2*>(mallocx(sizeof(RenderVector2) * 4 * newCapacity, kTag));

    if (capacity > 0) {
        memcpyx(newIndices, indices, sizeof(RenderIndex) * 6 * capacity);
        memcpyx(newVertices, vertices, sizeof(RenderVector3) * 4 * capacity);
        memcpyx(newColors, colors, sizeof(RenderColor) * 4 * capacity);
        memcpyx(newTexCoords, texCoords, sizeof(RenderVector2) * 4 * capacity);
    }
    // Must follow the copying, and leaves capacity alone because the loop below starts at the old
    // value.
    release();

    for (uint32_t q = capacity; q < newCapacity; ++q) {
        // Quad 2 starts at vertex 8 and gets triangles 8, 9, 11 and 8, 11, 10.
        const RenderIndex v = static_cast<RenderIndex>(4 * q);
        RenderIndex* index = newIndices + 6 * q;
        index[0] = v;
        index[1] = static_cast<RenderIndex>(v + 1);
        index[2] = static_cast<RenderIndex>(v + 3);
        index[3] = v;
        index[4] = static_cast<RenderIndex>(v + 3);
        index[5] = static_cast<RenderIndex>(v + 2);
        for (uint32_t corner = 0; corner < 4; ++corner) {
            newVertices[4 * q + corner] = RenderVector3{0.0f, 0.0f, 0.0f, 0.0f};
            newColors[4 * q + corner] = RenderColor{255, 255, 255, 255};
        }
        newTexCoords[4 * q + 0] = RenderVector2{0.0f, 0.0f};
        newTexCoords[4 * q + 1] = RenderVector2{1.0f, 0.0f};
        newTexCoords[4 * q + 2] = RenderVector2{0.0f, 1.0f};
        newTexCoords[4 * q + 3] = RenderVector2{1.0f, 1.0f};
    }

    indices = newIndices;
    vertices = newVertices;
    colors = newColors;
    texCoords = newTexCoords;
    capacity = newCapacity;
    // Records that the arrays have moved, so pointers taken earlier are stale.
    flags |= REALLOCATED;
    return true;
}

void GUIQuadBatch::release() {
    freex(indices);
    freex(vertices);
    freex(colors);
    freex(texCoords);
    indices = nullptr;
    vertices = nullptr;
    colors = nullptr;
    texCoords = nullptr;
}
