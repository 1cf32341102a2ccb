#pragma once
// The engine library as the launcher drives it, through the table of its one export, set up once
// for the process: no window, no renderer, no sound, its data folder and its configuration
// folder ($XDG_CONFIG_HOME) in a scratch folder on tmpfs. Targets write the files an input
// holds there and then type commands or start the engine over.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Interfaces/ConsoleVariable.h"
#include "Interfaces/EngineInterface.h"
#include "ScratchFolder.h"

extern "C" int Sys_EngineAPI(int version, int size, EngineInterface* out);

class EngineUnderTest {
public:
    explicit EngineUnderTest(const char* name) {
        // Sound would open a device and start threads for every input: the engine's -nosound.
        dataFolder = ScratchFolder::makeFolder(name, "data");
        configFolder = ScratchFolder::makeFolder(name, "config");
        ScratchFolder::makeFolder(name, "config/Marlin");
        setenv("XDG_CONFIG_HOME", configFolder.c_str(), 1);
        // Screenshots would otherwise go to a folder in the working directory.
        commandLine =
            "-data " + dataFolder + " -nosound -screenshots " + ScratchFolder::path(name) + "/screenshots";
        if (!Sys_EngineAPI(static_cast<int>(EngineInterface::VERSION),
                           static_cast<int>(EngineInterface::SIZE), &table)) {
            fprintf(stderr, "the engine refused its table\n");
            abort();
        }
    }

    // Starts the engine and makes the markers, so that a target that starts once pays for them
    // once (and libFuzzer's leak check does not take them for an input's allocations). A
    // shutdown empties the console, markers included.
    void initialize() {
        std::string line = commandLine;
        table.engineInitialize(&line[0], nullptr, 0, nullptr, nullptr, 0);
        drain(16);
    }
    void shutdown() { table.engineShutdown(); }

    // Text from the menus (the game's buffer) or, with `script`, as the launcher's "+" commands
    // arrive while the engine starts (the script buffer).
    void type(const std::string& text, bool script = false) {
        if (script) table.setStarting(1);
        table.executeCommand(text.c_str());
        if (script) table.setStarting(0);
    }

    // Runs frames until both buffers have run everything given so far: a marker command goes at
    // the end of each, and the frames stop once both markers have run. False when they have not
    // after `maxFrames` (a script waiting longer, or a buffer that dropped the marker). Past the
    // first frames the markers are looked at only now and then: a long wait is otherwise mostly
    // spent looking them up.
    bool drain(int maxFrames) {
        const std::string marker = std::to_string(++markers);
        type("set fuzz_marker_game " + marker + "\n");
        type("set fuzz_marker_script " + marker + "\n", true);
        for (int frame = 0; frame < maxFrames; ++frame) {
            int state = 0;
            table.runFrame(0.016f, 1, &state);
            if ((frame < 8 || frame % 512 == 0 || frame + 1 == maxFrames) &&
                hasValue("fuzz_marker_game", marker) && hasValue("fuzz_marker_script", marker))
                return true;
        }
        return false;
    }

    bool hasValue(const char* variable, const std::string& value) {
        ConsoleVariable* found = table.findConsoleVariable(variable);
        return found && value == found->getString();
    }

    // A file of the data folder, or of the configuration folder's "Marlin" folder.
    std::string dataFile(const char* file) const { return dataFolder + "/" + file; }
    std::string configFile(const char* file) const { return configFolder + "/Marlin/" + file; }

    EngineInterface table{};

private:
    std::string dataFolder;
    std::string configFolder;
    std::string commandLine;
    unsigned markers = 0;
};
