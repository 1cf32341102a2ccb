// A movie under a dependency, end to end: the real Marlin plays a test movie through a copy of the
// movie player whose playing state also gives the picture's TEXTURE. The picture keeps its own
// movie link, so the movie stays upright. The test movies show a red band on top and a blue one
// at the bottom.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MarlinRun.h"

namespace {

const char* const PLAYER = "/gui/Scripts/MoviePlayer.txt";

// A folder of its own with a copy of the committed data, removed when the test ends.
struct DataCopy {
    std::string folder;
    DataCopy() {
        char pattern[] = "/tmp/marlin_moviestate_XXXXXX";
        folder = mkdtemp(pattern);
        std::system(("cp -r '" MARLIN_SOURCE_DATA "' '" + folder + "/data'").c_str());
    }
    ~DataCopy() { std::system(("rm -rf '" + folder + "'").c_str()); }
    std::string path(const std::string& inData) const { return folder + "/data" + inData; }
};

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The colour of band `band` of eight, in the middle column.
const unsigned char* band(const Screenshot& shot, int band) {
    const size_t y = (size_t)(band * shot.height / 8 + shot.height / 16);
    return &shot.rgba[(y * shot.width + shot.width / 2) * 4];
}

TEST(MovieStateEndToEnd, AStateGivingThePicturesMovieKeepsItUpright) {
    DataCopy copy;
    std::string player = readFile(copy.path(PLAYER));
    const std::string playing = "GUI_ELEMENT_STATE DEPENDS_VALUE 2";
    const size_t at = player.find(playing);
    ASSERT_NE(std::string::npos, at) << "the player's playing state";
    player.insert(at + playing.size(), " MATERIAL_INFO TEXTURE @themovie END");
    std::ofstream(copy.path(PLAYER), std::ios::binary) << player;

    MarlinRun run = MarlinRun::start(
        {"keydown 13", "wait 60", "playmovie movies/test/pattern10", "wait 3", "screenshot playing", "quit"},
        "-data '" + copy.path("") + "'");
    ASSERT_EQ(0, run.exitCode) << run.output;
    EXPECT_FALSE(run.printed("MOVIE: Failed")) << run.output;
    Screenshot shot;
    ASSERT_TRUE(shot.load(run.screenshot("playing"))) << run.output;
    const unsigned char* top = band(shot, 0);
    const unsigned char* bottom = band(shot, 7);
    EXPECT_GT(int(top[0]), 200) << "red on top";
    EXPECT_LT(int(top[2]), 60);
    EXPECT_GT(int(bottom[2]), 200) << "blue at the bottom";
    EXPECT_LT(int(bottom[0]), 60);
    run.removeFolder();
}

}  // namespace
