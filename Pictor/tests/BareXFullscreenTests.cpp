// Fullscreen on a bare X server: an Xvfb of its own, 1280 x 1024, with no window manager to grant
// or refuse anything. What counts is the window as X really has it and the pixels X really shows,
// not what SDL believes of the window.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <string>

#include "Interfaces/RenderMaterial.h"
#include "OS/Win32/WindowBackend.h"
#include "Pictor/PictorPlatformInfo.h"
#include "Pictor/PictorRenderer.h"
#include "Pictor/PictorSettings.h"
#include "support/RedOverBlueFrame.h"
#include "support/TestWindow.h"

namespace {

const int SCREEN_WIDTH = 1280;
const int SCREEN_HEIGHT = 1024;

bool onPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        std::string candidate = folders.substr(start, end - start) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// An Xvfb on a display number it picks itself among the free ones; it writes the number to the
// pipe once it accepts clients, so no waiting is guessed.
class BareXServer {
public:
    bool start() {
        int fds[2];
        if (pipe(fds) != 0) return false;
        mPid = fork();
        if (mPid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);  // no server left behind by a test that crashed
            close(fds[0]);
            std::string fd = std::to_string(fds[1]);
            std::string screen = std::to_string(SCREEN_WIDTH) + "x" + std::to_string(SCREEN_HEIGHT) + "x24";
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
                   "tcp", "-br", (char*)nullptr);
            _exit(127);
        }
        close(fds[1]);
        if (mPid < 0) {
            close(fds[0]);
            return false;
        }
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') mDisplay += c;
        close(fds[0]);
        return !mDisplay.empty();
    }
    void stop() {
        if (mPid > 0) {
            kill(mPid, SIGTERM);
            waitpid(mPid, nullptr, 0);
        }
        mPid = -1;
    }
    std::string display() const { return ":" + mDisplay; }

private:
    pid_t mPid = -1;
    std::string mDisplay;
};

HWND testHandle = nullptr;

HWND createWindow(int adapter, bool fullscreen, int width, int height) {
    testHandle = createTestWindow(adapter, fullscreen, width, height);
    return testHandle;
}

void destroyWindow(int adapter, HWND window) {
    destroyTestWindow(adapter, window);
    testHandle = nullptr;
}

// A pixel of the screen as the X server shows it.
struct Pixel {
    int red, green, blue;
};

BareXServer server;
bool serverStarted = false;

// After the window layer's own exit handler, which still talks to the server.
void stopServer() { server.stop(); }

class BareXFullscreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!onPath("Xvfb"))
            GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb): no bare X server to test on";
        // One server for the process: the window layer keeps its video connection to the end.
        if (!serverStarted) {
            ASSERT_TRUE(server.start()) << "Xvfb did not start";
            serverStarted = true;
            std::atexit(stopServer);
            // This process's SDL talks to that server, not to the offscreen driver of the other tests.
            setenv("DISPLAY", server.display().c_str(), 1);
            setenv("SDL_VIDEODRIVER", "x11", 1);
        }
        xDisplay = XOpenDisplay(server.display().c_str());
        ASSERT_NE(nullptr, xDisplay);
        renderer = new PictorRenderer();
        info = new PictorPlatformInfo();
        info->setCreateWindowCallback(createWindow);
        info->setDestroyWindowCallback(destroyWindow);
        settings = new PictorSettings(renderer);
        ASSERT_TRUE(renderer->initialize(info));
    }
    void TearDown() override {
        if (renderer != nullptr) {
            renderer->closeDisplay(info);
            settings->release();
            info->release();
            renderer->release();
        }
        if (xDisplay != nullptr) XCloseDisplay(xDisplay);
    }
    void setMode(unsigned width, unsigned height, bool fullscreen) {
        settings->setWidth(width);
        settings->setHeight(height);
        settings->setDepth(32);
        settings->setFullscreen(fullscreen ? 1 : 0);
        settings->setMultisampleCount(0);
        settings->setVsync(0);
    }
    // SDL's own connection, so that its requests are known to have reached the server.
    Display* sdlDisplay() {
        SDL_SysWMinfo wm;
        SDL_VERSION(&wm.version);
        if (!SDL_GetWindowWMInfo(Win32GetSDLWindow(testHandle), &wm) || wm.subsystem != SDL_SYSWM_X11)
            return nullptr;
        return wm.info.x11.display;
    }
    Window xWindow() {
        SDL_SysWMinfo wm;
        SDL_VERSION(&wm.version);
        if (!SDL_GetWindowWMInfo(Win32GetSDLWindow(testHandle), &wm) || wm.subsystem != SDL_SYSWM_X11)
            return 0;
        return wm.info.x11.window;
    }
    // The GUI's whole space red over a blue clear colour, presented.
    void drawRedFrame() {
        RedOverBlueFrame frame(renderer);
        ASSERT_TRUE(frame.ready());
        frame.draw();
        renderer->endFrame();
        XSync(sdlDisplay(), False);
    }
    // The window's rectangle on the screen, as the server has it.
    SDL_Rect windowOnScreen() {
        Display* own = sdlDisplay();
        XSync(own, False);
        XWindowAttributes attributes;
        XGetWindowAttributes(xDisplay, xWindow(), &attributes);
        int x = 0, y = 0;
        Window child;
        XTranslateCoordinates(xDisplay, xWindow(), DefaultRootWindow(xDisplay), 0, 0, &x, &y, &child);
        return {x, y, attributes.width, attributes.height};
    }
    Pixel screenPixel(XImage* screen, int x, int y) {
        unsigned long value = XGetPixel(screen, x, y);
        return {(int)((value & screen->red_mask) >> 16), (int)((value & screen->green_mask) >> 8),
                (int)(value & screen->blue_mask)};
    }
    // The whole screen fullscreen: the mode's picture scaled by the smaller ratio, centred, with
    // black bars in the rest.
    void expectPictureFillsTheScreen(unsigned width, unsigned height) {
        XImage* screen = XGetImage(xDisplay, DefaultRootWindow(xDisplay), 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT,
                                   AllPlanes, ZPixmap);
        ASSERT_NE(nullptr, screen);
        double scale = std::min((double)SCREEN_WIDTH / width, (double)SCREEN_HEIGHT / height);
        int pictureWidth = (int)(width * scale + 0.5), pictureHeight = (int)(height * scale + 0.5);
        int left = (SCREEN_WIDTH - pictureWidth) / 2, top = (SCREEN_HEIGHT - pictureHeight) / 2;
        int right = left + pictureWidth, bottom = top + pictureHeight;
        for (SDL_Point corner :
             {SDL_Point{left + 1, top + 1}, SDL_Point{right - 2, top + 1}, SDL_Point{left + 1, bottom - 2},
              SDL_Point{right - 2, bottom - 2}, SDL_Point{(left + right) / 2, (top + bottom) / 2}}) {
            Pixel p = screenPixel(screen, corner.x, corner.y);
            EXPECT_EQ(255, p.red) << "picture at " << corner.x << "," << corner.y;
            EXPECT_EQ(0, p.blue) << "picture at " << corner.x << "," << corner.y;
        }
        // 1024 x 768 in 1280 x 1024: bars above and below.
        for (SDL_Point bar : {SDL_Point{SCREEN_WIDTH / 2, top / 2},
                              SDL_Point{SCREEN_WIDTH / 2, (bottom + SCREEN_HEIGHT) / 2}}) {
            if (bar.y >= top && bar.y < bottom) continue;
            Pixel p = screenPixel(screen, bar.x, bar.y);
            EXPECT_EQ(0, p.red + p.green + p.blue) << "bar at " << bar.x << "," << bar.y;
        }
        XDestroyImage(screen);
    }

    Display* xDisplay = nullptr;
    PictorRenderer* renderer = nullptr;
    PictorPlatformInfo* info = nullptr;
    PictorSettings* settings = nullptr;
};

// No window manager answers a request for the fullscreen state: the window must really cover the
// screen, and the picture fill it, not stay at the mode's size with the picture cut.
TEST_F(BareXFullscreenTest, FullscreenCoversTheScreenWithTheWholePicture) {
    setMode(1024, 768, true);
    renderer->applyFeatures(settings);
    ASSERT_TRUE(renderer->openDisplay(info));
    drawRedFrame();
    SDL_Rect window = windowOnScreen();
    EXPECT_EQ(0, window.x);
    EXPECT_EQ(0, window.y);
    EXPECT_EQ(SCREEN_WIDTH, window.w);
    EXPECT_EQ(SCREEN_HEIGHT, window.h);
    expectPictureFillsTheScreen(1024, 768);
}

// Switching a window to fullscreen covers the screen; switching back gives the mode's size again,
// and the border the window had.
TEST_F(BareXFullscreenTest, SwitchingToFullscreenAndBackResizesTheRealWindow) {
    setMode(1024, 768, false);
    renderer->applyFeatures(settings);
    ASSERT_TRUE(renderer->openDisplay(info));
    SDL_Window* sdlWindow = Win32GetSDLWindow(testHandle);
    SDL_SetWindowBordered(sdlWindow, SDL_TRUE);  // a window with a border, to see it come back
    // A game draws while windowed before it switches. (Mesa's software GL sizes its buffers
    // anew only after a frame was shown, so a switch before any frame shows one stale frame.)
    drawRedFrame();
    SDL_Rect window = windowOnScreen();
    EXPECT_EQ(1024, window.w);
    EXPECT_EQ(768, window.h);

    setMode(1024, 768, true);
    ASSERT_TRUE(renderer->changeMode(settings));
    drawRedFrame();
    window = windowOnScreen();
    EXPECT_EQ(0, window.x);
    EXPECT_EQ(0, window.y);
    EXPECT_EQ(SCREEN_WIDTH, window.w);
    EXPECT_EQ(SCREEN_HEIGHT, window.h);
    EXPECT_NE(0u, SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_BORDERLESS);
    expectPictureFillsTheScreen(1024, 768);

    setMode(1024, 768, false);
    ASSERT_TRUE(renderer->changeMode(settings));
    drawRedFrame();
    window = windowOnScreen();
    EXPECT_EQ(1024, window.w);
    EXPECT_EQ(768, window.h);
    EXPECT_EQ(0u, SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_BORDERLESS);
}

}  // namespace
