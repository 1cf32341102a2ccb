// Loading time grows with the script, not with its square: four times the lines may take
// about four times as long, far from the sixteen times of work per line repeated over the
// whole text (each definition rewriting everything below it, each declaration searching every
// variable before it).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "GUI/Variables/GUIVariableManager.h"
#include "support/FakeEngineTest.h"

namespace {

class LoadScaling : public FakeEngineTest {
protected:
    // The best of three loads, in seconds: the least disturbed by other work on the machine.
    double bestLoadSeconds(const std::string& script) {
        double best = 1e9;
        for (int run = 0; run < 3; ++run) {
            guis.clear();
            const auto start = std::chrono::steady_clock::now();
            load("gui/Scripts/big.txt", script);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            best = std::min(best, took.count());
        }
        return best;
    }
};

struct ScalingCase {
    const char* what;
    std::string (*line)(int index);
};

std::string unusedDefine(int index) {
    return "!define UNUSED_" + std::to_string(index) + " value " + std::to_string(index) + "\r\n";
}

std::string variable(int index) {
    return "GUI_VARIABLE_INTEGER NAME V_" + std::to_string(index) + " END\r\n";
}

TEST_F(LoadScaling, FourTimesTheLinesTakeAboutFourTimesAsLong) {
    const ScalingCase cases[] = {{"unused !define lines", &unusedDefine}, {"variable declarations", &variable}};
    const int lines = 10000;
    for (const ScalingCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string small, large;
        for (int i = 0; i < lines; ++i) small += c.line(i);
        for (int i = 0; i < 4 * lines; ++i) large += c.line(i);
        const double smallSeconds = std::max(bestLoadSeconds(small), 0.002);
        const double largeSeconds = bestLoadSeconds(large);
        EXPECT_LT(largeSeconds / smallSeconds, 8.0) << smallSeconds << " s for " << lines << " lines, "
                                                   << largeSeconds << " s for " << 4 * lines;
    }
    // Every variable was declared.
    EXPECT_EQ(guis.back()->getVariableManager()->getCount(), 4 * lines);
}

}  // namespace
