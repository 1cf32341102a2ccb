// The intro end to end: whether its movie plays, is missing, or cannot be played, the intro
// leads to the main menu by itself, without a key. On Windows no movie can be played, so there
// every case runs the text intro. Window pixels are the GUI's 640 x 480 space times 1.6.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MarlinRun.h"

namespace {

const char* const INTRO = "/gui/Scripts/intro.txt";

bool underWine() { return std::getenv("MARLIN_E2E_WINDOWS_BIN") != nullptr; }

// A copy of the committed data that a case may change, removed when the case ends.
struct IntroData {
    std::string folder;
    IntroData() {
        char pattern[] = "/tmp/marlin_intro_XXXXXX";
        folder = mkdtemp(pattern);
        std::system(("cp -r '" MARLIN_SOURCE_DATA "' '" + folder + "/data' && mkdir -p '" + folder +
                     "/data/movies'").c_str());
    }
    ~IntroData() { std::system(("rm -rf '" + folder + "'").c_str()); }
    std::string path(const std::string& inData) const { return folder + "/data" + inData; }
    // The option that makes Marlin read this copy first; under Wine its Linux path lies on Z:.
    std::string option() const { return "-data '" + std::string(underWine() ? "Z:" : "") + path("") + "'"; }
};

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}


// The case's change to the data copy: the intro's movie made missing or unplayable.
void shippedMovie(const IntroData&) {}
void movieMissing(const IntroData& data) {
    // A name that no data folder holds (the build's folder has the real intro movie).
    std::string intro = readFile(data.path(INTRO));
    const std::string movie = "TEXTURE movies/intro ";
    const size_t at = intro.find(movie);
    ASSERT_NE(std::string::npos, at) << "the intro names its movie";
    intro.replace(at, movie.size(), "TEXTURE movies/no_such_intro ");
    std::ofstream(data.path(INTRO), std::ios::binary) << intro;
}
void movieNotAMovie(const IntroData& data) {
    std::ofstream file(data.path("/movies/intro.avi"), std::ios::binary);
    for (int i = 0; i < 4096; ++i)
        file.put(static_cast<char>((i * 7919) & 0xFF));
}
void movieEmpty(const IntroData& data) { std::ofstream(data.path("/movies/intro.avi"), std::ios::binary); }
void movieCutOff(const IntroData& data) {
    ASSERT_EQ(0, std::system(("cp '" MARLIN_BIN_DIR "/Data/movies/test/truncated.avi' '" +
                              data.path("/movies/intro.avi") + "'").c_str()));
}

TEST(EndToEnd, TheIntroLeadsToTheMainMenuWithoutAKeyWhateverItsMovie) {
    struct Case {
        const char* name;
        void (*prepare)(const IntroData&);
        bool movieFails;  // on every platform; on Windows every movie fails
    } cases[] = {
        {"the shipped movie", shippedMovie, false},
        {"no movie", movieMissing, true},
        {"a file that is no movie", movieNotAMovie, true},
        {"an empty movie file", movieEmpty, true},
        {"a movie cut off", movieCutOff, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IntroData data;
        c.prepare(data);
        // The text intro lasts 3.4 s, 213 frames of 16 ms; the shipped movie 4 s.
        MarlinRun run = MarlinRun::start({"wait 60", "screenshot text", "wait 340", "listGuis", "quit"}, data.option());
        ASSERT_EQ(0, run.exitCode) << run.output;
        const bool fails = c.movieFails || underWine();
        if (fails) {
            EXPECT_TRUE(run.printed("MOVIE: Failed to load movie")) << run.output;
        }
        std::string menu = run.listedLine("gui/Scripts/Mainmenu/Halcyon.txt");
        EXPECT_NE(std::string::npos, menu.find(" shown 1 ")) << "the main menu is in front\n" << run.output;
        std::string intro = run.listedLine("gui/Scripts/intro.txt");
        EXPECT_NE(std::string::npos, intro.find(" hidden ")) << "the intro has closed\n" << run.output;
        if (fails) {
            // A second into the text intro the studio's name stands at GUI (170, 200)-(470, 240).
            Screenshot shot;
            ASSERT_TRUE(shot.load(run.screenshot("text"))) << run.output;
            EXPECT_GT(shot.brightness(272, 320, 752, 384), 5.0) << "the text intro shows";
            EXPECT_LT(shot.brightness(0, 0, 1024, 300), 3.0) << "over black, with nothing above it";
        }
        run.removeFolder();
    }
}

}  // namespace
