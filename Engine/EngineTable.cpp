// The engine library's one plain export, Sys_EngineAPI, and the table of entry points it fills.
#include <cstdarg>
#include <cstring>

#include "Engine/Engine.h"
#include "Interfaces/EngineInterface.h"

// Sys_EngineAPI is all the engine library shows. On Windows a DLL that marks nothing for
// export exports every function it has; marked, it exports only what is marked.
#if defined(_WIN32)
#define ENGINE_EXPORT __declspec(dllexport)
#else
// Default visibility keeps the function exported even when the build hides symbols by default;
// this is the GCC and Clang counterpart of dllexport.
#define ENGINE_EXPORT __attribute__((visibility("default")))
#endif

namespace {

// A table entry is a plain function pointer with no object argument, so the forwarders below fetch
// the one instance through here.
Engine& engine() { return Engine::instance(); }

// Words nobody in the system calls: a function that does nothing is safe whatever arguments
// a caller passes.
void unusedWord() {}

ConsoleVariable* findConsoleVariable(const char* name) { return engine().console().findVariable(name); }
RenderTexture* loadTexture(const char* name) { return engine().resources().loadTexture(name); }
void releaseTexture(RenderTexture* texture) { engine().resources().releaseTexture(texture); }
RenderMaterial* loadMaterial(const char* name) { return engine().resources().loadMaterial(name); }
void frameDone() {}
void executeCommand(const char* text) { engine().executeCommand(text); }
// Variadic arguments cannot be handed straight to another function, so they travel as a va_list,
// which printv must finish with before va_end.
void consolePrintf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    engine().console().printv(format, args);
    va_end(args);
}
void engineStart() { engine().start(); }
void pumpMessages(int inactive) { engine().pumpMessages(inactive); }
void launcherPhase(int phase) { engine().setLauncherPhase(phase); }
// The middle argument belongs to the entry's signature but is dropped: only the seconds and the
// state pointer reach the engine.
int runFrame(float seconds, int, int* state) { return engine().runFrame(seconds, state); }
void engineShutdown() { engine().shutdown(); }
void engineInitialize(char* commandLine, void*, int, LauncherServices* services, HWND* window, int) {
    engine().initialize(commandLine, services, window);
}
void setWindowOrigin(int x, int y) { engine().setWindowOrigin(x, y); }
void appActivate() { engine().setActive(true); }
void inputReset() { engine().inputReset(); }
void appDeactivate() { engine().setActive(false); }
void mouseButtons(int buttons) { engine().mouseButtons(buttons); }
void appActivated() { engine().setActive(true); }
void keysReleased() {}
void keyEvent(int key, int down) { engine().keyEvent(key, down); }
// Does nothing, but takes the int so that its type fits the table entry without a cast.
void setDeactivatedFullscreen(int) {}
// The flag is inverted: 0 makes the engine active and any other value inactive, so
// setDeactivated(0) has the same effect as appActivate.
void setDeactivated(int deactivated) { engine().setActive(deactivated == 0); }
void setStarting(int starting) { engine().setStarting(starting); }
void beforeSystemCommand() {}
void afterSystemCommand() {}
char* loadFileTemporary(const char* path, int* size) { return engine().loadFileTemporary(path, size); }
char* loadFile(const char* path, int* size) { return engine().loadFile(path, size); }
void freeFile(char* buffer) { engine().freeFile(buffer); }
int resolveFilePath(char* path, int capacity) { return engine().resolveFilePath(path, capacity); }

}  // namespace

// Returns 1 with the table filled, or 0 with `out` untouched. Version and size must both match
// exactly, because the caller's block is overwritten as a whole and a caller built for another
// layout would call the wrong entries.
extern "C" ENGINE_EXPORT int Sys_EngineAPI(int version, int size, EngineInterface* out) {
    if (out == nullptr || version != (int)EngineInterface::VERSION || size != (int)EngineInterface::SIZE)
        return 0;
    EngineInterface table;
    void** words = reinterpret_cast<void**>(&table);
    // This pass has to come before the named assignments, which replace the filler word by word;
    // run after them it would wipe them out. An entry left unassigned below stays callable and
    // does nothing.
    for (int i = 0; i < EngineInterface::WORDS; ++i)
        words[i] = (void*)unusedWord;
    table.findConsoleVariable = findConsoleVariable;
    table.loadTexture = loadTexture;
    table.releaseTexture = releaseTexture;
    table.loadMaterial = loadMaterial;
    table.frameDone = frameDone;
    table.executeCommand = executeCommand;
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
    // The loop has already put unusedWord here, so null must be stored explicitly.
    table.fatalErrorHook = nullptr;  // nothing to save: the process ends and the device with it
    table.beforeSystemCommand = beforeSystemCommand;
    table.afterSystemCommand = afterSystemCommand;
    table.loadFileTemporary = loadFileTemporary;
    table.loadFile = loadFile;
    table.freeFile = freeFile;
    table.resolveFilePath = resolveFilePath;
    // The table is built locally and copied in one go, so `out` receives only finished entries.
    std::memcpy(out, &table, sizeof(table));
    return 1;
}
