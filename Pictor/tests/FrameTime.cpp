// pictor_frame_time: how long the renderer takes per frame for a main-menu-like picture, on the
// platform's display (SDL2 on Linux, Direct3D 9 on Windows). Not a test: a measuring program.
//
// Each frame: a backdrop texture over the whole GUI space, then 40 buttons as the GUI's menu
// screen draws them (a nine-piece frame of 9 quads, then a caption of 12 glyph quads, each its
// own draw call with its own material), then presented. 1024 x 768 windowed, no vsync.
//
//   pictor_frame_time [FRAMES] [clear]    FRAMES: 300 by default, after 30 not counted;
//                                         clear: frames with nothing drawn, for the baseline
//
// Prints the frame time's mean, median, 95th percentile and worst, and the draw and present
// shares from the renderer's statistics.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Interfaces/RenderGeometry.h"
#include "Interfaces/RenderMaterial.h"
#include "Interfaces/RenderTexture.h"
#include "Pictor/PictorImage.h"
#include "Pictor/PictorPlatformInfo.h"
#include "Pictor/PictorRenderer.h"
#include "Pictor/PictorSettings.h"
#include "support/TestMaterial.h"
#include "support/TestWindow.h"

namespace {

const int BUTTONS = 40;
const int CAPTION_GLYPHS = 12;

// Quads bound to a material, as a GUI drawer binds its batch: streams owned here.
class QuadBatch {
public:
    // Corners go in as top-left, top-right, bottom-left, bottom-right, with one colour and one
    // texture coordinate for each, so the three arrays stay the same length. The six indices make
    // two triangles sharing the diagonal from top-left to bottom-right.
    void add(float left, float top, float right, float bottom, RenderColor color, float u0, float v0, float u1,
             float v1) {
        // Taken before the corners are pushed, so it is the index of this quad's first corner: the
        // second quad starts at 4 and gets indices 4, 5, 7, 4, 7, 6.
        RenderIndex first = (RenderIndex)positions.size();
        for (RenderIndex i : {0, 1, 3, 0, 3, 2})
            indices.push_back((RenderIndex)(first + i));
        positions.push_back({left, top, 0, 0});
        positions.push_back({right, top, 0, 0});
        positions.push_back({left, bottom, 0, 0});
        positions.push_back({right, bottom, 0, 0});
        for (int i = 0; i < 4; ++i)
            colors.push_back(color);
        uvs.push_back({u0, v0});
        uvs.push_back({u1, v0});
        uvs.push_back({u0, v1});
        uvs.push_back({u1, v1});
    }
    // Counts and data pointers are taken at this moment, so call it after the last add: a later
    // quad would not be counted, and the growing arrays could move away from the pointers.
    void bind(RenderMaterial* material) {
        indexGeometry = RenderGeometryBase((int32_t)indices.size(), indices.data(), sizeof(RenderIndex));
        vertexGeometry = RenderGeometryBase((int32_t)positions.size(), positions.data(), sizeof(RenderVector3));
        colorGeometry = RenderGeometryBase((int32_t)colors.size(), colors.data(), sizeof(RenderColor));
        uvGeometry = RenderGeometryBase((int32_t)uvs.size(), uvs.data(), sizeof(RenderVector2));
        material->beginGeometry();
        material->bindIndexStream("iBase", &indexGeometry);
        material->bindVertexStream("vBase", &vertexGeometry);
        material->bindColorStream("cBase", &colorGeometry);
        material->bindTexCoordStream("tcBase", &uvGeometry);
    }

private:
    std::vector<RenderIndex> indices;
    std::vector<RenderVector3> positions;
    std::vector<RenderColor> colors;
    std::vector<RenderVector2> uvs;
    // Members rather than locals of bind, because the material is handed their addresses; they
    // start empty and bind fills them in.
    RenderGeometryBase indexGeometry{0, nullptr, 0}, vertexGeometry{0, nullptr, 0}, colorGeometry{0, nullptr, 0},
        uvGeometry{0, nullptr, 0};
};

// The picture goes through PNG because createTexture is given the bytes of a PNG file. The caller
// releases the texture.
RenderTexture* makeTexture(PictorRenderer* renderer, const char* name, int width, int height, bool glyphs) {
    PictorImage image;
    image.resize(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = image.row(y) + x * 4;
            p[0] = (uint8_t)(x * 255 / width);
            p[1] = (uint8_t)(y * 255 / height);
            p[2] = 128;
            // With glyphs, squares of 4 x 4 texels alternate between clear and opaque: texel (0,
            // 0) gets alpha 0, texel (4, 0) gets 255. Otherwise the picture is opaque.
            p[3] = glyphs ? (uint8_t)(((x / 4 + y / 4) % 2) * 255) : 255;
        }
    std::vector<unsigned char> png;
    encodePngImage(image, &png);
    return renderer->createTexture(name, png.data(), (int)png.size());
}

struct Drawn {
    RenderMaterial* material;
    QuadBatch* batch;
};

}  // namespace

