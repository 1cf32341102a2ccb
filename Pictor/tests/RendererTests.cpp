// The renderer on the platform's display (SDL's offscreen display on Linux, Direct3D 9 under Wine
// on Windows; a 1024 x 768 desktop), with a window of the test's own standing in for the
// launcher's callbacks. Frames are read back and checked pixel by pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Interfaces/RenderExports.h"
#include "Interfaces/RenderMaterial.h"
#include "OS/Win32/Window.h"
#include "Pictor/PictorVideoTexture.h"
#include "support/PlatformDisplay.h"
#include "support/RedOverBlueFrame.h"
#include "support/RendererTest.h"
#include "support/TestImages.h"
#include "support/TestMaterial.h"
#include "support/TestQuad.h"

namespace {

struct Size {
    int width, height;
};

Size clientSize(HWND handle) {
    RECT rect = {0, 0, 0, 0};
    GetClientRect(handle, &rect);
    return Size{(int)(rect.right - rect.left), (int)(rect.bottom - rect.top)};
}

TEST_F(RendererTest, RefusesAModeTheDisplayCannotGiveWithoutMakingAWindow) {
    EXPECT_FALSE(open(1600, 1200, false));
    EXPECT_FALSE(open(1024, 768, false, 4));
    EXPECT_EQ(0, createCalls);
    EXPECT_FALSE(renderer->readFeatures(settings));
}

// A window the display cannot draw into (here one already gone): the display does not open, the
// window goes back through the launcher's callback, and the renderer can still open afterwards.
// The launcher then says "Failed to init Direct3D".
TEST_F(RendererTest, WhenTheDisplayCannotBeMadeTheWindowGoesBack) {
    static HWND gone = nullptr;
    static HWND destroyedWith = nullptr;
    gone = createTestWindow(0, false, 640, 480);
    DestroyWindow(gone);
    info->setCreateWindowCallback([](int, bool, int, int) { return gone; });
    info->setDestroyWindowCallback([](int, HWND handle) { destroyedWith = handle; });
    EXPECT_FALSE(open(640, 480, false));
    EXPECT_EQ(gone, destroyedWith);
    EXPECT_FALSE(renderer->isDisplayOpen());
    EXPECT_FALSE(renderer->readFeatures(settings));
    renderer->beginFrame(0, 0, 0);  // nothing to draw into: nothing happens
    renderer->endFrame();

    info->setCreateWindowCallback(createWindow);
    info->setDestroyWindowCallback(destroyWindow);
    EXPECT_TRUE(open(640, 480, false));
}

TEST_F(RendererTest, OpensInTheLaunchersWindowAndReportsTheMode) {
    ASSERT_TRUE(open(800, 600, false));
    EXPECT_EQ(1, createCalls);
    PictorSettings* report = new PictorSettings(renderer);
    ASSERT_TRUE(renderer->readFeatures(report));
    EXPECT_EQ(800u, report->getWidth());
    EXPECT_EQ(600u, report->getHeight());
    EXPECT_EQ(0u, report->getZBits());
    EXPECT_EQ(0, report->getFullscreen());

    // A mode switch updates every settings object of the renderer and tells the launcher.
    report->setWidth(640);
    report->setHeight(480);
    ASSERT_TRUE(renderer->changeMode(report));
    EXPECT_EQ(1, modeChangedCalls);
    EXPECT_EQ(640u, settings->getWidth());
    pumpMessages();
    Size size = clientSize(window);
    EXPECT_EQ(640, size.width);
    EXPECT_EQ(480, size.height);
    report->setWidth(4096);
    EXPECT_FALSE(renderer->changeMode(report));
    EXPECT_EQ(1, modeChangedCalls);
    EXPECT_EQ(640u, settings->getWidth());
    report->release();

    // The frame after the switch has the new mode's size.
    RedOverBlueFrame frame(renderer);
    ASSERT_TRUE(frame.ready());
    frame.draw();
    PictorImage shot;
    ASSERT_TRUE(renderer->readFrame(&shot));
    renderer->endFrame();
    EXPECT_EQ(640, shot.width);
    EXPECT_EQ(480, shot.height);
    EXPECT_EQ(255, pixelAt(shot, 638, 478).r);

    renderer->closeDisplay(info);
    EXPECT_EQ(1, destroyCalls);
    EXPECT_FALSE(renderer->isDisplayOpen());
}

TEST_F(RendererTest, DrawsTheBoundQuadTexturedAndBlendedInGuiSpace) {
    ASSERT_TRUE(open(1024, 768, false));
    std::vector<unsigned char> png = pngBytes(16, 8, 255, 255, 255, 255);
    RenderTexture* texture = renderer->createTexture("white", png.data(), (int)png.size());
    ASSERT_NE(nullptr, texture);
    RenderTextureDescription description = makeTextureDescriptionRequest();
    texture->describe(&description);
    EXPECT_EQ(16u, description.width);
    EXPECT_EQ(8u, description.height);

    RenderMaterial* material = renderer->createMaterial("test", "blend alpha\n");
    ASSERT_NE(nullptr, material);
    material->setUp();
    material->guiOptionA(true);
    material->guiOptionB(true);
    ASSERT_TRUE(setBaseTexture(material, texture));

    // One quad over the GUI's top-left quarter, tinted red at half alpha, as the drawers lay
    // out quads (top-left, top-right, bottom-left, bottom-right).
    TestQuad quad(0, 0, 320, 240, RenderColor{0, 0, 255, 128});
    quad.bind(material);
    material->commitSettings();

    renderer->beginFrame(0, 0, 255);
    draw(material);
    std::string path = ::testing::TempDir() + "pictor_frame.png";
    ASSERT_TRUE(renderer->saveScreenshot(path.c_str()));
    renderer->endFrame();
    RenderStatistics statistics;
    renderer->getStatistics(&statistics);
    EXPECT_EQ(1u, statistics.drawCalls);
    EXPECT_EQ(2u, statistics.triangles);
    EXPECT_EQ(1u, statistics.frames);
    EXPECT_STRNE("", statistics.driverName);

    PictorImage shot = readPngFile(path);
    ASSERT_EQ(1024, shot.width);
    ASSERT_EQ(768, shot.height);
    // GUI (320, 240) is pixel (512, 384): inside, red at half alpha over blue; outside, blue.
    Rgba inside = pixelAt(shot, 500, 370);
    EXPECT_NEAR(128, inside.r, 3);
    EXPECT_NEAR(127, inside.b, 3);
    EXPECT_EQ(255, inside.a) << "screenshots are opaque";
    Rgba outside = pixelAt(shot, 530, 400);
    EXPECT_EQ(0, outside.r);
    EXPECT_EQ(255, outside.b);

    // A video texture with no frame to show draws black.
    RenderVideoTexture* video = new PictorVideoTexture(renderer);
    ASSERT_TRUE(setBaseTexture(material, video));
    renderer->beginFrame(0, 0, 255);
    draw(material);
    ASSERT_TRUE(renderer->saveScreenshot(path.c_str()));
    renderer->endFrame();
    shot = readPngFile(path);
    ASSERT_EQ(1024, shot.width);
    Rgba dark = pixelAt(shot, 500, 370);
    EXPECT_EQ(0, dark.r);
    EXPECT_NEAR(127, dark.b, 3);  // half alpha over the blue clear colour
    std::remove(path.c_str());
    video->release();

    material->release();
    texture->release();
}

// A 2 x 2 texture of four colours drawn over the GUI's top-left quarter without filtering: each
// colour fills its own quadrant, the right way round, and with the texture rows given in reverse
// (as the GUI shows movies) the rows swap.
TEST_F(RendererTest, TexturesShowTheirOwnColoursTheRightWayRound) {
    ASSERT_TRUE(open(640, 480, false));
    PictorImage picture;
    picture.resize(2, 2);
    const Rgba colours[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};
    for (int i = 0; i < 4; ++i) {
        uint8_t* p = picture.row(i / 2) + (i % 2) * 4;
        p[0] = colours[i].b;
        p[1] = colours[i].g;
        p[2] = colours[i].r;
        p[3] = colours[i].a;
    }
    std::vector<unsigned char> png;
    ASSERT_TRUE(encodePngImage(picture, &png));
    RenderTexture* texture = renderer->createTexture("quadrants", png.data(), (int)png.size());
    ASSERT_NE(nullptr, texture);
    RenderMaterial* material = renderer->createMaterial("quadrants", "blend none\nfilter nearest\n");
    ASSERT_NE(nullptr, material);
    material->guiOptionA(true);
    ASSERT_TRUE(setBaseTexture(material, texture));
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "rows reversed" : "upright");
        TestQuad quad(0, 0, 320, 240, RenderColor{255, 255, 255, 255}, 0, reversed ? 1.0f : 0.0f, 1,
                      reversed ? 0.0f : 1.0f);
        quad.bind(material);
        renderer->beginFrame(0, 0, 0);
        draw(material);
        PictorImage shot;
        ASSERT_TRUE(renderer->readFrame(&shot));
        renderer->endFrame();
        ASSERT_EQ(640, shot.width);
        // Quadrant centres, and the pixels right inside the quad's edges.
        const int xs[2][2] = {{80, 1}, {240, 318}}, ys[2][2] = {{60, 1}, {180, 238}};
        for (int i = 0; i < 4; ++i) {
            int row = reversed ? 1 - i / 2 : i / 2;
            for (int k = 0; k < 2; ++k) {
                int x = xs[i % 2][k], y = ys[i / 2][k];
                Rgba got = pixelAt(shot, x, y);
                const Rgba& want = colours[row * 2 + i % 2];
                EXPECT_EQ(want.r, got.r) << x << "," << y;
                EXPECT_EQ(want.g, got.g) << x << "," << y;
                EXPECT_EQ(want.b, got.b) << x << "," << y;
            }
        }
        EXPECT_EQ(0, pixelAt(shot, 321, 241).r + pixelAt(shot, 321, 241).g) << "nothing past the quad";
    }
    material->release();
    texture->release();
}

