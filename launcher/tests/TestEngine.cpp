// Stands in for "engine.dll": records every call the launcher makes, in order, and drives the
// launcher the way the engine would. Settings (environment):
//   MARLIN_TEST_ENGINE_REFUSE=1   Sys_EngineAPI refuses the handshake
//   MARLIN_TEST_FRAMES=N          runFrame ends the loop on its Nth call (default 3) ...
//   MARLIN_TEST_END_BY_STATE=1    ... by setting state 4 instead of returning 3
//   MARLIN_TEST_STOP_FILE=path    ... or only once that file exists (sleeping 5 ms per frame)
//   MARLIN_TEST_ACTIONS=a;b;...   done during the first frame: menu:IMST (four 0/1 flags),
//                                 movie:NAME, fatal:TEXT, op3, op4, activate:0|1,
//                                 post:MSG,WPARAM,LPARAM (to the window, handled by the next pump)
//   MARLIN_TEST_PUMP=1            pumpMessages dispatches the window's messages
//   MARLIN_TEST_TIMESTAMPS=1      records the monotonic clock at the first frame and the loop end
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "Interfaces/EngineInterface.h"
#include "Interfaces/GUIManagerAPI.h"
#include "Interfaces/LauncherServices.h"
#include "Interfaces/Renderer.h"
#include "OS/Win32/Messages.h"
#include "launcher/tests/TestLog.h"

