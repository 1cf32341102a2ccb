// The menu script reference (docs/menu-scripts.md) against the GUI library: its keyword tables
// list exactly what each block reads, its action tables exactly the actions a menu has, every
// word the library compares script text with is in it, it names no word the library does not
// read, and each of its examples loads cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GUI/Actions/GUIAction.h"
#include "GUI/Actions/GUIActionTable.h"
#include "GUI/Core/GUI.h"
#include "GUI/Elements/GUIElementCaption.h"
#include "GUI/Elements/GUIGeneric.h"
#include "GUI/Elements/GUIScreen.h"
#include "Grammar.h"
#include "LibraryWords.h"
#include "MarkdownPage.h"
#include "MenuScriptCheck.h"

namespace {

const std::string kReference = DOCS_DIR "/menu-scripts.md";

// Both statics are set on the first call, so the page is parsed once per test run. The expectation
// runs on every call, so a page that failed to load is reported in each test that asks for it. The
// page lives until the program ends, which keeps the row and example pointers taken from it valid.
const MarkdownPage& reference() {
    static MarkdownPage page;
    static const bool loaded = page.load(kReference);
    EXPECT_TRUE(loaded) << kReference;
    return page;
}

// The name a keyword table uses for a block.
std::string tableName(Grammar::BlockId id) {
    // The result has to equal the name in the page's marker, because both keyword tests look
    // tables up by it.
    return id == Grammar::TOP_LEVEL ? "top-level" : Grammar::block(id).name;
}

// The set's order makes the list alphabetical whatever the page's order: B and A give "A, B". An
// empty set gives an empty text.
std::string joined(const std::set<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : ", ") + word;
    return text;
}

// The rows of the keyword tables, by block name and keyword.
std::map<std::string, std::map<std::string, const TableRow*>> documentedKeywords() {
    // The pointers refer to rows inside the page held by reference(), not to copies. A keyword
    // listed twice for one block keeps the row read last.
    std::map<std::string, std::map<std::string, const TableRow*>> blocks;
    for (const MarkedTable& table : reference().tables()) {
        if (table.kind != "keywords") continue;
        // A marker naming two blocks files the same rows under both, so one table can serve blocks
        // that share keywords.
        for (const std::string& name : table.names)
            for (const TableRow& row : table.rows)
                for (const std::string& word : row.words) blocks[name][word] = &row;
    }
    return blocks;
}

// Tables marked with the same name are merged and repeated words collapse. A name no table carries
// gives an empty set, which then fails the comparison with the real actions.
std::set<std::string> documentedActions(const std::string& table) {
    std::set<std::string> names;
    for (const MarkedTable& marked : reference().tables())
        if (marked.kind == "actions" && std::find(marked.names.begin(), marked.names.end(), table) != marked.names.end())
            for (const TableRow& row : marked.rows) names.insert(row.words.begin(), row.words.end());
    return names;
}

TEST(ReferenceKeywordTables, EachBlockListsExactlyTheKeywordsTheLibraryReads) {
    const auto documented = documentedKeywords();
    std::set<std::string> blockNames;
    for (int b = 0; b < Grammar::BLOCK_COUNT; ++b) {
        const Grammar::BlockId id = static_cast<Grammar::BlockId>(b);
        const std::string name = tableName(id);
        blockNames.insert(name);
        // Sets serve here because set_difference needs both ranges sorted alike.
        std::set<std::string> read, listed;
        for (const Grammar::Keyword& keyword : Grammar::block(id).keywords) read.insert(keyword.word);
        const auto found = documented.find(name);
        // This has to stop the test, since the code below dereferences the iterator. Blocks after
        // the first one without a table are therefore not compared in that run.
        ASSERT_NE(found, documented.end()) << kReference << " has no keyword table for " << name
                                           << " (mark one with <!-- keywords: " << name << " -->)";
        for (const auto& entry : found->second) listed.insert(entry.first);
        std::set<std::string> missing, extra;
        // With A and B read but B and C listed, missing becomes A and extra becomes C.
        std::set_difference(read.begin(), read.end(), listed.begin(), listed.end(), std::inserter(missing, missing.end()));
        std::set_difference(listed.begin(), listed.end(), read.begin(), read.end(), std::inserter(extra, extra.end()));
        EXPECT_TRUE(missing.empty()) << name << " reads " << joined(missing) << ", which its table in " << kReference
                                     << " does not list";
        EXPECT_TRUE(extra.empty()) << "the table of " << name << " in " << kReference << " lists " << joined(extra)
                                   << ", which the library does not read there";
    }
    // The loop above starts from the library's blocks, so a marker with a misspelt block name
    // would go unseen there. This pass starts from the page's names instead.
    for (const auto& entry : documented)
        EXPECT_EQ(blockNames.count(entry.first), 1u) << kReference << " marks a table for " << entry.first
                                                     << ", which is no block";
}