// A picture drawn at its own size, in the mode's pixels, comes out pixel for pixel even with
// linear filtering (text would blur otherwise): each pixel samples its own texel's centre.
TEST_F(RendererTest, APictureAtItsOwnSizeStaysSharpWhenFiltered) {
    ASSERT_TRUE(open(640, 480, false));
    const int width = 8, height = 4;
    PictorImage picture;
    picture.resize(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = picture.row(y) + x * 4;
            bool light = (x + y) % 2 == 0;
            p[0] = (uint8_t)(light ? 255 : 0);
            p[1] = (uint8_t)(x * 30);
            p[2] = (uint8_t)(y * 60);
            p[3] = 255;
        }
    std::vector<unsigned char> png;
    ASSERT_TRUE(encodePngImage(picture, &png));
    RenderTexture* texture = renderer->createTexture("checker", png.data(), (int)png.size());
    ASSERT_NE(nullptr, texture);
    RenderMaterial* material = renderer->createMaterial("checker", "blend none\nfilter linear\n");
    ASSERT_NE(nullptr, material);
    ASSERT_TRUE(setBaseTexture(material, texture));
    TestQuad quad(100, 50, 100 + width, 50 + height, RenderColor{255, 255, 255, 255});
    quad.bind(material);
    renderer->beginFrame(0, 0, 0);
    draw(material);
    PictorImage shot;
    ASSERT_TRUE(renderer->readFrame(&shot));
    renderer->endFrame();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Rgba got = pixelAt(shot, 100 + x, 50 + y), want = pixelAt(picture, x, y);
            EXPECT_NEAR(want.r, got.r, 2) << x << "," << y;
            EXPECT_NEAR(want.g, got.g, 2) << x << "," << y;
            EXPECT_NEAR(want.b, got.b, 2) << x << "," << y;
        }
    material->release();
    texture->release();
}

