// Texture and movie variables as a script declares and drives them.
#include <algorithm>
#include <string>
#include <vector>

#include "GUI/Resources/GUIResourceManager.h"
#include "GUI/Resources/GUITexture.h"
#include "GUI/Resources/GUIVariableMovie.h"
#include "GUI/Resources/GUIVariableTexture.h"
#include "GUI/Script/GUIParser.h"
#include "GUI/Variables/GUIVariableManager.h"
#include "GUI/Variables/GUIVariableString.h"
#include "support/DrawingServices.h"

namespace {

// Declares texture and movie variables from script text and checks what reaches the resource table
// and the recording video objects. The text goes through the parser token by token into a variable
// manager, which creates the variables; a texture variable then holds an index into the shared
// table, while a movie variable drives a video of its own and shows it through its own texture
// record. The files and videos a movie is to open must be set up before the declaration is read,
// because opening happens during it. The movie tests then follow status from opening through play,
// update and stop to release.
class GUITextureVariableTest : public DrawingServices {
protected:
    void SetUp() override {
        DrawingServices::SetUp();
        resources.initialize();
        variables.initialize();
        parser.initialize();
    }

    // Reads top-level declarations as the definition reader does.
    void declare(const std::string& text, GUIVariableManager* into = nullptr) {
        // The parser is given a pointer into this stored copy, so the text sits in the fixture and
        // not in a local that would end with the call.
        scripts.push_back(text);
        // With -1 in place of a length, reading ends at the terminating NUL.
        parser.setParseData(&scripts.back()[0], -1);
        // Only the token that opens a declaration is read here; parseForVariable takes the rest
        // from the same parser, so the next pass starts after END.
        while (const char* token = parser.getNextToken()) {
            (into ? into : &variables)->parseForVariable(token, &parser, &resources);
        }
    }
    GUIVariableTexture* texture(const char* name) {
        GUIVariable* v = variables.getVariable(name);
        // The type is checked before the cast, so an undeclared name or a variable of another type
        // gives null, which a test can assert on.
        return v && v->isOfType("Texture") ? static_cast<GUIVariableTexture*>(v) : nullptr;
    }
    GUIVariableMovie* movie(const char* name) {
        GUIVariable* v = variables.getVariable(name);
        return v && v->isOfType("MovieTexture") ? static_cast<GUIVariableMovie*>(v) : nullptr;
    }
    RecordingVideoTexture* lastVideo() {
        // The newest video, or null if none was made. The renderer keeps the object, so tests can
        // still read it after the movie has released it.
        return renderer.videos().empty() ? nullptr : renderer.videos().back().get();
    }

    // Members are destroyed in reverse order, so the variables go before the resource tables they
    // refer to.
    GUIResourceManager resources;
    GUIVariableManager variables;
    GUIParser parser;
    std::vector<std::string> scripts;
};

TEST_F(GUITextureVariableTest, TwoVariablesNamingOneTextureShareItsIndex) {
    renderer.addTexture("gui/bg.tga", 64, 32);
    declare(
        "GUI_VARIABLE_TEXTURE NAME bgA TEXTURE gui/bg.tga END\n"
        "GUI_VARIABLE_TEXTURE NAME bgB TEXTURE gui/bg.tga END\n");
    GUIVariableTexture* a = texture("bgA");
    GUIVariableTexture* b = texture("bgB");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->getTextureIndex(), b->getTextureIndex());
    EXPECT_EQ(a->GetGUITexture(), resources.getTexture(a->getTextureIndex()));
    ASSERT_NE(a->GetGUITexture(), nullptr);
    EXPECT_TRUE(a->GetGUITexture()->isValid());
    EXPECT_EQ(renderer.textureLoads("gui/bg.tga"), 1);
    EXPECT_FALSE(a->Modified()) << "a texture value does not raise the modified mark";
    EXPECT_TRUE(a->isOfType("textureapi"));
    EXPECT_TRUE(a->isOfType("VARIABLE"));
    // This is what makes movie() return null for a plain texture variable.
    EXPECT_FALSE(a->isOfType("MovieTexture"));
}

