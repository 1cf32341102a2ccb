// The video texture with real movies made by the build (Data/make_movies.sh): the test movies'
// frames show their own number in eight bands (red on top, bits 5 to 0, blue at the bottom), so
// what reaches the screen says which frame it is and whether it is upright. Drawn the way the
// GUI draws a movie: texture rectangle from the four size numbers, rows in reverse.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "Interfaces/RenderMaterial.h"
#include "OS/DirectSound/MixerControl.h"
#include "Pictor/PictorPlatformInfo.h"
#include "Pictor/PictorRenderer.h"
#include "Pictor/PictorSettings.h"
#include "Pictor/PictorVideoTexture.h"
#include "support/TestImages.h"
#include "support/NoMovieChecks.h"
#include "support/TestMaterial.h"
#include "support/TestQuad.h"
#include "support/TestWindow.h"

namespace {

const std::string MOVIES = MARLIN_MOVIE_DIR;
using Clock = std::chrono::steady_clock;


std::atomic<int> callbacks{0};
void countFrame(void*) { ++callbacks; }

// What one drawn frame showed.
struct Shown {
    bool upright = false;  // red band on top, blue at the bottom
    bool black = false;    // nothing drawn but black
    int number = -1;       // the frame number the bands spell
};

class VideoTextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        callbacks = 0;
        renderer = new PictorRenderer();
        info = new PictorPlatformInfo();
        info->setCreateWindowCallback(createTestWindow);
        info->setDestroyWindowCallback(destroyTestWindow);
        settings = new PictorSettings(renderer);
        ASSERT_TRUE(renderer->initialize(info));
        settings->setWidth(640);
        settings->setHeight(480);
        settings->setDepth(32);
        settings->setFullscreen(0);
        settings->setVsync(0);
        renderer->applyFeatures(settings);
        ASSERT_TRUE(renderer->openDisplay(info));
        material = renderer->createMaterial("movie", "blend none\nfilter nearest\n");
        ASSERT_NE(nullptr, material);
        video = new PictorVideoTexture(renderer);
        video->setFrameCallback(countFrame, nullptr);
    }
    void TearDown() override {
        if (video != nullptr)
            video->release();
        material->release();
        renderer->closeDisplay(info);
        settings->release();
        info->release();
        renderer->release();
    }

    // Draws the movie over the whole screen with the GUI's movie rectangle and reads it back.
    Shown draw() {
        unsigned w1 = 0, h1 = 0, w2 = 0, h2 = 0;
        video->getFrameSize(&w1, &h1, &w2, &h2);
        while (w2 > w1)
            w2 /= 2;
        while (h2 > h1)
            h2 /= 2;
        float u1 = (float)w2 / (float)w1, v0 = (float)h2 / (float)h1;
        TestQuad quad(0, 0, 640, 480, RenderColor{255, 255, 255, 255}, 0, v0, u1, 0);
        setBaseTexture(material, video);
        material->guiOptionA(true);
        quad.bind(material);
        renderer->beginFrame(40, 40, 40);
        static_cast<RenderOutput*>(renderer)->drawMaterial(4, material);
        PictorImage frame;
        renderer->readFrame(&frame);
        renderer->endFrame();

        Shown shown;
        if (frame.width != 640 || frame.height != 480)
            return shown;
        auto at = [&](int band) { return pixelAt(frame, 320, band * 60 + 30); };
        Rgba top = at(0), bottom = at(7);
        shown.upright = top.r > 200 && top.b < 60 && bottom.b > 200 && bottom.r < 60;
        shown.black = true;
        for (int band = 0; band < 8; ++band)
            shown.black = shown.black && at(band).r < 10 && at(band).g < 10 && at(band).b < 10;
        shown.number = 0;
        for (int band = 1; band <= 6; ++band)
            shown.number = shown.number * 2 + (at(band).g > 128 ? 1 : 0);
        return shown;
    }

    // Updates and draws until the movie reports `until` (or anything but playing) or the time
    // runs out; returns the frame numbers shown, one entry per new picture.
    std::vector<int> playFor(double seconds, int* lastState, bool* allUpright) {
        std::vector<int> numbers;
        *allUpright = true;
        auto end = Clock::now() + std::chrono::duration<double>(seconds);
        int previous = -1;
        while (Clock::now() < end) {
            *lastState = video->update();
            if (*lastState != 1)
                break;
            Shown shown = draw();
            if (!shown.black && shown.number != previous) {
                *allUpright = *allUpright && shown.upright;
                numbers.push_back(shown.number);
                previous = shown.number;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
        return numbers;
    }

    PictorRenderer* renderer = nullptr;
    PictorPlatformInfo* info = nullptr;
    PictorSettings* settings = nullptr;
    RenderMaterial* material = nullptr;
    PictorVideoTexture* video = nullptr;
};

TEST_F(VideoTextureTest, PlaysUprightAndAdvancingThenFinishesAfterItsLength) {
    if (std::getenv("MARLIN_SANITIZED"))
        GTEST_SKIP() << "the sanitizers slow every frame too much for the movie's pace to be checked";
    ASSERT_EQ(1, video->open((MOVIES + "/test/pattern30.avi").c_str()));
    RenderTextureDescription description = makeTextureDescriptionRequest();
    video->describe(&description);
    EXPECT_EQ(160u, description.width);
    EXPECT_EQ(120u, description.height);
    EXPECT_EQ(0, video->update()) << "opened, not playing";
    EXPECT_TRUE(draw().black) << "no picture before playing";

    ASSERT_EQ(1, video->play());
    auto start = Clock::now();
    int state = 0;
    bool upright = false;
    std::vector<int> numbers = playFor(5.0, &state, &upright);
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_EQ(4, state);
    EXPECT_NEAR(2.0, seconds, 0.3) << "the movie lasts 2 seconds";
    EXPECT_TRUE(upright);
    ASSERT_GE(numbers.size(), 30u) << "most of 60 frames are seen at this pace";
    EXPECT_LE(numbers.front(), 2);
    EXPECT_GE(numbers.back(), 57);
    for (size_t i = 1; i < numbers.size(); ++i)
        EXPECT_GT(numbers[i], numbers[i - 1]) << "at " << i;
    EXPECT_EQ(60, callbacks.load()) << "one callback per frame, seen or not";
    EXPECT_EQ(4, video->update()) << "finished stays finished";
}

TEST_F(VideoTextureTest, LoopingStartsAgainAndStopThenPlayRestarts) {
    video->setLooping(true);
    ASSERT_EQ(1, video->open((MOVIES + "/test/pattern30.avi").c_str()));
    ASSERT_EQ(1, video->play());
    int state = 0;
    bool upright = false;
    std::vector<int> numbers = playFor(2.8, &state, &upright);
    EXPECT_EQ(1, state) << "a looping movie does not finish";
    EXPECT_TRUE(upright);
    size_t wrap = 0;
    for (size_t i = 1; i < numbers.size(); ++i)
        if (numbers[i] < numbers[i - 1])
            wrap = i;
    ASSERT_GT(wrap, 0u) << "the numbers start again";
    EXPECT_LE(numbers[wrap], 3);
    EXPECT_GE(numbers[wrap - 1], 56);
    EXPECT_GT(callbacks.load(), 60);

    EXPECT_EQ(1, video->stop());
    EXPECT_EQ(3, video->update());
    ASSERT_EQ(1, video->play());
    numbers = playFor(0.3, &state, &upright);
    ASSERT_FALSE(numbers.empty());
    EXPECT_LE(numbers.front(), 2) << "play after stop starts from the beginning";
}

TEST_F(VideoTextureTest, ACutOffFileEndsPlaybackEarly) {
    ASSERT_EQ(1, video->open((MOVIES + "/test/truncated.avi").c_str()));
    ASSERT_EQ(1, video->play());
    int state = 0;
    bool upright = false;
    std::vector<int> numbers = playFor(4.0, &state, &upright);
    EXPECT_EQ(4, state);
    EXPECT_FALSE(numbers.empty()) << "the part that is there plays";
    EXPECT_LT(callbacks.load(), 60);
    EXPECT_TRUE(upright);
}

TEST_F(VideoTextureTest, AfterAStallTheMovieGoesOnWhereItWas) {
    ASSERT_EQ(1, video->open((MOVIES + "/test/pattern30.avi").c_str()));
    ASSERT_EQ(1, video->play());
    int state = 0;
    bool upright = false;
    std::vector<int> before = playFor(0.4, &state, &upright);
    ASSERT_FALSE(before.empty());
    // Half a second without a frame: fifteen pictures' time.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::vector<int> after = playFor(0.3, &state, &upright);
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(before.back() + 1, after.front()) << "the next picture in order, none passed over";
    EXPECT_EQ(1, state);
}

// Movies a few pixels wide, of every width the build makes (narrowN.avi, N pixels by 16, red top
// half and blue bottom half), and a 2 x 2 one (whose two rows share one colour sample, so it
// cannot show which way up it is): each plays to its end and its last picture stays on screen,
// upright. The scaler writes rows in blocks of several pixels; none of it may land outside the
// picture (the sanitizer build sees any byte that does).
TEST_F(VideoTextureTest, NarrowMoviesPlayToTheEndAndShowUpright) {
    struct Movie {
        std::string path;
        unsigned width, height;
    };
    std::vector<Movie> movies = {{MOVIES + "/test/tiny2x2.avi", 2, 2}};
    for (unsigned width : {MARLIN_NARROW_MOVIE_WIDTHS})
        movies.push_back({MOVIES + "/test/narrow" + std::to_string(width) + ".avi", width, 16});
    ASSERT_GE(movies.size(), 12u) << "the build makes narrow movies of many widths";
    for (const Movie& movie : movies) {
        SCOPED_TRACE(movie.path);
        ASSERT_EQ(1, video->open(movie.path.c_str()));
        RenderTextureDescription description = makeTextureDescriptionRequest();
        video->describe(&description);
        EXPECT_EQ(movie.width, description.width);
        EXPECT_EQ(movie.height, description.height);
        ASSERT_EQ(1, video->play());
        int state = 0;
        bool upright = false;
        playFor(5.0, &state, &upright);
        EXPECT_EQ(4, state);
        Shown last = draw();
        EXPECT_FALSE(last.black) << "the last picture is on screen";
        if (movie.height > 2) {
            EXPECT_TRUE(last.upright);
            EXPECT_TRUE(upright) << "every picture on the way";
        }
    }
}

TEST_F(VideoTextureTest, WhatIsNotAMovieDoesNotOpenAndDrawsBlack) {
    std::string folder = ::testing::TempDir();
    std::string text = folder + "not_a_movie.avi", empty = folder + "empty.avi";
    FILE* file = std::fopen(text.c_str(), "wb");
    ASSERT_NE(nullptr, file);
    std::fputs("RIFF but not really a movie\n", file);
    std::fclose(file);
    file = std::fopen(empty.c_str(), "wb");
    ASSERT_NE(nullptr, file);
    std::fclose(file);
    for (const std::string& path : {std::string("movies/none.avi"), text, empty, std::string("../Data/x.avi"),
                                    std::string("")}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(0, video->open(path.c_str()));
        expectNoMovieOpen(video);
        EXPECT_TRUE(draw().black);
    }
    EXPECT_EQ(0, video->open(nullptr));
}

// The beep of the 30 frames-per-second movie starts at 1.0 seconds, with frame 30. The mixer's
// output is counted as it is made; the count when frame 30 reaches the screen and the count when
// the beep comes out of the mixer differ by less than a frame (1470 samples), give or take the
// mixer's step of 1024 frames.
std::atomic<long> mixed{0};
std::atomic<long> beepAt{-1};
void captureMix(const int16_t* frames, DWORD count, void*) {
    for (DWORD i = 0; i < count && beepAt.load() < 0; ++i)
        if (frames[i * 2] > 2000 || frames[i * 2] < -2000)
            beepAt = mixed.load() + (long)i;
    mixed += (long)count;
}

TEST_F(VideoTextureTest, SoundTrackPlaysInStepWithThePicture) {
    mixed = 0;
    beepAt = -1;
    DirectSoundMixerSetCapture(captureMix, nullptr);
    // The game's own sound device, which the movie's sound joins.
    IDirectSound8* gameSound = nullptr;
    ASSERT_TRUE(SUCCEEDED(DirectSoundCreate8(nullptr, &gameSound, nullptr)));
    ASSERT_EQ(1, video->open((MOVIES + "/test/pattern30.avi").c_str()));
    ASSERT_EQ(1, video->play());
    long pictureAt = -1;
    // The loop ends with the two-second movie; the limit only stops a hang. Both moments are
    // counted in mixed samples, so a busy machine, which slows the whole movie, changes nothing.
    auto end = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < end && video->update() == 1) {
        // The picture is on screen from the update that took it; reading it back takes a while
        // (long under the sanitizers), which must not count.
        long mixedAtUpdate = mixed.load();
        Shown shown = draw();
        if (!shown.black && shown.number >= 30 && pictureAt < 0)
            pictureAt = mixedAtUpdate;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The mixer may still be behind the picture; its count is what is compared.
    for (auto until = Clock::now() + std::chrono::seconds(5); beepAt.load() < 0 && Clock::now() < until;)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    video->release();
    video = nullptr;
    gameSound->Release();
    DirectSoundMixerSetCapture(nullptr, nullptr);
    ASSERT_GE(pictureAt, 0);
    ASSERT_GE(beepAt.load(), 0) << "the sound track reached the mixer";
    long apart = beepAt.load() - pictureAt;
    std::printf("beep mixed %ld samples (%.1f ms) after frame 30 was shown\n", apart, apart * 1000.0 / 44100);
    EXPECT_LT(std::labs(apart), 1470 + 1024);
}

TEST_F(VideoTextureTest, WithoutTheGamesSoundDeviceTheMoviePlaysSilent) {
    ASSERT_FALSE(DirectSoundMixerInUse()) << "the game runs without sound";
    ASSERT_EQ(1, video->open((MOVIES + "/test/pattern30.avi").c_str()));
    ASSERT_EQ(1, video->play());
    int state = 0;
    bool upright = false;
    EXPECT_FALSE(playFor(0.3, &state, &upright).empty()) << "the picture plays";
    DirectSoundMixerStatistics statistics = {};
    DirectSoundMixerGetStatistics(&statistics);
    EXPECT_EQ(0u, statistics.liveBuffers) << "no sound buffer, no audio device";
    EXPECT_FALSE(DirectSoundMixerInUse());
}

}  // namespace