// Each blend mode over a grey frame (128 in every channel), with a colour quad of alpha 64.
TEST_F(RendererTest, BlendModesMixAsTheirNamesSay) {
    ASSERT_TRUE(open(640, 480, false));
    struct Case {
        const char* definition;
        int red, green, blue;  // expected, of the quad red 200, green 100, blue 0, alpha 64
    } cases[] = {
        {"blend none", 200, 100, 0},
        {"blend alpha", 200 * 64 / 255 + 128 * 191 / 255, 100 * 64 / 255 + 128 * 191 / 255, 128 * 191 / 255},
        {"blend add", 128 + 200 * 64 / 255, 128 + 100 * 64 / 255, 128},
        {"blend modulate", 200 * 128 / 255, 100 * 128 / 255, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.definition);
        RenderMaterial* material = renderer->createMaterial("blend", c.definition);
        ASSERT_NE(nullptr, material);
        material->guiOptionA(true);
        TestQuad quad(100, 100, 200, 200, RenderColor{0, 100, 200, 64});
        quad.bind(material);
        renderer->beginFrame(128, 128, 128);
        draw(material);
        PictorImage shot;
        ASSERT_TRUE(renderer->readFrame(&shot));
        renderer->endFrame();
        Rgba got = pixelAt(shot, 150, 150);
        EXPECT_NEAR(c.red, got.r, 3);
        EXPECT_NEAR(c.green, got.g, 3);
        EXPECT_NEAR(c.blue, got.b, 3);
        Rgba around = pixelAt(shot, 50, 50);
        EXPECT_EQ(128, around.r);
        material->release();
    }
}

