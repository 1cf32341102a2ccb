// Arbitrary bytes as the engine's configuration file (the archived console variables it reads at
// start-up and writes at exit), through the engine library's table: the engine starts with the
// file, runs what it queued, and shuts down, writing the file again. What it wrote must be what
// it writes once more after starting from it: a variable whose name or value does not survive
// the trip comes back different. A shutdown empties the engine's console, so each start reads
// only the file, whatever the inputs before made.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <strings.h>
#include <vector>

#include "EngineUnderTest.h"

namespace {

EngineUnderTest& engine() {
    static EngineUnderTest* made = new EngineUnderTest("config");
    return *made;
}

std::string readFile(const std::string& path) {
    std::string text;
    FILE* file = fopen(path.c_str(), "rb");
    if (!file) return text;
    char chunk[4096];
    size_t got;
    while ((got = fread(chunk, 1, sizeof(chunk), file)) > 0) text.append(chunk, got);
    fclose(file);
    return text;
}

// One start and exit of the engine with `config` as its configuration file; what it wrote.
std::string startAndExit(EngineUnderTest& e, const std::string& config) {
    const std::string path = e.configFile("config.cfg");
    ScratchFolder::writeFile(path, config.data(), config.size());
    e.initialize();
    // What the file queued (an exec) runs in the first frames.
    if (!e.drain(100002) && !e.drain(100002)) {
        fprintf(stderr, "the console buffers did not run empty\n");
        abort();
    }
    e.shutdown();
    return readFile(path);
}

// The text without the lines of the harness's own marker variables: a file may archive them
// ("seta fuzz_marker_game 1", in any case), and they then come back with each start's marker.
std::string withoutMarkers(const std::string& text) {
    std::string kept;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string line = text.substr(start, end - start);
        if (strncasecmp(line.c_str(), "seta fuzz_marker_game ", 22) != 0 &&
            strncasecmp(line.c_str(), "seta fuzz_marker_script ", 24) != 0)
            kept += line;
        start = end;
    }
    return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EngineUnderTest& e = engine();
    const std::string written = startAndExit(e, std::string(reinterpret_cast<const char*>(data), size));
    const std::string again = startAndExit(e, written);
    if (withoutMarkers(again) != withoutMarkers(written)) {
        fprintf(stderr,
                "the configuration did not survive a start from it:\n--- written\n%s--- then\n%s---\n",
                written.c_str(), again.c_str());
        abort();
    }
    return 0;
}
