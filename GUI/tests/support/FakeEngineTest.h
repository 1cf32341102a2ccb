#pragma once
// A test fixture with a started FakeEngine (GUI_init done through the boundary) and a helper
// that loads GUI objects from script texts; everything is torn down after the test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeEngine.h"
#include "GUI/Core/GUI.h"

class FakeEngineTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(engine.start()); }
    void TearDown() override {
        guis.clear();
        engine.stop();
        EXPECT_EQ(engine.outstandingFiles(), 0) << "a loadFile buffer never went back through freeFile";
    }

    // Adds `text` as the file `name` and loads a GUI from it.
    GUI* load(const std::string& name, const std::string& text) {
        engine.addFile(name, text);
        return loadFile(name);
    }
    // Loads a GUI from a file the engine already knows (or does not know).
    GUI* loadFile(const std::string& name) {
        guis.emplace_back(new GUI());
        guis.back()->initialize(name.c_str(), true);
        return guis.back().get();
    }

    FakeEngine engine;
    std::vector<std::unique_ptr<GUI>> guis;
};