TEST_F(RendererTest, MaterialFallsBackToItsDefaultTextureAndAMissingVideoDoesNotOpen) {
    ASSERT_TRUE(open(640, 480, false));
    static RenderTexture* loaded = nullptr;
    static int releases = 0;
    static PictorRenderer* owner = nullptr;
    owner = renderer;
    releases = 0;
    renderer->setTextureServices(
        [](const char* name) -> RenderTexture* {
            std::vector<unsigned char> png = pngBytes(4, 4, 0, 255, 0, 255);
            loaded = owner->createTexture(name, png.data(), (int)png.size());
            return loaded;
        },
        [](RenderTexture* texture) {
            ++releases;
            texture->release();
        });
    RenderMaterial* material = renderer->createMaterial("bg", "texture textures/green.png\n");
    ASSERT_NE(nullptr, material);
    ASSERT_NE(nullptr, loaded);
    // Drawn without a texture of its own, the material shows its default one.
    material->guiOptionA(true);
    TestQuad quad(0, 0, 640, 480, RenderColor{255, 255, 255, 255});
    quad.bind(material);
    renderer->beginFrame(0, 0, 0);
    draw(material);
    PictorImage shot;
    ASSERT_TRUE(renderer->readFrame(&shot));
    renderer->endFrame();
    EXPECT_EQ(255, pixelAt(shot, 320, 240).g);
    EXPECT_EQ(0, pixelAt(shot, 320, 240).r);
    material->release();
    EXPECT_EQ(1, releases);

    EXPECT_EQ(nullptr, renderer->createMaterial("broken", "blend sideways\n"));

    RenderVideoTexture* video = new PictorVideoTexture(renderer);
    EXPECT_EQ(0, video->open("intro.avi"));
    EXPECT_EQ(0, video->play());
    EXPECT_EQ(0, video->update());
    video->release();
}

