/*
 * Fills entries of the launcher's engine table with functions that append a line of text to one
 * shared list, so tests can drive launcher code without an engine module and compare what it
 * called. installRecordingEngine() has to come first, as it empties the list and marks the engine
 * as bound. takeEngineCalls() then hands over the lines and empties the list.
 */
#include "launcher/tests/RecordingEngine.h"

#include <cstdarg>
#include <cstdio>

#include "launcher/LauncherState.h"
#include "launcher/tests/LauncherSandbox.h"

namespace {

std::vector<std::string> calls;

void record(const std::string& call) { calls.push_back(call); }

void recordPrintf(const char* format, ...) {
    char text[4096];
    va_list args;
    va_start(args, format);
    // Longer text is cut at 4095 characters.
    vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    record(std::string("consolePrintf ") + text);
}

}  // namespace

void installRecordingEngine() {
    // Comes before the entries are set, since a later reset would undo them.
    resetLauncherState();
    calls.clear();
    EngineInterface& engine = launcher.engineApi;
    engine.executeCommand = [](const char* text) { record(std::string("executeCommand ") + text); };
    engine.consolePrintf = recordPrintf;
    engine.keyEvent = [](int key, int down) {
        record("keyEvent " + std::to_string(key) + " " + std::to_string(down));
    };
    engine.mouseButtons = [](int buttons) { record("mouseButtons " + std::to_string(buttons)); };
    engine.appActivate = [] { record("appActivate"); };
    engine.appActivated = [] { record("appActivated"); };
    engine.appDeactivate = [] { record("appDeactivate"); };
    engine.keysReleased = [] { record("keysReleased"); };
    engine.inputReset = [] { record("inputReset"); };
    engine.setDeactivated = [](int value) { record("setDeactivated " + std::to_string(value)); };
    engine.setDeactivatedFullscreen = [](int value) { record("setDeactivatedFullscreen " + std::to_string(value)); };
    engine.beforeSystemCommand = [] { record("beforeSystemCommand"); };
    engine.afterSystemCommand = [] { record("afterSystemCommand"); };
    launcher.engineBound = true;
}

std::vector<std::string> takeEngineCalls() {
    std::vector<std::string> prefixed;
    // filterLog() folds key releases under their "engine." names, so the prefix is added for it
    // and its 7 characters are cut off again below.
    for (const std::string& call : calls) prefixed.push_back("engine." + call);
    calls.clear();
    std::vector<std::string> folded = filterLog(prefixed, {"engine."});
    for (std::string& call : folded) call.erase(0, 7);
    return folded;
}