TEST(ReferenceKeywordTables, EveryChoiceStandsInItsKeywordsRow) {
    const auto documented = documentedKeywords();
    for (int b = 0; b < Grammar::BLOCK_COUNT; ++b) {
        const Grammar::BlockId id = static_cast<Grammar::BlockId>(b);
        for (const Grammar::Keyword& keyword : Grammar::block(id).keywords) {
            if (keyword.role != Grammar::CHOICE) continue;
            const auto block = documented.find(tableName(id));
            // Skipping here also keeps the at() below from throwing on an absent keyword.
            if (block == documented.end() || !block->second.count(keyword.word)) continue;  // reported above
            const TableRow& row = *block->second.at(keyword.word);
            // The backticks are part of the search, so `ON` is not found inside `ONLY`. A choice
            // written in one code span together with other words does not count either.
            for (const std::string& choice : wordsOf(keyword.choices))
                EXPECT_NE(row.text.find("`" + choice + "`"), std::string::npos)
                    << kReference << ":" << row.line << ": " << keyword.word << " takes `" << choice << "`";
        }
    }
}

class ReferenceActionTables : public MenuScriptCheck {};

TEST_F(ReferenceActionTables, ListExactlyTheActionsEveryMenuHas) {
    // The actions of a menu the dialog manager opened: the library's own, then the dialog layer's.
    addScript("gui/Scripts/empty.txt", "GUI_SCREEN NAME nothing END\n");
    // The script declares no action of its own, so whatever the table holds was put there by the
    // library or the dialog layer.
    GUI* gui = guiOf(openShown("gui/Scripts/empty.txt"));
    ASSERT_NE(gui, nullptr);
    const std::set<std::string> dialog(Grammar::dialogActions().begin(), Grammar::dialogActions().end());
    std::set<std::string> builtIn, given;
    // A name outside the dialog list counts as built-in, so a dialog action missing from that list
    // makes the built-in comparisons below fail.
    for (int i = 0; i < gui->getActionTable()->getCount(); ++i) {
        const std::string name = gui->getActionTable()->getAction(i)->getName();
        (dialog.count(name) ? given : builtIn).insert(name);
    }
    EXPECT_EQ(documentedActions("built-in"), builtIn) << "the built-in actions of the library and " << kReference;
    EXPECT_EQ(builtIn, std::set<std::string>(Grammar::builtInActions().begin(), Grammar::builtInActions().end()));
    EXPECT_EQ(documentedActions("dialog"), dialog) << "the dialog actions and " << kReference;
    EXPECT_FALSE(given.empty());
}

TEST(ReferenceWords, EveryWordTheLibraryComparesScriptTextWithIsInTheReference) {
    const std::map<std::string, std::string> words = libraryWords(GUI_SOURCE_DIR);
    // Without this floor, a wrong source folder would give an empty map and the loop below would
    // pass having compared nothing.
    ASSERT_GT(words.size(), 100u) << "no library sources under " GUI_SOURCE_DIR;
    for (const auto& entry : words)
        EXPECT_EQ(reference().codeWords().count(entry.first), 1u)
            << "the library reads `" << entry.first << "` (GUI/" << entry.second << "); " << kReference
            << " does not mention it in code";
}