TEST_F(GUITextureVariableTest, VariableOverAFullTableShowsNothing) {
    // None of these names is registered, yet a failed load still takes an entry, so the 100
    // lookups fill the table.
    for (int i = 0; i < 100; ++i) resources.findTexture(("t" + std::to_string(i)).c_str());
    renderer.addTexture("late.tga", 4, 4);
    declare("GUI_VARIABLE_TEXTURE NAME late TEXTURE late.tga END");
    GUIVariableTexture* late = texture("late");
    // The variable is created even though its texture got no index.
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->getTextureIndex(), -1);
    EXPECT_EQ(late->GetGUITexture(), nullptr);
}

TEST_F(GUITextureVariableTest, SettingFromOtherVariables) {
    renderer.addTexture("one.tga", 4, 4);
    renderer.addTexture("two.tga", 4, 4);
    declare(
        "GUI_VARIABLE_TEXTURE NAME target TEXTURE one.tga END\n"
        "GUI_VARIABLE_TEXTURE NAME source TEXTURE two.tga END\n"
        "GUI_VARIABLE_STRING NAME choice VALUE one.tga END\n"
        "GUI_VARIABLE_FLOAT NAME number INITIAL_VALUE 3 END\n");
    GUIVariableTexture* target = texture("target");
    GUIVariableTexture* source = texture("source");
    ASSERT_TRUE(target && source);
    const int one = target->getTextureIndex();

    target->setVariableToVariable(source);
    EXPECT_EQ(target->getTextureIndex(), source->getTextureIndex());
    EXPECT_STREQ(target->getTextureName(), "one.tga") << "only the index is copied";

    // A string variable's value is taken as a texture name: "one.tga" is looked up again and gives
    // back its old index.
    target->setVariableToVariable(variables.getVariable("choice"));
    EXPECT_EQ(target->getTextureIndex(), one);

    // A float is no source for a texture, so the index from the step before stays.
    target->setVariableToVariable(variables.getVariable("number"));
    EXPECT_EQ(target->getTextureIndex(), one);

    target->setVariableValue("");
    EXPECT_EQ(target->getTextureIndex(), GUIResourceManager::NO_TEXTURE);
    EXPECT_EQ(target->GetGUITexture(), nullptr);
}

TEST_F(GUITextureVariableTest, MovieNameWithoutADotOpensAnAviFile) {
    // Both files can be opened, so the path chosen for m1 comes from the added ".avi" and not from
    // what happens to exist.
    renderer.openableVideos = {"intro.avi", "intro.mpg"};
    files.add("intro.avi", "");
    files.add("intro.mpg", "");
    declare(
        "GUI_VARIABLE_MOVIE NAME m1 TEXTURE intro END\n"
        "GUI_VARIABLE_MOVIE NAME m2 TEXTURE intro.mpg END\n");
    ASSERT_EQ(renderer.videos().size(), 2u);
    EXPECT_EQ(renderer.videos()[0]->openedPath, "intro.avi");
    EXPECT_EQ(renderer.videos()[1]->openedPath, "intro.mpg");
    GUIVariableMovie* m1 = movie("m1");
    ASSERT_NE(m1, nullptr);
    EXPECT_EQ(m1->Status(), unsigned(GUIVariableMovie::STATUS_OPENED));
    // Drawing sees the video through the movie's own texture record.
    EXPECT_EQ(m1->GetGUITexture()->getTexture(), renderer.videos()[0].get());
    EXPECT_TRUE(files.console().empty());
}

TEST_F(GUITextureVariableTest, MissingMovieIsReportedAndNeverPlays) {
    declare("GUI_VARIABLE_MOVIE NAME m TEXTURE nothere END");
    GUIVariableMovie* m = movie("m");
    ASSERT_NE(m, nullptr);
    // The message shows the name as declared, without the added extension.
    EXPECT_EQ(files.console(), "MOVIE: Failed to load movie nothere\n");
    EXPECT_EQ(m->Status(), 0u);
    EXPECT_FALSE(m->Play());
    EXPECT_EQ(m->Status(), 0u);
    RecordingVideoTexture* video = lastVideo();
    // A video object is made even when the movie fails to load, which lets the test prove that
    // "play" was never passed on to it.
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(std::count(video->calls.begin(), video->calls.end(), "play"), 0);
    EXPECT_EQ(m->Update(), 0u);
}

