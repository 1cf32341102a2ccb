// Each script of scripts/ holds known faults; its .expected file lists exactly what the checker
// must report for it, line by line (an empty file for a script without faults).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "GuiCheck.h"
#include "TestScripts.h"

namespace {

std::vector<std::string> readLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(ExpectedDiagnostics, EveryTestScriptGivesExactlyItsExpectedFindings) {
    DataFolders data;
    ASSERT_TRUE(data.add("scripts"));
    const std::vector<std::string> scripts = scriptsIn("scripts");
    ASSERT_FALSE(scripts.empty()) << "no test scripts found in scripts/";
    for (const std::string& script : scripts) {
        SCOPED_TRACE(script);
        const std::string expectedFile = "scripts/" + script.substr(0, script.size() - 4) + ".expected";
        std::ifstream probe(expectedFile);
        ASSERT_TRUE(probe.good()) << "missing " << expectedFile;

        Diagnostics diagnostics;
        checkScript(data, script, diagnostics);
        std::vector<std::string> found;
        for (const Diagnostic& d : diagnostics.sorted()) found.push_back(Diagnostics::format(d));
        EXPECT_EQ(found, readLines(expectedFile));
    }
}

TEST(ExpectedDiagnostics, WarningsAndErrorsAreCountedApart) {
    Diagnostics diagnostics;
    diagnostics.warning("a.txt", 3, "w");
    diagnostics.error("a.txt", 1, "e");
    diagnostics.error("a.txt", 1, "e");  // the same finding twice (a macro used twice on a line)
    EXPECT_EQ(diagnostics.errors(), 1);
    EXPECT_EQ(diagnostics.warnings(), 1);
    const std::vector<Diagnostic> sorted = diagnostics.sorted();
    ASSERT_EQ(sorted.size(), 2u);
    EXPECT_EQ(Diagnostics::format(sorted[0]), "a.txt:1: error: e");
    EXPECT_EQ(Diagnostics::format(sorted[1]), "a.txt:3: warning: w");
}

}  // namespace
