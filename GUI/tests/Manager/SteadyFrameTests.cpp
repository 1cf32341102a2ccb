// A steady frame through the manager allocates nothing: keys, mouse moves and the frame itself
// reuse what the first frames set up.
#include <gtest/gtest.h>

#include <string>

#include "Platform/Memory.h"
#include "support/ManagerHarness.h"

namespace {

// Runs three stacked menu dialogs through repeated frames of key presses, mouse moves and
// rendering, and compares the memory counters before and after. The scripts built here give each
// frame real work: focus changes, hover targets and state-dependent colours. Warm-up frames must
// come before the first snapshot, since first use may allocate.
std::string menu(int index) {
    std::string text =
        "GUI_FLAGS USE_CURSOR END\n"
        "GUI_VARIABLE_FLOAT NAME CURRENT_ELEMENT_STATE MAX_VALUE 10 END\n"
        "GUI_VARIABLE_STRING NAME CURRENT_GENERIC_FOCUS END\n"
        "GUI_VARIABLE_STRING NAME IN_KEY_NUMBER END\n"
        "GUI_SCREEN NAME Main\n";
    // UP uses (i + 3) % 4 to step back without going negative, so Item0 leads to Item3, and DOWN
    // from Item3 wraps to Item0.
    for (int i = 0; i < 4; ++i) {
        const int left = 20 + index * 200, top = 20 + i * 60;
        text += "  GUI_GENERIC NAME Item" + std::to_string(i) + " Z_PLANE 1 SCREEN_RECT_LTWH " +
                std::to_string(left) + " " + std::to_string(top) + " 150 50\n" +
                "    MATERIAL_INFO MATERIAL menu TEXTURE button END\n"
                "    GUI_DEPENDENCY NAME CURRENT_ELEMENT_STATE\n"
                "      GUI_ELEMENT_STATE DEPENDS_VALUE 0 COLOR_MODULATE 0.5 0.5 0.5 1 END\n"
                "      GUI_ELEMENT_STATE DEPENDS_VALUE 3 COLOR_MODULATE 1 1 1 1 END\n"
                "    END\n"
                "    GUI_INPUT\n"
                "      UP GUI_COMMAND GUI_ACTION_SET_FOCUS Item" + std::to_string((i + 3) % 4) + " END\n"
                "      DOWN GUI_COMMAND GUI_ACTION_SET_FOCUS Item" + std::to_string((i + 1) % 4) + " END\n"
                "    END\n"
                "  END\n";
    }
    return text + "END\n";
}

class SteadyFrameTest : public ManagerHarness {
protected:
    void frame(int number) {
        press((number & 1) ? KEY_UP : KEY_DOWN);
        // Frames 0 to 3 visit (30,90), (430,90), (30,30) and (430,30), each inside an item of menu
        // 0 or menu 2, then the cycle repeats.
        manager->setMousePosition((number & 1) ? 430 : 30, (number & 2) ? 30 : 90);
        FakeEngine::advanceTime(16);
        manager->renderFrame();
    }
};

TEST_F(SteadyFrameTest, FramesThroughTheManagerAllocateNothingOnceWarm) {
    renderer.addTexture("button", 64, 64);
    for (int i = 0; i < 3; ++i) {
        addScript("menu" + std::to_string(i) + ".txt", menu(i));
        openShown("menu" + std::to_string(i) + ".txt");
    }
    // Eight frames cover that four-step cycle twice, so the measured frames bring no new input.
    for (int i = 0; i < 8; ++i) frame(i);
    const int drawsBefore = renderer.drawCount();
    const MemoryCounters before = memoryTotalCounters();
    for (int i = 8; i < 40; ++i) frame(i);
    const MemoryCounters after = memoryTotalCounters();
    EXPECT_EQ(after.allocations, before.allocations);
    // Equal live bytes also rule out memory being released during the 32 measured frames.
    EXPECT_EQ(after.liveBytes, before.liveBytes);
    EXPECT_GT(renderer.drawCount(), drawsBefore);  // the frames did draw
}

}  // namespace
