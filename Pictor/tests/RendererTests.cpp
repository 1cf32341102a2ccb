// The renderer against SDL's offscreen display (1024 x 768 desktop), with a window layer of the
// test's own standing in for the launcher's callbacks.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Interfaces/RenderExports.h"
#include "Interfaces/RenderMaterial.h"
#include "Pictor/PictorPlatformInfo.h"
#include "Pictor/PictorRenderer.h"
#include "Pictor/PictorSettings.h"
#include "Pictor/PictorVideoTexture.h"
#include "OS/Win32/User32.h"
#include "OS/Win32/WindowBackend.h"
#include "support/RedOverBlueFrame.h"
#include "support/TestQuad.h"
#include "support/TestWindow.h"

namespace {

SDL_Window* testWindow = nullptr;
HWND testHandle = nullptr;
int createCalls = 0, destroyCalls = 0, modeChangedCalls = 0;

// The launcher's window, counted.
HWND createWindow(int adapter, bool fullscreen, int width, int height) {
    ++createCalls;
    testHandle = createTestWindow(adapter, fullscreen, width, height);
    testWindow = Win32GetSDLWindow(testHandle);
    return testHandle;
}

void destroyWindow(int adapter, HWND window) {
    ++destroyCalls;
    destroyTestWindow(adapter, window);
    testWindow = nullptr;
    testHandle = nullptr;
}

void modeChanged() { ++modeChangedCalls; }

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        createCalls = destroyCalls = modeChangedCalls = 0;
        renderer = new PictorRenderer();
        info = new PictorPlatformInfo();
        info->setCreateWindowCallback(createWindow);
        info->setDestroyWindowCallback(destroyWindow);
        info->setModeChangedCallback(modeChanged);
        settings = new PictorSettings(renderer);
        ASSERT_TRUE(renderer->initialize(info));
    }
    void TearDown() override {
        renderer->closeDisplay(info);
        settings->release();
        info->release();
        renderer->release();
    }
    bool open(unsigned width, unsigned height, bool fullscreen, unsigned multisample = 0) {
        settings->setWidth(width);
        settings->setHeight(height);
        settings->setDepth(32);
        settings->setFullscreen(fullscreen ? 1 : 0);
        settings->setMultisampleCount(multisample);
        settings->setVsync(0);
        renderer->applyFeatures(settings);
        return renderer->openDisplay(info);
    }

    PictorRenderer* renderer = nullptr;
    PictorPlatformInfo* info = nullptr;
    PictorSettings* settings = nullptr;
};

// PNG bytes of a solid image, made the way an artist's file would be.
std::vector<unsigned char> pngBytes(int width, int height, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, r, g, b, a));
    std::vector<unsigned char> bytes(65536);
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), (int)bytes.size());
    IMG_SavePNG_RW(surface, out, 0);
    bytes.resize((size_t)SDL_RWtell(out));
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return bytes;
}

