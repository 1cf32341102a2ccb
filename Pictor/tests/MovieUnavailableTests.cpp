// A build without a movie decoder (Windows): a movie that is there does not open, says why, and
// its texture draws black, so the launcher's movie player reports the movie cannot be played.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "Pictor/PictorVideoTexture.h"
#include "support/RendererTest.h"
#include "support/TestImages.h"
#include "support/NoMovieChecks.h"
#include "support/TestMaterial.h"
#include "support/TestQuad.h"

namespace {

TEST_F(RendererTest, AMovieThatIsThereFailsToOpenAndDrawsBlack) {
    ASSERT_TRUE(open(640, 480, false));
    std::string path = ::testing::TempDir() + "intro.avi";
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, file);
    std::fputs("RIFF\x10\0\0\0AVI LIST", file);
    std::fclose(file);

    PictorVideoTexture* video = new PictorVideoTexture(renderer);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(0, video->open(path.c_str()));
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, said.find(path)) << said;
    EXPECT_NE(std::string::npos, said.find("cannot be played")) << said;
    expectNoMovieOpen(video);

    RenderMaterial* material = renderer->createMaterial("movie", "blend none\n");
    ASSERT_NE(nullptr, material);
    material->guiOptionA(true);
    ASSERT_TRUE(setBaseTexture(material, video));
    TestQuad quad(0, 0, 640, 480, RenderColor{255, 255, 255, 255});
    quad.bind(material);
    renderer->beginFrame(0, 0, 255);
    draw(material);
    PictorImage shot;
    ASSERT_TRUE(renderer->readFrame(&shot));
    renderer->endFrame();
    Rgba middle = pixelAt(shot, 320, 240);
    EXPECT_EQ(0, middle.r + middle.g + middle.b);

    // A movie that is not there is no news: it fails to open without a word.
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(0, video->open((path + ".missing").c_str()));
    EXPECT_EQ("", ::testing::internal::GetCapturedStderr());

    material->release();
    video->release();
    std::remove(path.c_str());
}

}  // namespace
