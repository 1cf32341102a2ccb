// Arbitrary bytes as console text and the files it may exec, through the engine's console: the
// command buffers, the line splitting, the engine's commands and its variables.
//
// The input is split at 0x01 bytes: the first part is typed as the menus send commands, the next
// three (when present) are the data folder's "a.cfg", "b.cfg" and "c.cfg", for "exec a" and the
// like, and a fifth is typed as the launcher's "+" commands. The engine is set up once; after
// each input the buffers run until empty, for up to a thousand frames: a longer "wait" (up to
// 100000 frames) is left to run out during the next inputs, since the engine offers no way to
// empty a buffer and waiting it out would cost the run most of its speed.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "EngineUnderTest.h"

namespace {

EngineUnderTest& engine() {
    static EngineUnderTest* made = [] {
        auto* e = new EngineUnderTest("console");
        e->initialize();
        return e;
    }();
    return *made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EngineUnderTest& e = engine();
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0x01 && parts.size() < 5)
            parts.emplace_back();
        else
            parts.back().push_back(static_cast<char>(data[i]));
    }
    const char* files[] = {"a.cfg", "b.cfg", "c.cfg"};
    for (size_t i = 0; i < 3; ++i) {
        const std::string path = e.dataFile(files[i]);
        if (i + 1 < parts.size())
            ScratchFolder::writeFile(path, parts[i + 1].data(), parts[i + 1].size());
        else
            remove(path.c_str());
    }
    // A line ends at a line feed: every part ends one, so no line waits for the next input.
    e.type(parts[0] + "\n");
    if (parts.size() == 5) e.type(parts[4] + "\n", true);
    e.drain(1000);
    return 0;
}
