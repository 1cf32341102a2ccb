#pragma once
// Geometry as the renderer reads it: element types laid out as the renderer expects them, and the
// record through which a material reads an array that someone else owns (bound once, read at
// every draw).
#include <cstdint>

struct RenderVector3 {
    float x, y, z;
    float w;  // padding to 16 bytes; written as 0
};
static_assert(sizeof(RenderVector3) == 16, "RenderVector3 is 16 bytes");

// Memory order blue, green, red, alpha.
struct RenderColor {
    uint8_t blue, green, red, alpha;
};
static_assert(sizeof(RenderColor) == 4, "RenderColor is 4 bytes");

struct RenderVector2 {
    float u, v;
};
static_assert(sizeof(RenderVector2) == 8, "RenderVector2 is 8 bytes");

typedef uint16_t RenderIndex;

class RenderGeometryBase {
public:
    RenderGeometryBase(int32_t elements, void* array, int32_t size)
        : capacity(elements), count(elements), data(array), elementSize(size) {}
    // Frees nothing but the record: the array belongs to whoever made it.
    virtual ~RenderGeometryBase() = default;

    int32_t capacity;     // elements the array holds
    int32_t count;        // elements in use, never more than capacity
    void* data;           // first element, not owned
    int32_t elementSize;  // bytes
};