int main(int argc, char** argv) {
    // At least one frame is measured, also when the argument is 0, negative or not a number, so
    // the mean, the percentiles and the worst have a value to work on.
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    const int warmUp = 30;
    const bool clearOnly = argc > 2 && std::strcmp(argv[2], "clear") == 0;
    PictorRenderer* renderer = new PictorRenderer();
    PictorPlatformInfo* info = new PictorPlatformInfo();
    info->setCreateWindowCallback(createTestWindow);
    info->setDestroyWindowCallback(destroyTestWindow);
    PictorSettings* settings = new PictorSettings(renderer);
    settings->setWidth(1024);
    settings->setHeight(768);
    settings->setDepth(32);
    settings->setFullscreen(0);
    settings->setVsync(0);
    renderer->applyFeatures(settings);
    if (!renderer->initialize(info) || !renderer->openDisplay(info)) {
        std::fprintf(stderr, "pictor_frame_time: no display\n");
        return 1;
    }

    RenderTexture* backdrop = makeTexture(renderer, "backdrop", 1024, 1024, false);
    RenderTexture* frame = makeTexture(renderer, "frame", 64, 64, false);
    RenderTexture* font = makeTexture(renderer, "font", 256, 256, true);
    std::vector<Drawn> drawn;
    // Sized once and never grown: materials hold addresses inside these elements. Element 0 is the
    // backdrop, then button b has its frame at 1 + 2b and its caption at 2 + 2b, so the last
    // button, 39, uses 79 and 80 of the 81.
    std::vector<QuadBatch> batches(1 + 2 * BUTTONS);
    // Expects a batch that already holds its quads, since it binds at once. The order of the calls
    // is the drawing order: backdrop first, then each button's frame under its caption.
    auto material = [&](const char* definition, RenderTexture* texture, QuadBatch* batch) {
        RenderMaterial* made = renderer->createMaterial("menu", definition);
        made->setUp();
        made->guiOptionA(true);
        made->guiOptionB(true);
        setBaseTexture(made, texture);
        batch->bind(made);
        drawn.push_back({made, batch});
    };
    // GUI space is 640 x 480 whatever the mode, so this quad covers the whole 1024 x 768 picture.
    batches[0].add(0, 0, 640, 480, RenderColor{255, 255, 255, 255}, 0, 0, 1, 1);
    material("blend none\n", backdrop, &batches[0]);
    for (int b = 0; b < BUTTONS; ++b) {
        // Four columns by ten rows. Button 39 is in column 3, row 9: left 470, top 425, right 610,
        // bottom 463, still inside the GUI space.
        float left = 20.0f + (b % 4) * 150.0f, top = 20.0f + (b / 4) * 45.0f;
        float right = left + 140.0f, bottom = top + 38.0f;
        QuadBatch& pieces = batches[1 + 2 * b];
        // Corners keep 8 units while the middle stretches; 0.125 of the 64-texel frame texture is
        // likewise 8 texels.
        const float xs[4] = {left, left + 8, right - 8, right}, ys[4] = {top, top + 8, bottom - 8, bottom};
        const float us[4] = {0, 0.125f, 0.875f, 1}, vs[4] = {0, 0.125f, 0.875f, 1};
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                pieces.add(xs[column], ys[row], xs[column + 1], ys[row + 1], RenderColor{200, 220, 255, 230},
                           us[column], vs[row], us[column + 1], vs[row + 1]);
        material("blend alpha\n", frame, &pieces);
        QuadBatch& caption = batches[2 + 2 * b];
        for (int g = 0; g < CAPTION_GLYPHS; ++g) {
            // Glyphs are 8 wide and 9 apart, so the last one ends at left + 117 of the button's
            // 140. Each shows one of 16 columns of the font texture, 16 texels wide; b + g shifts
            // the choice from button to button.
            float x = left + 10 + g * 9.0f, u = (float)((b + g) % 16) / 16.0f;
            caption.add(x, top + 12, x + 8, top + 26, RenderColor{255, 255, 255, 255}, u, 0.25f, u + 1.0f / 16,
                        0.3125f);
        }
        material("blend alpha\nfilter nearest\n", font, &caption);
    }

    std::vector<double> times;
    double drawSeconds = 0, presentSeconds = 0;
    RenderStatistics statistics = {};
    // Warm-up frames run exactly like the measured ones and are dropped only after their
    // statistics are read.
    for (int i = 0; i < warmUp + frames; ++i) {
        auto start = std::chrono::steady_clock::now();
        renderer->beginFrame(20, 20, 40);
        for (size_t k = 0; !clearOnly && k < drawn.size(); ++k)
            static_cast<RenderOutput*>(renderer)->drawMaterial(4, drawn[k].material);
        renderer->endFrame();
        // The clock stops after endFrame, so presenting is included, and before getStatistics, so
        // that call is not.
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        renderer->getStatistics(&statistics);
        if (i < warmUp)
            continue;
        times.push_back(seconds);
        drawSeconds += statistics.drawSeconds;
        presentSeconds += statistics.presentSeconds;
    }
    // The percentiles need sorted values. With 300 frames the median is element 150 and the 95th
    // percentile element 285; with a single frame both are element 0.
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    double mean = 0;
    for (double t : times)
        mean += t;
    mean /= (double)times.size();
    // Draw calls and triangles are those of the last frame; the loop draws the same list every
    // time.
    std::printf("driver %s, %d frames of %u draw calls and %u triangles at 1024 x 768\n", statistics.driverName,
                frames, statistics.drawCalls, statistics.triangles);
    std::printf("frame ms: mean %.2f  median %.2f  p95 %.2f  worst %.2f  (draw %.2f, present %.2f per frame)\n",
                mean * 1000, sorted[sorted.size() / 2] * 1000, sorted[sorted.size() * 95 / 100] * 1000,
                sorted.back() * 1000, drawSeconds * 1000 / frames, presentSeconds * 1000 / frames);

    // Materials go before the textures set on them, and the renderer goes last. The batches they
    // were bound to live until main returns.
    for (const Drawn& d : drawn)
        d.material->release();
    backdrop->release();
    frame->release();
    font->release();
    renderer->closeDisplay(info);
    settings->release();
    info->release();
    renderer->release();
    return 0;
}