namespace {

// Fills a table of functions that mostly just log their calls and hands it over through
// Sys_EngineAPI. engineInitialize stores the launcher's services and window slot in file-wide
// pointers, so it has to run before the first runFrame, whose actions go through both. runFrame
// counts its calls in `frames`; the first one works through the action list, and each one decides
// whether the loop goes on. Settings are read from the environment at the point of use and are not
// kept.
LauncherServices* services = nullptr;
// Points at the launcher's variable, not at a copy of the handle, so a post action uses the window
// that is current at that moment.
HWND* windowSlot = nullptr;
// Never reset while the module stays loaded: a second loop would go on from the old count and
// would not run the actions again.
int frames = 0;
// Static storage shared by both load functions, so freeFile has nothing to release. The size they
// report is 4, without the terminating zero.
char fileBytes[] = "file";

ConsoleVariable* findConsoleVariable(const char* name) {
    testLog("engine.findConsoleVariable %s", name);
    return nullptr;
}
RenderTexture* loadTexture(const char* name) {
    testLog("engine.loadTexture %s", name);
    return nullptr;
}
void releaseTexture(RenderTexture*) { testLog("engine.releaseTexture"); }
RenderMaterial* loadMaterial(const char* name) {
    testLog("engine.loadMaterial %s", name);
    return nullptr;
}
void frameDone() { testLog("engine.frameDone"); }
void executeCommand(const char* text) {
    std::string shown(text);
    // Keeps the record at one line per call: a line feed becomes a backslash and an n. Searching
    // from the start each time still ends, because the replacement holds no line feed.
    for (size_t at = shown.find('\n'); at != std::string::npos; at = shown.find('\n'))
        shown.replace(at, 1, "\\n");
    testLog("engine.executeCommand %s", shown.c_str());
}
void word12() { testLog("engine.word12"); }
void consolePrintf(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    // Formatted here because testLog takes its own variable arguments and cannot be given a
    // va_list. Text beyond 511 characters is cut.
    vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    testLog("engine.consolePrintf %s", text);
}
void engineStart() { testLog("engine.engineStart"); }

void pumpMessages(int inactive) {
    testLog("engine.pumpMessages %d", inactive);
    // Without the setting the queue is left alone, so a message from a post action is not
    // delivered by this function.
    if (testSetting("MARLIN_TEST_PUMP") != "1") return;
    MSG message;
    // The null window means every window of the calling thread. PM_REMOVE takes each message off
    // the queue, and the call does not wait once the queue is empty.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// For the start-up benchmark: the same clock as the benchmark script's (the monotonic clock, in
// nanoseconds).
void logTimestamp(const char* name) {
    // Off unless asked for, since a clock value makes the record differ from run to run.
    if (testSetting("MARLIN_TEST_TIMESTAMPS") != "1") return;
    const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    // testLog lets only lines starting with "engine.time " through when MARLIN_TEST_QUIET is set,
    // so this prefix must stay in step with the comparison there.
    testLog("engine.time %s %lld", name, static_cast<long long>(now.count()));
}

void launcherPhase(int phase) {
    // The clock is read before the phase is logged, so that write does not count towards the
    // measured time.
    if (phase == 2) logTimestamp("loopEnd");
    testLog("engine.launcherPhase %d", phase);
}

// Splits at the first colon only, so "fatal:a:b" gives the name "fatal" and the argument "a:b". An
// unknown name, or an argument that does not fit, does nothing and leaves no line.
void doAction(const std::string& action) {
    // Without a colon find gives npos and substr takes the whole string, so "op3" is its own name.
    const std::string name = action.substr(0, action.find(':'));
    const std::string argument = action.find(':') == std::string::npos ? "" : action.substr(action.find(':') + 1);
    // Exactly four characters are needed; '1' is true and any other character is false, so "1010"
    // sets the first and third flags.
    if (name == "menu" && argument.size() == 4) {
        services->openMenu(argument[0] == '1', argument[1] == '1', argument[2] == '1', argument[3] == '1');
    } else if (name == "movie") {
        services->openMoviePlayer(argument.c_str());
    } else if (name == "fatal") {
        services->fatalError(7, argument.c_str());
    } else if (name == "op3") {
        // The argument is evaluated before testLog runs, so anything the service call records
        // itself stands ahead of this line.
        testLog("engine.op3 -> %d", services->rendererOp3());
    } else if (name == "op4") {
        testLog("engine.op4 -> %d", services->rendererOp4());
    } else if (name == "activate") {
        services->onActivateApp(atoi(argument.c_str()));
    } else if (name == "post") {
        long message = 0, wParam = 0, lParam = 0;
        // %li takes decimal, 0x hexadecimal and leading-zero octal, so "0x10,1,0" posts message
        // 16. All three numbers must parse, or nothing is posted.
        if (sscanf(argument.c_str(), "%li,%li,%li", &message, &wParam, &lParam) == 3)
            PostMessageA(*windowSlot, static_cast<UINT>(message), wParam, lParam);
    }
}

// Logs, then runs the actions, then decides about the end, so the actions are done even when the
// first call is also the last.
int runFrame(float seconds, int one, int* state) {
    if (++frames == 1) logTimestamp("firstFrame");
    // Only the sign of the elapsed time is recorded, because the value itself varies between runs.
    testLog("engine.runFrame %d %d seconds-nonnegative=%d", frames, one, seconds >= 0.0f ? 1 : 0);
    if (frames == 1) {
        std::string actions = testSetting("MARLIN_TEST_ACTIONS");
        size_t start = 0;
        // For "op3;op4" start goes 0, 4, 8: the last entry ends at the string's size, and start
        // then lies past it, which ends the loop. An empty entry reaches doAction and does
        // nothing.
        while (start < actions.size()) {
            size_t end = actions.find(';', start);
            if (end == std::string::npos) end = actions.size();
            doAction(actions.substr(start, end - start));
            start = end + 1;
        }
    }
    const std::string stopFile = testSetting("MARLIN_TEST_STOP_FILE");
    bool end;
    // A stop file takes precedence; MARLIN_TEST_FRAMES is then not looked at.
    if (!stopFile.empty()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::error_code error;
        // With the error code, a failed check does not throw but counts as "not there", so the
        // loop goes on.
        end = std::filesystem::exists(stopFile, error);
    } else {
        // By default calls 1 and 2 go on and call 3 ends. A count of 0, or text atoi cannot read,
        // ends the loop on the first call.
        end = frames >= atoi(testSetting("MARLIN_TEST_FRAMES", "3").c_str());
    }
    if (!end) return 0;
    if (testSetting("MARLIN_TEST_END_BY_STATE") == "1") {
        *state = 4;
        return 0;
    }
    return 3;
}

void engineShutdown() { testLog("engine.engineShutdown"); }

void engineInitialize(char* commandLine, void* hunk, int hunkSize, LauncherServices* launcherServices,
                      HWND* window, int zero) {
    services = launcherServices;
    windowSlot = window;
    // Addresses differ between runs, so only their presence is logged. window=1 needs both a slot
    // and a handle already in it.
    testLog("engine.engineInitialize [%s] hunk=%d size=%d window=%d zero=%d", commandLine, hunk != nullptr,
            hunkSize, window && *window ? 1 : 0, zero);
    // The manager is null both when the table lacks the function and when the function returns
    // null; the record shows 0 for either.
    GUIManagerAPI* manager = services->GUI_getManager ? services->GUI_getManager() : nullptr;
    testLog("engine.services %u %u flags=%u renderer=%d platformInfo=%d features=%d material=%d "
            "viewport=%d reserved=%d%d os=%d manager=%d",
            static_cast<unsigned>(services->version), static_cast<unsigned>(services->size),
            static_cast<unsigned>(services->flags), services->renderer != nullptr,
            services->platformInfo != nullptr, services->renderFeatures != nullptr,
            services->createRenderMaterial != nullptr, services->createRenderViewport != nullptr,
            services->reserved17 != nullptr, services->reserved18 != nullptr, services->getOsFamily(),
            manager != nullptr);
    // Called through the table, so each of these words must hold a real function. The services
    // line is written before them and is in the record even if one of these calls crashes.
    services->nothing11();
    services->nothing12();
    services->nothing13();
    services->nothing14();
    services->nothing16();
    services->nothing19();
    // The material and viewport exports reach the renderer library.
    services->createRenderMaterial(services->renderer);
    services->createRenderViewport(services->renderer);
}

void setWindowOrigin(int x, int y) { testLog("engine.setWindowOrigin %d %d", x, y); }
void appActivate() { testLog("engine.appActivate"); }
void inputReset() { testLog("engine.inputReset"); }
void appDeactivate() { testLog("engine.appDeactivate"); }
void mouseButtons(int buttons) { testLog("engine.mouseButtons %d", buttons); }
void appActivated() { testLog("engine.appActivated"); }
void keysReleased() { testLog("engine.keysReleased"); }
void keyEvent(int key, int down) { testLog("engine.keyEvent %d %d", key, down); }
void setDeactivatedFullscreen(int value) { testLog("engine.setDeactivatedFullscreen %d", value); }
void setDeactivated(int value) { testLog("engine.setDeactivated %d", value); }
void setStarting(int value) { testLog("engine.setStarting %d", value); }
void fatalErrorHook() { testLog("engine.fatalErrorHook"); }
void beforeSystemCommand() { testLog("engine.beforeSystemCommand"); }
void afterSystemCommand() { testLog("engine.afterSystemCommand"); }
char* loadFileTemporary(const char* path, int* size) {
    testLog("engine.loadFileTemporary %s", path);
    *size = 4;
    return fileBytes;
}
char* loadFile(const char* path, int* size) {
    testLog("engine.loadFile %s", path);
    *size = 4;
    return fileBytes;
}
void freeFile(char*) { testLog("engine.freeFile"); }
// Leaves the path as it came and reports 1.
int resolveFilePath(char* path, int capacity) {
    testLog("engine.resolveFilePath %s %d", path, capacity);
    return 1;
}

// Function pointers do not convert to void* implicitly; the template takes any signature, and
// whoever calls the word must cast it back to the same one.
template <class Function>
void* word(Function function) {
    return reinterpret_cast<void*>(function);
}

}  // namespace

// Logs before it checks, so a refused handshake is in the record too. extern "C" keeps the
// exported name plain for lookup by name.
extern "C" TEST_MODULE_EXPORT int Sys_EngineAPI(int version, int size, EngineInterface* out) {
    testLog("engine.Sys_EngineAPI %d %d", version, size);
    if (testSetting("MARLIN_TEST_ENGINE_REFUSE") == "1" || version != 1 || size != 180 || !out) return 0;
    // Starts zeroed, so an entry not set below is null. The caller's table is written in one
    // assignment at the end and stays untouched on refusal.
    EngineInterface table = {};
    table.findConsoleVariable = findConsoleVariable;
    table.loadTexture = loadTexture;
    table.releaseTexture = releaseTexture;
    table.loadMaterial = loadMaterial;
    table.frameDone = frameDone;
    table.executeCommand = executeCommand;
    table.word12 = word(word12);
    table.consolePrintf = consolePrintf;
    table.engineStart = engineStart;
    table.pumpMessages = pumpMessages;
    table.launcherPhase = launcherPhase;
    table.runFrame = runFrame;
    table.engineShutdown = engineShutdown;
    table.engineInitialize = engineInitialize;
    table.setWindowOrigin = setWindowOrigin;
    table.appActivate = appActivate;
    table.inputReset = inputReset;
    table.appDeactivate = appDeactivate;
    table.mouseButtons = mouseButtons;
    table.appActivated = appActivated;
    table.keysReleased = keysReleased;
    table.keyEvent = keyEvent;
    table.setDeactivatedFullscreen = setDeactivatedFullscreen;
    table.setDeactivated = setDeactivated;
    table.setStarting = setStarting;
    table.fatalErrorHook = fatalErrorHook;
    table.beforeSystemCommand = beforeSystemCommand;
    table.afterSystemCommand = afterSystemCommand;
    table.loadFileTemporary = loadFileTemporary;
    table.loadFile = loadFile;
    table.freeFile = freeFile;
    table.resolveFilePath = resolveFilePath;
    *out = table;
    return 1;
}
