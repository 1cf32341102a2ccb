// What a GUI gives back to the renderer when it is destroyed, and in which order: the texture
// records of its resource manager go back before its variables stop and release their movies,
// so no texture outlives the movie it may show.
#include <string>
#include <vector>

#include "Elements/ElementsFixture.h"
#include "GUI/Resources/GUIVariableMovie.h"
#include "GUI/Variables/GUIVariableManager.h"

TEST_F(ElementsTest, DestroyingAGUIGivesItsTexturesBackBeforeItsMoviesStop) {
    renderer.openableVideos = {"intro.avi"};
    engine.addFile("intro.avi", "");
    GUI* gui = load(
        "GUI_VARIABLE_TEXTURE NAME Picture TEXTURE button.png END\r\n"
        "GUI_VARIABLE_MOVIE NAME Film TEXTURE intro END\r\n");
    GUIVariable* film = gui->getVariableManager()->getVariable("Film");
    ASSERT_TRUE(film && film->isOfType("MovieTexture"));
    ASSERT_TRUE(static_cast<GUIVariableMovie*>(film)->Play());
    ASSERT_TRUE(renderer.givenBack().empty());

    guis.clear();
    const std::vector<std::string> expected = {"texture button.png", "video stop", "video release"};
    EXPECT_EQ(renderer.givenBack(), expected);
}
