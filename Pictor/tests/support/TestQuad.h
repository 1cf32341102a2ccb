#pragma once
// One quad bound to a material the way the GUI's drawers bind theirs: index, vertex, colour and
// texture-coordinate streams, corners in the order top-left, top-right, bottom-left,
// bottom-right. The quad owns its streams, so it must outlive the draw.
#include <vector>

#include "Interfaces/RenderGeometry.h"
#include "Interfaces/RenderMaterial.h"

class TestQuad {
public:
    // GUI coordinates (left, top)-(right, bottom), one colour, texture coordinates u0..u1 and
    // v0..v1 from the top-left corner to the bottom-right one.
    TestQuad(float left, float top, float right, float bottom, RenderColor color, float u0 = 0, float v0 = 0,
             float u1 = 1, float v1 = 1)
        : indices{0, 1, 3, 0, 3, 2},
          vertices{{left, top, 0, 0}, {right, top, 0, 0}, {left, bottom, 0, 0}, {right, bottom, 0, 0}},
          colors(4, color),
          uvs{{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}} {}
    TestQuad(const TestQuad&) = delete;
    TestQuad& operator=(const TestQuad&) = delete;

    void bind(RenderMaterial* material) {
        material->beginGeometry();
        material->bindIndexStream("iBase", &indexGeometry);
        material->bindVertexStream("vBase", &vertexGeometry);
        material->bindColorStream("cBase", &colorGeometry);
        material->bindTexCoordStream("tcBase", &uvGeometry);
    }

private:
    template <typename T>
    class Geometry : public RenderGeometryBase {
    public:
        explicit Geometry(std::vector<T>& items)
            : RenderGeometryBase((int32_t)items.size(), items.data(), sizeof(T)) {}
    };

    std::vector<RenderIndex> indices;
    std::vector<RenderVector3> vertices;
    std::vector<RenderColor> colors;
    std::vector<RenderVector2> uvs;
    Geometry<RenderIndex> indexGeometry{indices};
    Geometry<RenderVector3> vertexGeometry{vertices};
    Geometry<RenderColor> colorGeometry{colors};
    Geometry<RenderVector2> uvGeometry{uvs};
};
