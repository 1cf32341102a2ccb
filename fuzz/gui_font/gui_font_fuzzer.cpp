// Arbitrary bytes as a bitmap font's metrics file ("<name>.dat") through the GUI's font loader,
// as a text element asks for it: the resource manager finds the font, which loads its texture
// and then reads the metrics. The first four bytes give the texture's width and height (16 bits
// each, 0 included), so the cell layout meets every image size; the rest is the metrics file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Contract.h"
#include "GUI/Drawing/GUIFont.h"
#include "GUI/Library/GUIExports.h"
#include "GUI/Resources/GUIResourceManager.h"
#include "Interfaces/RenderTexture.h"

namespace {

class FuzzTexture : public RenderTexture {
public:
    void release() override {}
    void describe(RenderTextureDescription* description) override {
        description->width = width;
        description->height = height;
    }
    uint32_t width = 0;
    uint32_t height = 0;
};

FuzzTexture texture;
const char* metrics = nullptr;
int metricsSize = 0;
int texturesOut = 0;  // every texture handed out comes back

RenderTexture* loadTexture(const char*) {
    ++texturesOut;
    return &texture;
}

void releaseTexture(RenderTexture*) { --texturesOut; }

// The engine's temporary buffer: only the metrics file exists.
char* loadFileTemporary(const char* path, int* size) {
    const size_t length = strlen(path);
    if (length < 4 || strcmp(path + length - 4, ".dat") != 0) {
        *size = 0;
        return nullptr;
    }
    *size = metricsSize;
    return const_cast<char*>(metrics);
}

void consolePrintf(const char*, ...) {}

bool start() {
    static GUIEngineServices table = [] {
        GUIEngineServices t{};
        t.version = GUIEngineServices::VERSION;
        t.size = GUIEngineServices::SIZE;
        t.loadTexture = &loadTexture;
        t.releaseTexture = &releaseTexture;
        t.loadFileTemporary = &loadFileTemporary;
        t.consolePrintf = &consolePrintf;
        return t;
    }();
    static GUIApiTable api;
    return GUI_api(1, 20, &api) == 1 && api.GUI_init(&table) == 1;
}

void check(bool condition, const char* what) { checkContract(condition, "font", what); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = start();
    if (!started || size < 4) return 0;
    texture.width = data[0] | data[1] << 8;
    texture.height = data[2] | data[3] << 8;
    metrics = reinterpret_cast<const char*>(data + 4);
    metricsSize = static_cast<int>(size - 4);

    {
        GUIResourceManager resources;
        resources.initialize();
        GUIFont* font = resources.findFont("fonts/fuzz");
        check(font != nullptr, "a free slot gives a font");
        for (int code = 0; code < GUIFont::GLYPH_COUNT; ++code) {
            float topLeft[2], bottomRight[2], glyphSize[2];
            font->getGlyph(static_cast<unsigned char>(code), topLeft, bottomRight, glyphSize);
            const GUIGlyph* glyph = font->findGlyph(static_cast<unsigned char>(code));
            if (!glyph || !glyph->present)
                check(topLeft[0] == 0 && topLeft[1] == 0 && bottomRight[0] == 0 && bottomRight[1] == 0 &&
                          glyphSize[0] == 0 && glyphSize[1] == 0,
                      "an absent glyph reports zeros");
        }
        // Asked again by name: a loaded font is found, a failed one is loaded afresh.
        GUIFont* again = resources.findFont("fonts/fuzz");
        check(font->isLoaded() ? again == font : again != font, "a font is found by name once loaded");
    }
    check(texturesOut == 0, "the resource manager gives its textures back");
    metrics = nullptr;
    return 0;
}
