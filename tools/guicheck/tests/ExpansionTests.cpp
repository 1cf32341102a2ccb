// The checker expands scripts itself, to know where each character came from; its text must
// be the library's own expansion of the same script, for every demo script and test script.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "GUI/Script/GUIScriptExpander.h"
#include "Platform/Memory.h"
#include "Platform/Strings.h"
#include "ScriptExpansion.h"
#include "TestScripts.h"
#include "support/FakeEngineTest.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class CheckerExpansion : public FakeEngineTest {
protected:
    std::string libraryExpansion(const std::string& name, const std::string& text) {
        char* buffer = static_cast<char*>(mallocx(text.size() + 1, "test"));
        memcpyx(buffer, text.data(), text.size());
        buffer[text.size()] = '\0';
        GUIScriptExpander::includeExpansion(&buffer, name.c_str());
        GUIScriptExpander::defineExpansion(&buffer);
        std::string result = buffer;
        freex(buffer);
        return result;
    }

    // Expands every script of `folder` both ways; each character that is not a macro's value
    // must also stand on the line of the file it is said to come from.
    void compareAll(const std::string& folder) {
        engine.setRoot(folder);
        DataFolders data;
        ASSERT_TRUE(data.add(folder));
        const std::vector<std::string> scripts = scriptsIn(folder, true);
        ASSERT_FALSE(scripts.empty()) << folder;
        for (const std::string& name : scripts) {
            SCOPED_TRACE(folder + "/" + name);
            const std::string text = readFile(folder + "/" + name);
            Diagnostics diagnostics;
            ScriptExpansion script;
            script.expandText(data, name, text, diagnostics);
            EXPECT_EQ(script.text(), libraryExpansion(name, text));
            expectPlacesOnTheirLines(folder, script);
        }
    }

    void expectPlacesOnTheirLines(const std::string& folder, const ScriptExpansion& script) {
        const std::string& text = script.text();
        int wrong = 0;
        for (size_t i = 0; i < text.size() && wrong < 5; ++i) {
            const char c = text[i];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
            const SourcePlace place = script.placeOf(i);
            if (place.macro >= 0) continue;
            std::istringstream lines(readFile(folder + "/" + script.fileOf(place)));
            std::string line;
            for (int n = 0; n < place.line; ++n) std::getline(lines, line);
            if (line.find(c) == std::string::npos) {
                ++wrong;
                ADD_FAILURE() << "'" << c << "' at " << i << " is not on " << script.fileOf(place) << ":" << place.line;
            }
        }
    }
};

TEST_F(CheckerExpansion, TheDemoScriptsExpandAsTheLibraryExpandsThem) { compareAll(MARLIN_DATA_DIR); }

TEST_F(CheckerExpansion, TheTestScriptsExpandAsTheLibraryExpandsThem) { compareAll("scripts"); }

TEST_F(CheckerExpansion, PlacesFollowIncludesAndMacros) {
    engine.setRoot("scripts");
    DataFolders data;
    ASSERT_TRUE(data.add("scripts"));
    Diagnostics diagnostics;
    ScriptExpansion script;
    // Line 3 uses a macro that spans two lines; line 4 includes a file; line 5 comes after.
    script.expandText(data, "main.txt",
                      "!define TWO first \\\r\n second\r\nline3 TWO\r\n!include parts/cycle_b.txt\r\nline5\r\n",
                      diagnostics);
    const std::string& text = script.text();
    ASSERT_EQ(text, libraryExpansion("main.txt",
                                     "!define TWO first \\\r\n second\r\nline3 TWO\r\n!include parts/cycle_b.txt\r\n"
                                     "line5\r\n"));
    const SourcePlace macro = script.placeOf(text.find("second"));
    EXPECT_EQ(script.fileOf(macro), "main.txt");
    EXPECT_EQ(macro.line, 3);
    EXPECT_EQ(script.macroOf(macro), "macro TWO defined at main.txt:1");
    const SourcePlace used = script.placeOf(text.find("line3"));
    EXPECT_EQ(used.line, 3);
    EXPECT_EQ(used.macro, -1);
    // cycle_b.txt: "# b" on line 1, then its own include of cycle_a.txt, which includes
    // cycle_b.txt again and is left out.
    const SourcePlace inner = script.placeOf(text.find("# a includes"));
    EXPECT_EQ(script.fileOf(inner), "parts/cycle_a.txt");
    EXPECT_EQ(inner.line, 1);
    const SourcePlace after = script.placeOf(text.find("line5"));
    EXPECT_EQ(script.fileOf(after), "main.txt");
    EXPECT_EQ(after.line, 5);
    ASSERT_EQ(diagnostics.errors(), 1);
    EXPECT_EQ(Diagnostics::format(diagnostics.sorted()[0]),
              "parts/cycle_a.txt:2: error: !include \"parts/cycle_b.txt\" is an include cycle (main.txt -> "
              "parts/cycle_b.txt -> parts/cycle_a.txt -> parts/cycle_b.txt); the library leaves it out");
}

}  // namespace