TEST_F(GUITextureVariableTest, FileTheVideoRefusesIsReportedToo) {
    files.add("broken.avi", "");  // exists, but the renderer cannot open it
    declare("GUI_VARIABLE_MOVIE NAME m TEXTURE broken END");
    EXPECT_EQ(files.console(), "MOVIE: Failed to load movie broken\n");
    EXPECT_EQ(movie("m")->Status(), 0u);
}

TEST_F(GUITextureVariableTest, LoopingGivenBeforeTextureReachesTheVideoAtPlay) {
    renderer.openableVideos = {"intro.avi"};
    files.add("intro.avi", "");
    // LOOPING and AUDIO are read before TEXTURE, when there is no video to receive them, so the
    // movie must store them and hand them over at Play.
    declare("GUI_VARIABLE_MOVIE NAME m LOOPING TRUE AUDIO FALSE EXCLUSIVE true TEXTURE intro END");
    GUIVariableMovie* m = movie("m");
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->getLooping());
    EXPECT_FALSE(m->getAudio());
    EXPECT_FALSE(m->getExclusive()) << "only TRUE and FALSE in exact case count";
    RecordingVideoTexture* video = lastVideo();
    ASSERT_TRUE(m->Play());
    EXPECT_EQ(m->Status(), unsigned(GUIVariableMovie::STATUS_PLAYING));
    EXPECT_TRUE(video->looping);
    EXPECT_FALSE(video->audio);

    // Once a video is there, SetAudio reaches it at once, without another Play.
    m->SetAudio(true);
    EXPECT_TRUE(video->audio);
}

TEST_F(GUITextureVariableTest, UpdateFollowsTheVideo) {
    renderer.openableVideos = {"intro.avi"};
    files.add("intro.avi", "");
    declare("GUI_VARIABLE_MOVIE NAME m TEXTURE intro END");
    GUIVariableMovie* m = movie("m");
    RecordingVideoTexture* video = lastVideo();
    ASSERT_TRUE(m && video);
    ASSERT_TRUE(m->Play());
    // What the video's update reports, and the status the movie makes of it: 1 gives 2, 7 gives 3
    // and 0 gives 0.
    const struct {
        int videoSays;
        unsigned status;
    } cases[] = {{1, 2}, {7, 3}, {0, 0}};
    for (const auto& c : cases) {
        // Playing again in each round keeps the status left by the previous round from deciding
        // this one.
        ASSERT_TRUE(m->Play());
        video->updateResult = c.videoSays;
        EXPECT_EQ(m->Update(), c.status) << c.videoSays;
    }

    ASSERT_TRUE(m->Play());
    video->updateResult = 4;
    EXPECT_EQ(m->Update(), 4u);
    // Finished: further updates do not ask the video.
    const auto asked = std::count(video->calls.begin(), video->calls.end(), "update");
    // A 1 from the video gave status 2 above, so a status that stays 4 shows the answer was not
    // used; the call count shows it was not even asked for.
    video->updateResult = 1;
    EXPECT_EQ(m->Update(), 4u);
    EXPECT_EQ(std::count(video->calls.begin(), video->calls.end(), "update"), asked);
}

TEST_F(GUITextureVariableTest, ExclusiveUpdateTakesTheFrameThatArrived) {
    renderer.openableVideos = {"intro.avi"};
    files.add("intro.avi", "");
    declare("GUI_VARIABLE_MOVIE NAME m EXCLUSIVE TRUE TEXTURE intro END");
    GUIVariableMovie* m = movie("m");
    RecordingVideoTexture* video = lastVideo();
    ASSERT_TRUE(m && video);
    // The frame counter is static, shared by all movies, so the test first makes sure it starts at
    // 0.
    EXPECT_EQ(GUIVariableMovie::getFrameCounter(), 0u);
    ASSERT_TRUE(m->Play());
    video->deliverFrame();
    video->deliverFrame();
    EXPECT_EQ(GUIVariableMovie::getFrameCounter(), 2u);
    EXPECT_EQ(m->Update(), 2u);
    // One update takes the counter from 2 to 0, not to 1: frames that piled up are cleared
    // together. The 2 returned above is the movie's status, not the number of frames.
    EXPECT_EQ(GUIVariableMovie::getFrameCounter(), 0u);
}

