#pragma once
// Tests of the script expansion: texts go in as base-library blocks, as after loadFile, and the
// process's text size limit is the built-in one again after every test.
#include <string>

#include "GUI/Script/GUIScriptExpander.h"
#include "Platform/Memory.h"
#include "Platform/Strings.h"
#include "support/FakeEngineTest.h"

class ExpanderTest : public FakeEngineTest {
protected:
    void TearDown() override {
        GUIScriptExpander::setTextSizeLimit(0);
        FakeEngineTest::TearDown();
    }
    static char* block(const std::string& text) {
        char* buffer = static_cast<char*>(mallocx(text.size() + 1, "test"));
        memcpyx(buffer, text.data(), text.size());
        buffer[text.size()] = '\0';
        return buffer;
    }
};
