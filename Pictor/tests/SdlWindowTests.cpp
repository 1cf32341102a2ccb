// The SDL renderer in a window the window manager did not size as asked: SDL's own letterboxing
// and its scaling of the mouse to the mode's pixels.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "OS/Win32/User32.h"
#include "OS/Win32/WindowBackend.h"
#include "support/RedOverBlueFrame.h"
#include "support/RendererTest.h"
#include "support/TestImages.h"

namespace {

// The mouse moving to (x, y) in the window's own pixels, as the display reports it.
void moveMouse(SDL_Window* window, int x, int y) {
    SDL_Event event = {};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = SDL_GetWindowID(window);
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
}

struct Point {
    int x, y;
};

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
        SDL_Window* sdlWindow = Win32GetSDLWindow(window);
        if (c.fullscreen) SDL_SetWindowFullscreen(sdlWindow, 0);
        SDL_SetWindowSize(sdlWindow, c.windowWidth, c.windowHeight);
        pumpMessages();
        int realWidth = 0, realHeight = 0;
        SDL_GetWindowSize(sdlWindow, &realWidth, &realHeight);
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
        PictorImage shot = readPngFile(path);
        std::remove(path.c_str());
        ASSERT_EQ(c.windowWidth, shot.width);
        ASSERT_EQ(c.windowHeight, shot.height);
        for (Point corner : {Point{left + 1, top + 1}, Point{right - 2, top + 1}, Point{left + 1, bottom - 2},
                             Point{right - 2, bottom - 2}}) {
            Rgba color = pixelAt(shot, corner.x, corner.y);
            EXPECT_EQ(255, color.r) << "picture corner " << corner.x << "," << corner.y;
            EXPECT_EQ(0, color.b) << "picture corner " << corner.x << "," << corner.y;
        }
        // Outside the picture: black bars, when the shapes differ.
        for (Point bar : {Point{left / 2, c.windowHeight / 2}, Point{(right + c.windowWidth) / 2, c.windowHeight / 2},
                          Point{c.windowWidth / 2, top / 2}, Point{c.windowWidth / 2, (bottom + c.windowHeight) / 2}}) {
            bool inPicture = bar.x >= left && bar.x < right && bar.y >= top && bar.y < bottom;
            if (inPicture || bar.x >= c.windowWidth || bar.y >= c.windowHeight) continue;
            Rgba color = pixelAt(shot, bar.x, bar.y);
            EXPECT_EQ(0, color.r + color.g + color.b) << "bar " << bar.x << "," << bar.y;
        }

        // The mouse three quarters across and a quarter down the picture reads as that point of
        // the mode, in the frame loop's way: the cursor position in the window's client pixels.
        moveMouse(sdlWindow, left + pictureWidth * 3 / 4, top + pictureHeight / 4);
        pumpMessages();
        POINT cursor = {-1, -1};
        ASSERT_TRUE(GetCursorPos(&cursor));
        ASSERT_TRUE(ScreenToClient(window, &cursor));
        EXPECT_NEAR((int)c.width * 3 / 4, cursor.x, 2);
        EXPECT_NEAR((int)c.height / 4, cursor.y, 2);

        renderer->closeDisplay(info);
    }
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
}

}  // namespace