TEST_F(RendererTest, ImagesLargerThanTheLargestTextureAreRefusedBeforeDecoding) {
    ASSERT_TRUE(open(640, 480, false));
    // What the display takes, and never more than 8192 on a side (256 MB), which also stands
    // for a display that states no limit (SDL's software renderer).
    int limit = 8192;
    int display = displayTextureLimit(renderer);
    if (display > 0) limit = std::min(limit, display);
    struct Case {
        std::vector<unsigned char> bytes;
        int width, height;
        bool loads;
    };
    const Case cases[] = {
        {pngBytes(limit, 1, 255, 255, 255, 255), limit, 1, true},
        {pngBytes(1, limit, 255, 255, 255, 255), 1, limit, true},
        {pngBytes(limit + 1, 1, 255, 255, 255, 255), limit + 1, 1, false},
        {pngBytes(1, limit + 1, 255, 255, 255, 255), 1, limit + 1, false},
        // A file of a few dozen bytes whose header claims a gigabyte's worth of pixels.
        {withDeclaredSize(pngBytes(1, 1, 255, 255, 255, 255), 16384, 16384), 16384, 16384, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        ::testing::internal::CaptureStderr();
        RenderTexture* texture =
            renderer->createTexture("textures/huge.png", c.bytes.data(), (int)c.bytes.size());
        std::string said = ::testing::internal::GetCapturedStderr();
        if (c.loads) {
            ASSERT_NE(nullptr, texture);
            RenderTextureDescription description = makeTextureDescriptionRequest();
            texture->describe(&description);
            EXPECT_EQ((uint32_t)c.width, description.width);
            EXPECT_EQ((uint32_t)c.height, description.height);
            texture->release();
            EXPECT_EQ("", said);
        } else {
            EXPECT_EQ(nullptr, texture);
            std::string size = std::to_string(c.width) + " x " + std::to_string(c.height);
            EXPECT_NE(std::string::npos, said.find("textures/huge.png")) << said;
            EXPECT_NE(std::string::npos, said.find(size)) << said;
            EXPECT_NE(std::string::npos, said.find("larger than the largest texture")) << said;
        }
    }
}

TEST_F(RendererTest, OnlyPngFilesBecomeTextures) {
    ASSERT_TRUE(open(640, 480, false));
    std::vector<unsigned char> png = pngBytes(4, 4, 0, 0, 0, 255);
    std::vector<unsigned char> cutShort(png.begin(), png.begin() + 40);
    const std::string text = "not an image at all";
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        const char* says;
    };
    const Case cases[] = {
        // A picture the platform's codec would decode as well, in another format.
        {"textures/picture.bmp", bmpBytes(4, 4), "not a PNG image"},
        {"textures/words.png", std::vector<unsigned char>(text.begin(), text.end()), "not a PNG image"},
        {"textures/cut.png", cutShort, "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(nullptr, renderer->createTexture(c.name, c.bytes.data(), (int)c.bytes.size()));
        std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(std::string::npos, said.find(c.name)) << said;
        EXPECT_NE(std::string::npos, said.find(c.says)) << said;
    }
    RenderTexture* texture = renderer->createTexture("textures/black.png", png.data(), (int)png.size());
    ASSERT_NE(nullptr, texture);
    texture->release();
}

// Fullscreen fills the whole display with the mode's picture where the display can show the mode:
// scaled over the desktop (SDL), or on the display switched to the mode (Direct3D 9, where only
// the adapter's listed modes can be had). A mode it cannot show is refused before any window.
TEST_F(RendererTest, FullscreenFillsTheWholeDisplay) {
    for (Size mode : {Size{800, 600}, Size{1024, 768}}) {
        SCOPED_TRACE(std::to_string(mode.width) + "x" + std::to_string(mode.height));
        bool possible = displayCanShowFullscreen((unsigned)mode.width, (unsigned)mode.height, 32);
        createCalls = 0;
        bool opened = open((unsigned)mode.width, (unsigned)mode.height, true);
        EXPECT_EQ(possible, opened);
        if (!opened) {
            EXPECT_EQ(0, createCalls);
            continue;
        }
        PictorSettings* report = new PictorSettings(renderer);
        ASSERT_TRUE(renderer->readFeatures(report));
        EXPECT_EQ((unsigned)mode.width, report->getWidth());
        EXPECT_EQ(1, report->getFullscreen());
        report->release();

        // The whole GUI space, red: it must cover the whole display.
        {
            RedOverBlueFrame frame(renderer);
            ASSERT_TRUE(frame.ready());
            frame.draw();
            std::string path = ::testing::TempDir() + "pictor_fullscreen.png";
            ASSERT_TRUE(renderer->saveScreenshot(path.c_str()));
            renderer->endFrame();
            PictorImage shot = readPngFile(path);
            std::remove(path.c_str());
            EXPECT_GE(shot.width, mode.width);
            EXPECT_GE(shot.height, mode.height);
            ASSERT_GT(shot.width, 2);
            for (Size corner : {Size{1, 1}, Size{shot.width - 2, 1}, Size{1, shot.height - 2},
                                Size{shot.width - 2, shot.height - 2}}) {
                Rgba c = pixelAt(shot, corner.width, corner.height);
                EXPECT_EQ(255, c.r) << corner.width << "," << corner.height;
                EXPECT_EQ(0, c.b) << corner.width << "," << corner.height;
            }
        }
        renderer->closeDisplay(info);
    }
}

// Windowed to fullscreen and back on the open display: each frame after a switch fills the new
// mode, and a texture made before the switches still draws (the device's textures outlive them).
TEST_F(RendererTest, SwitchesBetweenWindowAndFullscreenKeepingTextures) {
    ASSERT_TRUE(displayCanShowFullscreen(1024, 768, 32)) << "the desktop's own mode";
    followWindowSizeChanges(true);
    bool opened = open(800, 600, false);
    followWindowSizeChanges(false);
    ASSERT_TRUE(opened);
    std::vector<unsigned char> png = pngBytes(4, 4, 0, 255, 0, 255);
    RenderTexture* texture = renderer->createTexture("green", png.data(), (int)png.size());
    ASSERT_NE(nullptr, texture);
    RenderMaterial* material = renderer->createMaterial("green", "blend none\n");
    ASSERT_NE(nullptr, material);
    material->guiOptionA(true);
    ASSERT_TRUE(setBaseTexture(material, texture));
    TestQuad quad(0, 0, 640, 480, RenderColor{255, 255, 255, 255});
    quad.bind(material);
    struct Step {
        unsigned width, height;
        bool fullscreen;
    } steps[] = {{800, 600, false}, {1024, 768, true}, {640, 480, false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.width) + "x" + std::to_string(step.height) +
                     (step.fullscreen ? " fullscreen" : " windowed"));
        PictorSettings* wanted = new PictorSettings(renderer);
        wanted->setWidth(step.width);
        wanted->setHeight(step.height);
        wanted->setFullscreen(step.fullscreen ? 1 : 0);
        EXPECT_TRUE(renderer->changeMode(wanted));
        wanted->release();
        EXPECT_EQ(step.fullscreen ? 1 : 0, settings->getFullscreen());
        pumpMessages();
        renderer->beginFrame(0, 0, 255);
        draw(material);
        PictorImage shot;
        ASSERT_TRUE(renderer->readFrame(&shot));
        renderer->endFrame();
        ASSERT_GE(shot.width, (int)step.width);
        ASSERT_GE(shot.height, (int)step.height);
        for (Size at : {Size{1, 1}, Size{shot.width - 2, shot.height - 2}}) {
            Rgba c = pixelAt(shot, at.width, at.height);
            EXPECT_EQ(255, c.g) << at.width << "," << at.height;
            EXPECT_EQ(0, c.b) << at.width << "," << at.height;
        }
    }
    EXPECT_EQ(3, modeChangedCalls);
    material->release();
    texture->release();
}

}  // namespace