TEST(ReferenceWords, TheReferenceNamesNoKeywordTheLibraryDoesNotRead) {
    const std::map<std::string, std::string> library = libraryWords(GUI_SOURCE_DIR);
    // The accepted words are a union: literals found in the sources, keywords and choices of the
    // grammar, and the dialog actions. A word needs only one of these origins.
    std::set<std::string> known;
    for (const auto& entry : library) known.insert(entry.first);
    for (int b = 0; b < Grammar::BLOCK_COUNT; ++b) {
        for (const Grammar::Keyword& keyword : Grammar::block(static_cast<Grammar::BlockId>(b)).keywords) {
            known.insert(keyword.word);
            for (const std::string& choice : wordsOf(keyword.choices)) known.insert(choice);
        }
    }
    for (const std::string& action : Grammar::dialogActions()) known.insert(action);
    for (const auto& entry : reference().codeWords()) {
        // Code words such as file names or lower-case variable names are not held against the
        // library; neither is a single letter.
        if (!looksLikeKeyword(entry.first)) continue;
        EXPECT_EQ(known.count(entry.first), 1u) << kReference << ":" << entry.second << ": `" << entry.first
                                                << "` is no word the library reads";
    }
}

class ReferenceExamples : public MenuScriptCheck {};

TEST_F(ReferenceExamples, EveryMenuExampleLoadsCleanly) {
    // An empty list would otherwise let the loop pass without loading anything.
    ASSERT_GE(reference().examples().size(), 10u) << "the examples of " << kReference << " were not found";
    int index = 0;
    for (const ScriptExample& example : reference().examples()) {
        // The examples share one fixture and one engine, so each gets its own path, beginning with
        // example1.txt.
        const std::string name = "gui/Scripts/docs/example" + std::to_string(++index) + ".txt";
        // The failures are not fatal, so one run reports every problem of every example.
        for (const std::string& problem : problemsOf(name, example.text))
            ADD_FAILURE() << kReference << ":" << example.line << ": the example starting here: " << problem;
    }
}

// The reference's example of two definitions of one name: the sentence after it names what
// the captions of its generics read, in order, and the library reads them so.
TEST_F(ReferenceExamples, TheExampleOfARedefinedNameReadsAsTheReferenceSays) {
    // With several matches the last one is kept.
    const ScriptExample* example = nullptr;
    for (const ScriptExample& each : reference().examples())
        if (each.text.find("!define greeting Goodbye") != std::string::npos) example = &each;
    ASSERT_NE(example, nullptr) << "the example of a redefined name was not found in " << kReference;

    // The sentence "The captions read "A", "B" and "C"." after the example.
    std::ifstream page(kReference);
    std::string line;
    // Numbers start at 1 like the page's own, so text before the example is passed over. The
    // sentence must begin its line and hold all its quotes on that line; the break leaves it in
    // the variable.
    for (int number = 1; std::getline(page, line); ++number)
        if (number > example->line && line.rfind("The captions read ", 0) == 0) break;
    std::vector<std::string> claimed;
    // Moving to the closing quote makes the next search start behind it. In "A", "B" the quotes
    // stand at 0, 2, 5 and 7: the first round takes one character from 1, the second one from 6.
    for (size_t open = line.find('"'); open != std::string::npos; open = line.find('"', open + 1)) {
        const size_t close = line.find('"', open + 1);
        if (close == std::string::npos) break;
        claimed.push_back(line.substr(open + 1, close - open - 1));
        open = close;
    }
    // The loop below indexes the three generic names by this size, so it must be exact before
    // going on.
    ASSERT_EQ(claimed.size(), 3u) << "no sentence naming the three captions after the example";

    addScript("gui/Scripts/docs/redefined.txt", example->text);
    GUI* gui = guiOf(manager->openDialog("gui/Scripts/docs/redefined.txt"));
    ASSERT_TRUE(gui && gui->getScreen(0));
    // The order matters: each name is paired with the caption at the same place in the sentence.
    const char* const generics[] = {"between", "below", "plain"};
    for (size_t i = 0; i < claimed.size(); ++i) {
        GUIGeneric* generic = gui->getScreen(0)->findGeneric(generics[i]);
        ASSERT_TRUE(generic && generic->getCaption()) << generics[i];
        EXPECT_STREQ(generic->getCaption()->getText(), claimed[i].c_str()) << generics[i];
    }
}

}  // namespace
