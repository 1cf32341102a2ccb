// The recipes (docs/recipes/NAME.txt): each loads cleanly through the GUI library and passes
// guicheck, stands in the recipes page exactly as in its file, keeps CR LF line ends, and has
// its picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MarkdownPage.h"
#include "MenuScriptCheck.h"

namespace {

const std::string kRecipes = DOCS_DIR "/recipes";

// Binary mode keeps each CR as stored, which the line-end test depends on. A file that cannot be
// opened gives an empty string, not an error.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string withoutCr(const std::string& text) {
    std::string plain;
    for (char c : text)
        if (c != '\r') plain += c;
    return plain;
}

// The recipe names: every NAME.txt of the folder.
std::vector<std::string> recipeNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kRecipes))
        if (entry.path().extension() == ".txt") names.push_back(entry.path().stem().string());
    // Directory iteration has no defined order; sorting keeps failure output the same between
    // runs.
    std::sort(names.begin(), names.end());
    return names;
}

class Recipes : public MenuScriptCheck {};

TEST_F(Recipes, EachLoadsCleanlyThroughTheLibraryAndGuicheck) {
    const std::vector<std::string> names = recipeNames();
    // Without a minimum count, an empty folder would pass because the loop below would check
    // nothing.
    ASSERT_GE(names.size(), 6u) << "recipes in " << kRecipes;
    for (const std::string& name : names) {
        const std::string text = fileText(kRecipes + "/" + name + ".txt");
        for (const std::string& problem : problemsOf("gui/Scripts/Recipes/" + name + ".txt", text))
            ADD_FAILURE() << "docs/recipes/" << name << ".txt: " << problem;
    }
}

TEST(RecipePage, ShowsEachRecipeAsItsFileHoldsItWithItsPicture) {
    MarkdownPage page;
    ASSERT_TRUE(page.load(kRecipes + "/README.md"));
    const std::string pageText = fileText(kRecipes + "/README.md");
    std::vector<std::string> shown;
    for (const ScriptExample& example : page.examples()) shown.push_back(example.text);
    for (const std::string& name : recipeNames()) {
        const std::string file = fileText(kRecipes + "/" + name + ".txt");
        // Strips the CRs and puts one before each LF again, which gives back the same text only if
        // the file was CR LF throughout. "a\r\nb\n" comes back as "a\r\nb\r\n" and fails.
        EXPECT_EQ(withCrLf(withoutCr(file)), file) << name << ".txt must keep CR LF line ends";
        // Page examples are held with LF ends, so the file is compared without its CRs.
        const auto found = std::find(shown.begin(), shown.end(), withoutCr(file));
        EXPECT_NE(found, shown.end()) << "docs/recipes/README.md does not show " << name << ".txt as it stands";
        // Each recipe uses up one example, so what is left after the loop has no file of its own;
        // a recipe shown twice leaves its second copy.
        if (found != shown.end()) shown.erase(found);
        EXPECT_TRUE(std::filesystem::is_regular_file(kRecipes + "/" + name + ".png")) << name << ".png";
        // Matches the end of a Markdown link target, so naming the picture in plain text is not
        // enough.
        EXPECT_NE(pageText.find("](" + name + ".png)"), std::string::npos) << "the page shows no " << name << ".png";
    }
    EXPECT_TRUE(shown.empty()) << "docs/recipes/README.md shows a menu that is no recipe file:\n"
                               << (shown.empty() ? "" : shown.front());
}

}  // namespace