TEST_F(GUITextureVariableTest, StopFreeAndDestroyGiveTheVideoBack) {
    renderer.openableVideos = {"intro.avi"};
    files.add("intro.avi", "");
    declare(
        "GUI_VARIABLE_MOVIE NAME m TEXTURE intro END\n"
        "GUI_VARIABLE_MOVIE NAME n TEXTURE intro END\n");
    GUIVariableMovie* m = movie("m");
    ASSERT_NE(m, nullptr);
    RecordingVideoTexture* first = renderer.videos()[0].get();
    RecordingVideoTexture* second = renderer.videos()[1].get();
    ASSERT_TRUE(m->Play());
    EXPECT_TRUE(m->Stop());
    EXPECT_EQ(m->Status(), 3u);
    // The movie's Stop follows the video's answer: with 0 it returns false and the status drops to
    // 0 instead of 3.
    first->stopResult = 0;
    EXPECT_FALSE(m->Stop());
    EXPECT_EQ(m->Status(), 0u);

    m->Free();
    EXPECT_TRUE(first->released);
    // The texture record must let go of the video too, or drawing would still reach the released
    // object.
    EXPECT_EQ(m->GetGUITexture()->getTexture(), nullptr);
    EXPECT_EQ(m->getVideo(), nullptr);
    EXPECT_FALSE(m->Play());

    // Both movies opened the same file, but each has its own video, so freeing one leaves the
    // other alone.
    EXPECT_FALSE(second->released);
}

TEST_F(GUITextureVariableTest, DestroyingAMovieGivesItsVideoBack) {
    renderer.openableVideos = {"intro.avi"};
    files.add("intro.avi", "");
    {
        GUIVariableManager local;
        local.initialize();
        // Declared into the local manager, so that leaving the block destroys the movie while it
        // is playing.
        declare("GUI_VARIABLE_MOVIE NAME m TEXTURE intro END", &local);
        ASSERT_NE(local.getVariable("m"), nullptr);
        ASSERT_TRUE(static_cast<GUIVariableMovie*>(local.getVariable("m"))->Play());
        EXPECT_FALSE(lastVideo()->released);
    }
    EXPECT_TRUE(lastVideo()->released);
    // Destroying a playing movie must stop its video exactly once, as well as release it.
    EXPECT_EQ(std::count(lastVideo()->calls.begin(), lastVideo()->calls.end(), "stop"), 1);
}

TEST_F(GUITextureVariableTest, MovieCopiedFromAnotherOpensTheSameFileAnew) {
    renderer.openableVideos = {"intro.avi", "logo.avi"};
    files.add("intro.avi", "");
    files.add("logo.avi", "");
    declare(
        "GUI_VARIABLE_MOVIE NAME source LOOPING TRUE AUDIO FALSE TEXTURE intro END\n"
        "GUI_VARIABLE_MOVIE NAME target TEXTURE logo END\n");
    GUIVariableMovie* target = movie("target");
    ASSERT_NE(target, nullptr);
    // Fetched before the copy, because lastVideo() moves on to the new video afterwards.
    RecordingVideoTexture* old = lastVideo();
    target->setVariableToVariable(movie("source"));
    EXPECT_TRUE(old->released);
    EXPECT_EQ(lastVideo()->openedPath, "intro.avi");
    EXPECT_NE(lastVideo(), old);
    EXPECT_TRUE(target->getLooping());
    EXPECT_FALSE(target->getAudio());
    // Unlike a texture variable, which copies only the index, a movie takes over the name as well,
    // since it opens the file for itself.
    EXPECT_STREQ(target->getTextureName(), "intro");

    // Set to itself: the same file opens again, the name stays.
    target->setVariableToVariable(target);
    // In a self-copy the source's name and the target's are the same storage, so clearing the
    // target before reading the source would lose it.
    EXPECT_STREQ(target->getTextureName(), "intro");
    EXPECT_EQ(lastVideo()->openedPath, "intro.avi");
}

}  // namespace
