// The checker's keyword table against the GUI library's readers. A probe script puts a keyword
// into its block and follows it with END for every token the checker says it reads, then
// closes the enclosing blocks and declares a variable at the top level. Only when the library
// reads the keyword with exactly that many tokens do the ENDs line up and the variable exist:
// an unknown keyword lets its first END close the block too early, so a later END ends the
// whole definition. The same probe shows that words the checker calls unknown in a block are
// skipped by the library too.
#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "GUI/Variables/GUIVariableManager.h"
#include "Grammar.h"
#include "support/FakeEngineTest.h"

namespace {

using namespace Grammar;

// The block keywords that lead from the top level into `target`.
std::vector<std::string> pathTo(BlockId target) {
    std::vector<std::vector<std::string>> paths(BLOCK_COUNT);
    std::vector<bool> seen(BLOCK_COUNT, false);
    std::deque<BlockId> queue{TOP_LEVEL};
    seen[TOP_LEVEL] = true;
    while (!queue.empty()) {
        const BlockId id = queue.front();
        queue.pop_front();
        for (const Keyword& keyword : block(id).keywords) {
            if (keyword.shape != BLOCK || seen[keyword.block]) continue;
            seen[keyword.block] = true;
            paths[keyword.block] = paths[id];
            paths[keyword.block].push_back(keyword.word);
            queue.push_back(keyword.block);
        }
    }
    return paths[target];
}

// How many ENDs follow the keyword when every token it reads is END; -1 when the keyword
// reads nothing (the probe cannot see it).
int endsRead(const Keyword& keyword) {
    switch (keyword.shape) {
        case VALUES: return keyword.count + (keyword.closingWord ? 1 : 0);
        case BLOCK: case CALL: case NAME_LIST: case CALL_LIST: return 1;
        case HOOK: return 2;
        case USER_ACTION: case WORD: return -1;
    }
    return -1;
}

std::string probe(BlockId id, const std::string& word, int ends) {
    std::string text;
    const std::vector<std::string> path = pathTo(id);
    for (const std::string& opener : path) text += opener + "\r\n";
    text += word;
    for (int i = 0; i < ends + static_cast<int>(path.size()); ++i) text += " END";
    return text + "\r\nGUI_VARIABLE_STRING NAME probe END\r\n";
}

// The probes name textures, fonts and materials that do not exist: an engine without any.
RenderTexture* noTexture(const char*) { return nullptr; }
void releaseNothing(RenderTexture*) {}
RenderMaterial* noMaterial(const char*) { return nullptr; }
RenderVideoTexture* noVideo(Renderer*) { return nullptr; }

class GrammarAgainstLibrary : public FakeEngineTest {
protected:
    void SetUp() override {
        engine.table().loadTexture = &noTexture;
        engine.table().releaseTexture = &releaseNothing;
        engine.table().loadMaterial = &noMaterial;
        engine.table().createVideoTexture = &noVideo;
        FakeEngineTest::SetUp();
    }
    bool probeDeclared(const std::string& text) {
        engine.clearConsole();
        GUI* gui = load("probe" + std::to_string(loads++) + ".txt", text);
        return gui->getVariableManager()->doesVariableExist("probe");
    }
    int loads = 0;
};

TEST_F(GrammarAgainstLibrary, TheLibraryReadsEveryKeywordWithTheTokensTheCheckerExpects) {
    for (int b = 0; b < BLOCK_COUNT; ++b) {
        const BlockId id = static_cast<BlockId>(b);
        for (const Keyword& keyword : block(id).keywords) {
            const int ends = endsRead(keyword);
            if (ends < 0) continue;
            const std::string text = probe(id, keyword.word, ends);
            SCOPED_TRACE(text);
            EXPECT_TRUE(probeDeclared(text)) << keyword.word << " in " << block(id).name;
            EXPECT_EQ(engine.consoleLinesWith("Unknown variable token").size(), 0u);
            EXPECT_EQ(engine.consoleLinesWith("not found in mapping list").size(), 0u);
        }
    }
}

TEST_F(GrammarAgainstLibrary, WordsTheCheckerCallsUnknownTheLibrarySkips) {
    // Every keyword of any block, tried in every block that does not list it.
    std::set<std::string> words = {"BOGUS", "END_", "name"};
    for (int b = 0; b < BLOCK_COUNT; ++b)
        for (const Keyword& keyword : block(static_cast<BlockId>(b)).keywords) words.insert(keyword.word);
    for (int b = 0; b < BLOCK_COUNT; ++b) {
        const BlockId id = static_cast<BlockId>(b);
        for (const std::string& word : words) {
            if (find(id, word)) continue;
            const std::string text = probe(id, word, 1);
            SCOPED_TRACE(text);
            EXPECT_FALSE(probeDeclared(text)) << word << " is read by the library's " << block(id).name;
        }
    }
}

TEST_F(GrammarAgainstLibrary, FlagWordsSetTheirBitsAndInputNamesAreKnown) {
    for (const Keyword& keyword : block(FLAGS).keywords) {
        GUI* gui = load(std::string(keyword.word) + ".txt", std::string("GUI_FLAGS ") + keyword.word + " END\r\n");
        EXPECT_NE(flagBit(keyword.word), 0u) << keyword.word;
        EXPECT_TRUE(gui->TestGUIFlags(flagBit(keyword.word), true)) << keyword.word;
    }
    for (const Keyword& keyword : block(INPUT).keywords) {
        if (keyword.shape != WORD) continue;
        engine.clearConsole();
        load(std::string("input_") + keyword.word + ".txt",
             std::string("GUI_SCREEN GUI_GENERIC GUI_INPUT ") + keyword.word + " GUI_COMMAND X END END END END\r\n");
        EXPECT_TRUE(engine.consoleLinesWith("not found in mapping list").empty()) << keyword.word;
    }
    // ...while a name the checker does not know is reported by the library too.
    engine.clearConsole();
    load("input_fire.txt", "GUI_SCREEN GUI_GENERIC GUI_INPUT FIRE GUI_COMMAND X END END END END\r\n");
    EXPECT_EQ(engine.consoleLinesWith("input [FIRE] not found").size(), 1u);
}

TEST_F(GrammarAgainstLibrary, UserActionsAndTheActionTables) {
    // GUI_ACTION: a word, the name, lines up to a line starting with END.
    GUI* gui = load("action.txt",
                    "GUI_ACTION NAME mine\r\nGUI_COMMAND GUI_ACTION_EXIT END\r\nEND\r\n"
                    "GUI_VARIABLE_STRING NAME probe END\r\n");
    EXPECT_TRUE(gui->getVariableManager()->doesVariableExist("probe"));
    EXPECT_NE(gui->findAction("mine"), nullptr);
    for (const std::string& name : builtInActions()) EXPECT_NE(gui->findAction(name.c_str()), nullptr) << name;
}

}  // namespace
