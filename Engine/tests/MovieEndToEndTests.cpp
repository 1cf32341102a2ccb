// Movies end to end: the real Marlin plays the build's test movies through the movie player
// (gui/Scripts/MoviePlayer.txt, opened by `playmovie`) and the intro. The test movies' frames show
// their own number in eight bands from top to bottom: red, bits 5 to 0 (white for 1), blue. The
// player is EXCLUSIVE, so each frame of the program waits for the movie's next picture: frames
// of a script and pictures of a movie go in step. Window pixels are the default 1024 x 768.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "MarlinRun.h"

namespace {

const std::vector<std::string> SKIP_INTRO = {"keydown 13", "wait 60"};

struct MovieFrame {
    bool loaded = false;
    bool isMovie = false;  // red band on top and blue at the bottom: a test movie, upright
    int number = -1;
};

MovieFrame readFrame(const MarlinRun& run, const std::string& name) {
    MovieFrame frame;
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    frame.loaded = loadImage(run.screenshot(name), &width, &height, &rgba);
    if (!frame.loaded)
        return frame;
    auto at = [&](int band) { return &rgba[((size_t)(band * height / 8 + height / 16) * width + width / 2) * 4]; };
    frame.isMovie = at(0)[0] > 200 && at(0)[2] < 60 && at(7)[2] > 200 && at(7)[0] < 60;
    frame.number = 0;
    for (int band = 1; band <= 6; ++band)
        frame.number = frame.number * 2 + (at(band)[1] > 128 ? 1 : 0);
    return frame;
}

std::vector<std::string> join(std::vector<std::string> first, const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST(MovieEndToEnd, PlayerShowsEveryPictureUprightThenClosesAtTheEnd) {
    if (std::getenv("MARLIN_SANITIZED"))
        GTEST_SKIP() << "the sanitizers slow every frame too much for the movie's pace to be checked";
    // 20 pictures at 10 per second.
    MarlinRun run = MarlinRun::start(join(SKIP_INTRO, {"playmovie movies/test/pattern10", "wait 3", "screenshot a",
                                                       "screenshot b", "screenshot c", "wait 5", "screenshot d",
                                                       "wait 40", "screenshot after", "quit"}));
    ASSERT_EQ(0, run.exitCode) << run.output;
    MovieFrame a = readFrame(run, "a"), b = readFrame(run, "b"), c = readFrame(run, "c"), d = readFrame(run, "d");
    for (const MovieFrame& frame : {a, b, c, d}) {
        ASSERT_TRUE(frame.loaded);
        EXPECT_TRUE(frame.isMovie) << "upright test movie on screen";
    }
    EXPECT_LE(a.number, 6);
    EXPECT_EQ(a.number + 1, b.number) << "one picture per frame, none skipped";
    EXPECT_EQ(b.number + 1, c.number);
    EXPECT_GE(d.number - c.number, 5);
    EXPECT_LE(d.number - c.number, 7);
    MovieFrame after = readFrame(run, "after");
    ASSERT_TRUE(after.loaded);
    EXPECT_FALSE(after.isMovie) << "the player closed when the movie finished";
    EXPECT_EQ(std::string::npos, run.output.find("MOVIE: Failed")) << run.output;
    run.removeFolder();
}

TEST(MovieEndToEnd, AMovieThatCannotBePlayedSaysSoAndAKeyClosesThePlayer) {
    MarlinRun run = MarlinRun::start(join(SKIP_INTRO, {"playmovie movies/none", "wait 5", "screenshot missing",
                                                       "keydown 13", "wait 10", "screenshot closed", "quit"}));
    ASSERT_EQ(0, run.exitCode) << run.output;
    EXPECT_TRUE(run.printed("MOVIE: Failed to load movie movies/none\n")) << run.output;
    int width = 0, height = 0;
    std::vector<unsigned char> missing, closed;
    ASSERT_TRUE(loadImage(run.screenshot("missing"), &width, &height, &missing));
    ASSERT_TRUE(loadImage(run.screenshot("closed"), &width, &height, &closed));
    // The player's message lies at GUI (120, 220)-(520, 260); the rest of its screen is black.
    auto brightPixels = [&](const std::vector<unsigned char>& rgba, int top, int bottom) {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < width; ++x)
                count += rgba[((size_t)y * width + x) * 4 + 1] > 150 ? 1 : 0;
        return count;
    };
    EXPECT_GT(brightPixels(missing, 352, 416), 200) << "the message is shown";
    EXPECT_EQ(0, brightPixels(missing, 0, 300)) << "and nothing else: the picture is empty";
    EXPECT_NE(missing, closed) << "Enter closed the player";
    run.removeFolder();
}

TEST(MovieEndToEnd, ACutOffMovieEndsPlaybackWithoutACrash) {
    MarlinRun run = MarlinRun::start(join(SKIP_INTRO, {"playmovie movies/test/truncated", "wait 3",
                                                       "screenshot playing", "wait 80", "screenshot after", "quit"}));
    ASSERT_EQ(0, run.exitCode) << run.output;
    EXPECT_TRUE(readFrame(run, "playing").isMovie) << "the part that is there plays";
    MovieFrame after = readFrame(run, "after");
    ASSERT_TRUE(after.loaded);
    EXPECT_FALSE(after.isMovie) << "the player closed at the cut";
    run.removeFolder();
}

TEST(MovieEndToEnd, AMovieInTheDataFolderOfTheCommandLinePlays) {
    // A data folder of its own, with a movie that only it has.
    std::string data = ::testing::TempDir() + "movie_data";
    std::string copy = "rm -rf '" + data + "' && cp -r '" MARLIN_SOURCE_DATA "' '" + data + "' && mkdir -p '" + data +
                       "/movies' && cp '" MARLIN_BIN_DIR "/Data/movies/test/pattern10.avi' '" + data +
                       "/movies/Mine.avi'";
    ASSERT_EQ(0, std::system(copy.c_str()));
    MarlinRun run = MarlinRun::start(join(SKIP_INTRO, {"playmovie movies/mine", "wait 3", "screenshot playing", "quit"}),
                                     "-data '" + data + "'");
    ASSERT_EQ(0, run.exitCode) << run.output;
    EXPECT_FALSE(run.printed("MOVIE: Failed")) << run.output;
    EXPECT_TRUE(readFrame(run, "playing").isMovie) << "found in the data folder, whatever its case";
    run.removeFolder();
    std::system(("rm -rf '" + data + "'").c_str());
}

TEST(MovieEndToEnd, AMovieInADeepDataFolderPlaysAndNotOneOfTheSameNameInTheWorkingFolder) {
    // The data folder's absolute path is longer than the GUI's 256-byte path buffer.
    std::string data =
        ::testing::TempDir() + "movie_data_" + std::string(150, 'd') + "/" + std::string(150, 'e');
    ASSERT_GT(data.size() + std::string("/movies/Mine.avi").size(), 256u);
    std::string copy =
        "rm -rf '" + ::testing::TempDir() + "movie_data_" + std::string(150, 'd') + "' && mkdir -p '" + data +
        "' && cp -r '" MARLIN_SOURCE_DATA "/.' '" + data + "' && mkdir -p '" + data +
        "/movies' && cp '" MARLIN_BIN_DIR "/Data/movies/test/pattern10.avi' '" + data + "/movies/Mine.avi'";
    ASSERT_EQ(0, std::system(copy.c_str()));
    // A movie of the same name in the working folder: the intro, not a test movie.
    auto decoy = [](const std::string& folder) {
        std::string place = "mkdir -p '" + folder +
                            "/movies' && cp '" MARLIN_BIN_DIR "/Data/movies/intro.avi' '" + folder +
                            "/movies/Mine.avi'";
        ASSERT_EQ(0, std::system(place.c_str()));
    };
    MarlinRun run =
        MarlinRun::start(join(SKIP_INTRO, {"playmovie movies/mine", "wait 3", "screenshot playing", "quit"}),
                         "-data '" + data + "'", decoy);
    ASSERT_EQ(0, run.exitCode) << run.output;
    EXPECT_FALSE(run.printed("MOVIE: Failed")) << run.output;
    MovieFrame playing = readFrame(run, "playing");
    ASSERT_TRUE(playing.loaded);
    EXPECT_TRUE(playing.isMovie) << "the data folder's movie, not the working folder's";
    run.removeFolder();
    std::system(("rm -rf '" + ::testing::TempDir() + "movie_data_" + std::string(150, 'd') + "'").c_str());
}

// The sound track goes to the program's own audio device (here SDL's disk driver, audio.raw).
long loudSamples(const MarlinRun& run) {
    std::FILE* file = std::fopen((run.folder + "/audio.raw").c_str(), "rb");
    if (file == nullptr)
        return -1;
    long loud = 0;
    int16_t samples[4096];
    size_t count;
    while ((count = std::fread(samples, sizeof(int16_t), 4096, file)) > 0)
        for (size_t i = 0; i < count; ++i)
            loud += (samples[i] > 2000 || samples[i] < -2000) ? 1 : 0;
    std::fclose(file);
    return loud;
}

TEST(MovieEndToEnd, TheSoundTrackPlaysThroughTheGamesDeviceAndNotWithoutOne) {
    // The test movie beeps from its second second on; the wait covers it, the player stays open.
    const std::vector<std::string> play = {"wait 5", "playmovie movies/test/pattern30", "wait 50", "quit"};
    MarlinRun withSound = MarlinRun::start(play);
    ASSERT_EQ(0, withSound.exitCode) << withSound.output;
    EXPECT_GT(loudSamples(withSound), 1000) << "the beep reached the sound device";
    withSound.removeFolder();

    MarlinRun silent = MarlinRun::start(play, "-nosound");
    ASSERT_EQ(0, silent.exitCode) << silent.output;
    EXPECT_LE(loudSamples(silent), 0) << "-nosound: the movie opens no sound device of its own";
    silent.removeFolder();
}

TEST(MovieEndToEnd, EscapeOrEnterSkipsTheIntroMovieToTheMainMenu) {
    for (const char* key : {"27", "13"}) {
        SCOPED_TRACE(key);
        MarlinRun run = MarlinRun::start({"wait 10", "screenshot intro", std::string("keydown ") + key, "wait 40",
                                          "screenshot menu", "quit"});
        ASSERT_EQ(0, run.exitCode) << run.output;
        EXPECT_FALSE(run.printed("MOVIE: Failed")) << run.output;
        size_t menu = run.output.find("gui/Scripts/Mainmenu/Halcyon.txt");
        size_t shot = run.output.find("intro.png");
        ASSERT_NE(std::string::npos, menu) << "the main menu opened";
        EXPECT_LT(shot, menu) << "only after the key";
        int width = 0, height = 0;
        std::vector<unsigned char> intro, main;
        ASSERT_TRUE(loadImage(run.screenshot("intro"), &width, &height, &intro));
        ASSERT_TRUE(loadImage(run.screenshot("menu"), &width, &height, &main));
        EXPECT_NE(intro, main);
        run.removeFolder();
    }
}

}  // namespace
