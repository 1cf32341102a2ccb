#pragma once
// Shared shell of the element tests: a started FakeEngine whose renderer records every draw, a
// bitmap font "test.font" whose printable glyphs are all 8 units wide (advance) and 10 high, and
// helpers that load a GUI from a script text and read back the quads a material drew.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/FakeEngine.h"
#include "GUI/Core/GUI.h"
#include "GUI/Elements/GUIGeneric.h"
#include "GUI/Elements/GUIScreen.h"
#include "support/RecordingRenderer.h"

// One quad of a recorded draw, as a menu author would describe it.
struct DrawnQuad {
    float left, top, right, bottom;
    float u0, v0, u1, v1;
    RenderColor color;
};

class ElementsTest : public ::testing::Test {
protected:
    static constexpr int kGlyphAdvance = 8;
    static constexpr int kGlyphHeight = 10;
    static constexpr int kFontTextureWidth = 256;
    static constexpr int kFontTextureHeight = 64;

    void SetUp() override {
        renderer.install(engine.table());
        renderer.addTexture("test.font.png", kFontTextureWidth, kFontTextureHeight);
        renderer.addTexture("frame.png", 128, 64);
        renderer.addTexture("button.png", 128, 64);
        engine.addFile("test.font.dat", fontMetrics());
        ASSERT_TRUE(engine.start());
    }

    void TearDown() override {
        guis.clear();
        engine.stop();
        for (const std::string& error : renderer.errors()) ADD_FAILURE() << error;
    }

    // The metrics of "test.font": glyphs 32 to 126 of width 7 (advance 8), 32 cells to a row.
    static std::string fontMetrics() {
        std::string text = "cellsize 8 10\n";
        for (int code = 0; code < 256; ++code) {
            const bool present = code >= 32 && code <= 126;
            text += std::to_string(code) + (present ? " 7 0 " : " 0 0 ") +
                    std::to_string(present ? ((code - 32) % 32) * 8 : 0) + " 0\n";
        }
        return text;
    }

    GUI* load(const std::string& script) {
        const std::string name = "elements" + std::to_string(guis.size()) + ".gui";
        engine.addFile(name, script);
        guis.emplace_back(new GUI());
        guis.back()->initialize(name.c_str(), true);
        return guis.back().get();
    }

    static GUIScreen* screenOf(GUI* gui) { return gui->getScreen(0); }
    static GUIGeneric* generic(GUI* gui, const char* name) { return screenOf(gui)->findGeneric(name); }

    // The draws of one material since the log was last cleared.
    std::vector<const RecordedDraw*> drawsOf(const std::string& material) const {
        std::vector<const RecordedDraw*> found;
        for (const RecordedDraw& draw : renderer.draws())
            if (draw.material == material) found.push_back(&draw);
        return found;
    }
    // The quads of the last draw of a material (none when it did not draw).
    std::vector<DrawnQuad> quadsOf(const std::string& material) const {
        const std::vector<const RecordedDraw*> draws = drawsOf(material);
        return draws.empty() ? std::vector<DrawnQuad>() : quads(*draws.back());
    }
    static std::vector<DrawnQuad> quads(const RecordedDraw& draw) {
        std::vector<DrawnQuad> result;
        for (int q = 0; q < draw.quadCount(); ++q) {
            const size_t v = static_cast<size_t>(4 * q);
            result.push_back(DrawnQuad{draw.vertices[v].x, draw.vertices[v].y, draw.vertices[v + 3].x,
                                       draw.vertices[v + 3].y, draw.texCoords[v].u, draw.texCoords[v].v,
                                       draw.texCoords[v + 3].u, draw.texCoords[v + 3].v, draw.colors[v]});
        }
        return result;
    }

    RecordingRenderer renderer;
    FakeEngine engine;
    std::vector<std::unique_ptr<GUI>> guis;
};

// Colour bytes as red, green, blue, alpha, for readable expectations.
inline std::vector<int> rgba(const RenderColor& c) { return {c.red, c.green, c.blue, c.alpha}; }
inline std::vector<float> ltrb(const DrawnQuad& q) { return {q.left, q.top, q.right, q.bottom}; }
