// The Direct3D 9 renderer in a window whose client area is not the mode's size (resized after
// the display opened): the back buffer follows the window, and the mode's picture fills as much of
// it as its shape allows, centred, with black bars beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "OS/Win32/Window.h"
#include "support/RedOverBlueFrame.h"
#include "support/RendererTest.h"
#include "support/TestImages.h"

namespace {

struct Point {
    int x, y;
};

TEST_F(RendererTest, ThePictureFollowsTheWindowsClientArea) {
    struct Case {
        unsigned width, height;
        int windowWidth, windowHeight;
    };
    const Case cases[] = {
        {800, 600, 1000, 600},  // wider: bars left and right
        {800, 600, 800, 700},   // taller: bars above and below
        {640, 480, 1024, 768},  // larger, same shape
        {800, 600, 400, 300},   // smaller
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " in " +
                     std::to_string(c.windowWidth) + "x" + std::to_string(c.windowHeight));
        ASSERT_TRUE(open(c.width, c.height, false));
        // The test's window is a popup: no frame, so window and client area are the same size.
        MoveWindow(window, 0, 0, c.windowWidth, c.windowHeight, TRUE);
        pumpMessages();
        RECT client = {0, 0, 0, 0};
        GetClientRect(window, &client);
        ASSERT_EQ(c.windowWidth, client.right - client.left);
        ASSERT_EQ(c.windowHeight, client.bottom - client.top);
        double scale = std::min((double)c.windowWidth / c.width, (double)c.windowHeight / c.height);
        int pictureWidth = (int)(c.width * scale + 0.5), pictureHeight = (int)(c.height * scale + 0.5);
        int left = (c.windowWidth - pictureWidth) / 2, top = (c.windowHeight - pictureHeight) / 2;
        int right = left + pictureWidth, bottom = top + pictureHeight;

        PictorImage shot;
        {
            RedOverBlueFrame frame(renderer);
            ASSERT_TRUE(frame.ready());
            frame.draw();
            ASSERT_TRUE(renderer->readFrame(&shot));
            renderer->endFrame();
        }
        ASSERT_EQ(c.windowWidth, shot.width);
        ASSERT_EQ(c.windowHeight, shot.height);
        for (Point corner : {Point{left, top}, Point{right - 1, top}, Point{left, bottom - 1},
                             Point{right - 1, bottom - 1}}) {
            Rgba color = pixelAt(shot, corner.x, corner.y);
            EXPECT_EQ(255, color.r) << "picture corner " << corner.x << "," << corner.y;
            EXPECT_EQ(0, color.b) << "picture corner " << corner.x << "," << corner.y;
        }
        for (Point bar : {Point{left - 1, c.windowHeight / 2}, Point{right, c.windowHeight / 2},
                          Point{c.windowWidth / 2, top - 1}, Point{c.windowWidth / 2, bottom}}) {
            if (bar.x < 0 || bar.y < 0 || bar.x >= c.windowWidth || bar.y >= c.windowHeight) continue;
            Rgba color = pixelAt(shot, bar.x, bar.y);
            EXPECT_EQ(0, color.r + color.g + color.b) << "bar " << bar.x << "," << bar.y;
        }
        renderer->closeDisplay(info);
    }
}

}  // namespace