// The same PNG declaring another size: the header's width, height and checksum rewritten, the
// picture data left as it was.
std::vector<unsigned char> withDeclaredSize(std::vector<unsigned char> png, Uint32 width, Uint32 height) {
    auto put = [&](size_t at, Uint32 value) {
        for (int i = 0; i < 4; ++i) png[at + i] = (unsigned char)(value >> (24 - 8 * i));
    };
    put(16, width);
    put(20, height);
    // The chunk's CRC-32 covers its type and data: bytes 12 to 28.
    Uint32 crc = 0xFFFFFFFFu;
    for (size_t i = 12; i < 29; ++i) {
        crc ^= png[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    put(29, crc ^ 0xFFFFFFFFu);
    return png;
}

SDL_Color pixelAt(SDL_Surface* image, int x, int y) {
    SDL_Color c;
    Uint32 value = 0;
    SDL_memcpy(&value, (Uint8*)image->pixels + y * image->pitch + x * image->format->BytesPerPixel,
               image->format->BytesPerPixel);
    SDL_GetRGBA(value, image->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

TEST_F(RendererTest, RefusesAModeTheDisplayCannotGiveWithoutMakingAWindow) {
    EXPECT_FALSE(open(1600, 1200, false));
    EXPECT_FALSE(open(1024, 768, false, 4));
    EXPECT_EQ(0, createCalls);
    EXPECT_FALSE(renderer->readFeatures(settings));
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
    int width = 0, height = 0;
    SDL_GetWindowSize(testWindow, &width, &height);
    EXPECT_EQ(640, width);
    EXPECT_EQ(480, height);
    report->setWidth(4096);
    EXPECT_FALSE(renderer->changeMode(report));
    EXPECT_EQ(1, modeChangedCalls);
    EXPECT_EQ(640u, settings->getWidth());
    report->release();

    renderer->closeDisplay(info);
    EXPECT_EQ(1, destroyCalls);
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
    RenderTexture** slot = nullptr;
    ASSERT_TRUE(material->findTextureParameter("base", &slot));
    ASSERT_NE(nullptr, slot);
    *slot = texture;

    // One quad over the GUI's top-left quarter, tinted red at half alpha, as the drawers lay
    // out quads (top-left, top-right, bottom-left, bottom-right).
    TestQuad quad(0, 0, 320, 240, RenderColor{0, 0, 255, 128});
    quad.bind(material);
    material->commitSettings();

    renderer->beginFrame(0, 0, 255);
    static_cast<RenderOutput*>(renderer)->drawMaterial(4, material);
    std::string path = ::testing::TempDir() + "pictor_frame.png";
    ASSERT_TRUE(renderer->saveScreenshot(path.c_str()));
    renderer->endFrame();
    RenderStatistics statistics;
    renderer->getStatistics(&statistics);
    EXPECT_EQ(1u, statistics.drawCalls);
    EXPECT_EQ(2u, statistics.triangles);

    SDL_Surface* shot = IMG_Load(path.c_str());
    ASSERT_NE(nullptr, shot);
    EXPECT_EQ(1024, shot->w);
    EXPECT_EQ(768, shot->h);
    // GUI (320, 240) is pixel (512, 384): inside, red at half alpha over blue; outside, blue.
    SDL_Color inside = pixelAt(shot, 500, 370);
    EXPECT_NEAR(128, inside.r, 3);
    EXPECT_NEAR(127, inside.b, 3);
    SDL_Color outside = pixelAt(shot, 530, 400);
    EXPECT_EQ(0, outside.r);
    EXPECT_EQ(255, outside.b);
    SDL_FreeSurface(shot);

    // A video texture with no frame to show draws black.
    RenderVideoTexture* video = new PictorVideoTexture(renderer);
    *slot = video;
    renderer->beginFrame(0, 0, 255);
    static_cast<RenderOutput*>(renderer)->drawMaterial(4, material);
    ASSERT_TRUE(renderer->saveScreenshot(path.c_str()));
    renderer->endFrame();
    shot = IMG_Load(path.c_str());
    ASSERT_NE(nullptr, shot);
    SDL_Color dark = pixelAt(shot, 500, 370);
    EXPECT_EQ(0, dark.r);
    EXPECT_NEAR(127, dark.b, 3);  // half alpha over the blue clear colour
    SDL_FreeSurface(shot);
    std::remove(path.c_str());
    video->release();

    material->release();
    texture->release();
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
    // for a display that states no limit (the software renderer).
    int limit = 8192;
    SDL_RendererInfo display;
    ASSERT_EQ(0, SDL_GetRendererInfo(renderer->sdlRenderer(), &display));
    if (display.max_texture_width > 0) limit = std::min(limit, display.max_texture_width);
    if (display.max_texture_height > 0) limit = std::min(limit, display.max_texture_height);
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
            EXPECT_EQ((Uint32)c.width, description.width);
            EXPECT_EQ((Uint32)c.height, description.height);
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
    // A picture SDL_image would decode as well, in another format.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(nullptr, surface);
    std::vector<unsigned char> bmp(4096);
    SDL_RWops* out = SDL_RWFromMem(bmp.data(), (int)bmp.size());
    ASSERT_EQ(0, SDL_SaveBMP_RW(surface, out, 0));
    bmp.resize((size_t)SDL_RWtell(out));
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    std::vector<unsigned char> png = pngBytes(4, 4, 0, 0, 0, 255);
    std::vector<unsigned char> cutShort(png.begin(), png.begin() + 40);
    const std::string text = "not an image at all";
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        const char* says;
    };
    const Case cases[] = {
        {"textures/picture.bmp", bmp, "not a PNG image"},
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

TEST_F(RendererTest, FullscreenScalesTheModeOntoTheWholeDesktop) {
    ASSERT_TRUE(open(800, 600, true));
    PictorSettings* report = new PictorSettings(renderer);
    ASSERT_TRUE(renderer->readFeatures(report));
    EXPECT_EQ(800u, report->getWidth());
    EXPECT_EQ(1, report->getFullscreen());
    report->release();

    // The whole GUI space, red: it must cover the whole desktop-sized window.
    RedOverBlueFrame frame(renderer);
    ASSERT_TRUE(frame.ready());
    frame.draw();
    std::string path = ::testing::TempDir() + "pictor_fullscreen.png";
    ASSERT_TRUE(renderer->saveScreenshot(path.c_str()));
    renderer->endFrame();
    SDL_Surface* shot = IMG_Load(path.c_str());
    ASSERT_NE(nullptr, shot);
    EXPECT_EQ(1024, shot->w);
    EXPECT_EQ(768, shot->h);
    for (SDL_Point corner : {SDL_Point{1, 1}, SDL_Point{1022, 1}, SDL_Point{1, 766}, SDL_Point{1022, 766}}) {
        SDL_Color c = pixelAt(shot, corner.x, corner.y);
        EXPECT_EQ(255, c.r) << corner.x << "," << corner.y;
        EXPECT_EQ(0, c.b) << corner.x << "," << corner.y;
    }
    SDL_FreeSurface(shot);
    std::remove(path.c_str());
}

}  // namespace

namespace {

// Delivers what SDL has queued as window messages, as the engine's message pump does.
void pumpMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
}

// The mouse moving to (x, y) in the window's own pixels, as the display reports it.
void moveMouse(SDL_Window* window, int x, int y) {
    SDL_Event event = {};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = SDL_GetWindowID(window);
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
}

// The window manager may not give the window the size asked for (none running, a tiling one,
// a refusal), and may change it later. Whatever size the window really has, the mode's picture
// fills as much of it as its shape allows, centred with black bars beside it, and the mouse
// still reports the mode's pixels, which is what the GUI scales by.
TEST_F(RendererTest, ThePictureAndTheMouseFollowTheWindowsRealSize) {
    // The software renderer draws into the window's surface as it is. (SDL's offscreen OpenGL
    // surface keeps the size its window had when the renderer was made, so no renderer could
    // follow a resize there.)
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    struct Case {
        unsigned width, height;
        bool fullscreen;
        int windowWidth, windowHeight;  // what the window ends up as
    };
    const Case cases[] = {
        {800, 600, false, 1000, 600},  // wider: bars left and right
        {800, 600, false, 800, 700},   // taller: bars above and below
        {640, 480, false, 1024, 768},  // larger, same shape
        {800, 600, false, 400, 300},   // smaller
        {800, 600, true, 800, 600},    // fullscreen not granted: the window stays at the mode's size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) +
                     (c.fullscreen ? " fullscreen" : "") + " in " + std::to_string(c.windowWidth) + "x" +
                     std::to_string(c.windowHeight));
        ASSERT_TRUE(open(c.width, c.height, c.fullscreen));
        if (c.fullscreen) SDL_SetWindowFullscreen(testWindow, 0);
        SDL_SetWindowSize(testWindow, c.windowWidth, c.windowHeight);
        pumpMessages();
        int realWidth = 0, realHeight = 0;
        SDL_GetWindowSize(testWindow, &realWidth, &realHeight);
        ASSERT_EQ(c.windowWidth, realWidth);
        ASSERT_EQ(c.windowHeight, realHeight);
        // Where the picture belongs: scaled by the smaller ratio, centred.
        double scale = std::min((double)c.windowWidth / c.width, (double)c.windowHeight / c.height);
        int pictureWidth = (int)(c.width * scale + 0.5), pictureHeight = (int)(c.height * scale + 0.5);
        int left = (c.windowWidth - pictureWidth) / 2, top = (c.windowHeight - pictureHeight) / 2;
        int right = left + pictureWidth, bottom = top + pictureHeight;

        // The whole GUI space red over the blue clear colour: no blue may show anywhere.
        std::string path = ::testing::TempDir() + "pictor_real_size.png";
        {
            RedOverBlueFrame frame(renderer);
            ASSERT_TRUE(frame.ready());
            frame.draw();
            ASSERT_TRUE(renderer->saveScreenshot(path.c_str()));
            renderer->endFrame();
        }
        SDL_Surface* shot = IMG_Load(path.c_str());
        ASSERT_NE(nullptr, shot);
        EXPECT_EQ(c.windowWidth, shot->w);
        EXPECT_EQ(c.windowHeight, shot->h);
        for (SDL_Point corner : {SDL_Point{left + 1, top + 1}, SDL_Point{right - 2, top + 1},
                                 SDL_Point{left + 1, bottom - 2}, SDL_Point{right - 2, bottom - 2}}) {
            SDL_Color color = pixelAt(shot, corner.x, corner.y);
            EXPECT_EQ(255, color.r) << "picture corner " << corner.x << "," << corner.y;
            EXPECT_EQ(0, color.b) << "picture corner " << corner.x << "," << corner.y;
        }
        // Outside the picture: black bars, when the shapes differ.
        for (SDL_Point bar : {SDL_Point{left / 2, c.windowHeight / 2},
                              SDL_Point{(right + c.windowWidth) / 2, c.windowHeight / 2},
                              SDL_Point{c.windowWidth / 2, top / 2},
                              SDL_Point{c.windowWidth / 2, (bottom + c.windowHeight) / 2}}) {
            bool inPicture = bar.x >= left && bar.x < right && bar.y >= top && bar.y < bottom;
            if (inPicture || bar.x >= c.windowWidth || bar.y >= c.windowHeight) continue;
            SDL_Color color = pixelAt(shot, bar.x, bar.y);
            EXPECT_EQ(0, color.r + color.g + color.b) << "bar " << bar.x << "," << bar.y;
        }
        SDL_FreeSurface(shot);
        std::remove(path.c_str());

        // The mouse three quarters across and a quarter down the picture reads as that point of
        // the mode, in the frame loop's way: the cursor position in the window's client pixels.
        moveMouse(testWindow, left + pictureWidth * 3 / 4, top + pictureHeight / 4);
        pumpMessages();
        POINT cursor = {-1, -1};
        ASSERT_TRUE(GetCursorPos(&cursor));
        ASSERT_TRUE(ScreenToClient(testHandle, &cursor));
        EXPECT_NEAR((int)c.width * 3 / 4, cursor.x, 2);
        EXPECT_NEAR((int)c.height / 4, cursor.y, 2);

        renderer->closeDisplay(info);
    }
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
}

}  // namespace
