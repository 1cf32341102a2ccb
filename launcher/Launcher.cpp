// Start-up and shutdown, in their fixed order. Each step is a call into the file that owns it:
//   CommandLine, Membank, InstanceLock, RegistrySettings, WindowPlacement, Timer,
//   LibraryBinding, DisplayOpening, ServicesTables, FrontEnd, FrameLoop, Activation.
#include "launcher/Launcher.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "Interfaces/Renderer.h"
#include "OS/Win32/Cursor.h"
#include "OS/Win32/MessageBox.h"
#include "OS/Win32/Messages.h"
#include "OS/Win32/Mutex.h"
#include "OS/Win32/SystemParameters.h"
#include "OS/Win32/System.h"
#include "OS/Win32/Threads.h"
#include "OS/Win32/Window.h"
#include "Platform/Membank.h"
#include "Platform/Memory.h"
#include "launcher/Activation.h"
#include "launcher/CommandLine.h"
#include "launcher/DisplayOpening.h"
#include "launcher/FrameLoop.h"
#include "launcher/FrontEnd.h"
#include "launcher/InstanceLock.h"
#include "launcher/LauncherState.h"
#include "launcher/LibraryBinding.h"
#include "launcher/MessageBoxes.h"
#include "launcher/RegistrySettings.h"
#include "launcher/ServicesTables.h"
#include "launcher/Timer.h"
#include "launcher/WindowPlacement.h"

namespace {

constexpr size_t mMEGABYTE = 1048576;
// The work area's size is a 32-bit count of bytes: larger "-hunk" values are refused.
constexpr int32_t mMAX_HUNK_MEGABYTES = 2047;
// Sets renderer failures apart from the 1 that fatalError and a second copy exit with.
constexpr int mEXIT_RENDERER_FAILED = -1;

// A number below 1 leaves the start value from resetLauncherState standing: "-heap0" keeps 128
// megabytes.
void readMemoryOptions() {
    bool found = false;
    const int heap = optionNumber("-heap", &found);
    if (found && heap >= 1) launcher.heapMegabytes = heap;
    const int hunk = optionNumber("-hunk", &found);
    // 2047 megabytes is 2146435072 bytes, which fits the int32_t hunkSize; 2048 would be
    // 2147483648, one more than it can hold.
    if (found && hunk >= 1 && hunk <= mMAX_HUNK_MEGABYTES) launcher.hunkMegabytes = hunk;
    if (hasOption("-fullscreen")) launcher.fullscreen = 1;
}

// Only a lock held by another copy ends the program. When the mutex cannot be made, the object
// stays, without a handle, until shutDown deletes it.
void acquireInstanceLock() {
    launcher.instanceLock = new InstanceLock;
    if (!launcher.instanceLock) return;  // no memory for the lock: run without one
    DWORD error = 0;
    switch (launcher.instanceLock->acquire(&error)) {
        case InstanceLock::Outcome::Acquired:
            return;
        case InstanceLock::Outcome::HeldByAnotherCopy:
            ExitProcess(1);  // another copy runs: leave quietly
        case InstanceLock::Outcome::Unavailable:
            // The lock only keeps a second copy out; a system that cannot make it should not keep
            // the player out, as a lock that cannot be allocated does not. Say so, though.
            fprintf(stderr,
                    "Marlin: the single-instance lock could not be created (error %lu); starting without it, "
                    "so a second copy of the game will not be stopped.\n",
                    static_cast<unsigned long>(error));
            return;
    }
}

// Later sources win: the values set here, then the registry unless "-safe" is given, then the
// options. Zero counts as not set for width, height and depth, so "-width0" ends up as 1024, as
// does a width missing from the registry. refreshRate has no option, and a 0 there stays 0.
void readDisplayOptions() {
    launcher.display = DisplaySettings{0, 0, 0, 0, 0, 1};
    if (!hasOption("-safe")) readDisplaySettings();
    // Ties an option to the field it sets through a pointer to member, so the loop needs no case
    // per option.
    struct Override {
        const char* option;
        int32_t DisplaySettings::*field;
    };
    static const Override overrides[] = {
        {"-width", &DisplaySettings::width},   {"-height", &DisplaySettings::height},
        {"-depth", &DisplaySettings::depth},   {"-aa", &DisplaySettings::multisampleCount},
        {"-vsync", &DisplaySettings::vsync},
    };
    for (const Override& entry : overrides) {
        bool found = false;
        const int value = optionNumber(entry.option, &found);
        // Presence decides, not the value, so "-vsync0" can turn off a vsync that the registry or
        // the start value turned on.
        if (found) launcher.display.*entry.field = value;
    }
    if (hasOption("-fullscreen")) launcher.fullscreen = 1;
    if (launcher.display.width == 0) launcher.display.width = 1024;
    if (launcher.display.height == 0) launcher.display.height = 768;
    if (launcher.display.depth == 0) launcher.display.depth = 32;
}

void fatalRendererFailure(const char* text) {
    showMessageBox(text, "ERROR", MB_OK);
    ExitProcess(static_cast<UINT>(mEXIT_RENDERER_FAILED));
}

// Needs the bound tables and an open renderer, because buildGuiServices fills the GUI's table from
// the engine's and the renderer. The engine is given the addresses of launcherServices and window,
// not copies; both live in the process-wide launcher state.
void startEngineAndGui() {
    {
        MembankUsageType usage(1);
        launcher.hunkSize = static_cast<int32_t>(launcher.hunkMegabytes * mMEGABYTE);
        launcher.hunk = mallocx(static_cast<size_t>(launcher.hunkSize));
    }
    buildLauncherServices();
    buildGuiServices();
    launcher.guiApi.GUI_init(&launcher.guiServices);
    // Copied only after GUI_init, since the pointer is null until the GUI library has started, and
    // before engineInitialize hands the table to the engine.
    launcher.launcherServices.GUI_getManager = launcher.guiApi.GUI_getManager;

    EngineInterface& engine = launcher.engineApi;
    engine.engineInitialize(launcher.commandLine, launcher.hunk, launcher.hunkSize,
                            &launcher.launcherServices, &launcher.window, 0);
    engine.setWindowOrigin(launcher.windowX, launcher.windowY);
    engine.setStarting(1);
    engine.engineStart();
}

void shutDown() {
    EngineInterface& engine = launcher.engineApi;
    engine.launcherPhase(2);
    deactivateApp();
    engine.appDeactivate();
    releaseAllKeys();
    engine.launcherPhase(3);

    // The GUI goes first, as its services table was filled from the engine's. The hunk is freed
    // only after engineShutdown, because the engine was given that memory.
    launcher.guiApi.GUI_shutdown();
    engine.engineShutdown();
    // The window outlives the engine (it goes with the display); what the system still tells it,
    // such as the deactivation its destruction causes, no longer reaches the engine.
    launcher.engineBound = false;

    freex(launcher.hunk);
    launcher.hunk = nullptr;
    launcher.hunkSize = 0;

    // Must precede closeDisplay, which releases the renderer that is asked here for its current
    // mode; the renderer's library can be freed only after that.
    writeDisplaySettings();
    closeDisplay();
    freeRenderLibrary();
    freeEngineAndGui();

    // Deleted before MembankShutdown because operator delete hands the block to freex.
    delete launcher.instanceLock;
    launcher.instanceLock = nullptr;
    MembankShutdown();
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    storeCommandLine(commandLine);
    if (hasOption("-debug")) Sleep(15000);  // time to attach a debugger
    readMemoryOptions();
    // Comes after readMemoryOptions, which may change the size, and before acquireInstanceLock,
    // whose new allocates through mallocxAlign.
    MembankInitialize(static_cast<size_t>(launcher.heapMegabytes) * mMEGABYTE);
    MembankSetEnsureStatus(1);
    acquireInstanceLock();
    CoInitialize(nullptr);
    launcher.wheelMessage = RegisterWindowMessageA("MSWHEEL_ROLLMSG");
    // Kept for fatalError, which writes the three values back only when this call succeeded.
    launcher.savedMouseValid = SystemParametersInfoA(SPI_GETMOUSE, 0, launcher.savedMouse, 0);
    launcher.instance = instance;
    srand(static_cast<unsigned>(time(nullptr)));

    readDisplayOptions();
    placeWindow(launcher.display.width, launcher.display.height);
    startTimer();
    // Fills engineApi, so calls through that table start only after this line.
    bindEngineAndGui();
    launcher.engineApi.launcherPhase(1);
    launcher.engineApi.appActivate();

    if (!bindRenderLibrary()) fatalRendererFailure("Failed to load Pictor.dll");
    if (!openDisplay(launcher.fullscreen != 0, launcher.clientRect.right, launcher.clientRect.bottom,
                     launcher.display.depth, launcher.display.refreshRate,
                     launcher.display.multisampleCount, launcher.display.vsync != 0))
        fatalRendererFailure("Failed to init Direct3D");
    if (!launcher.fullscreen) {
        moveWindowToPlacement(true);
        captureAndClipMouse();
    }
    releaseAllKeys();
    launcher.engineApi.pumpMessages(0);

    startEngineAndGui();
    reportCommandLineCut();

    ShowWindow(launcher.window, SW_SHOW);
    launcher.engineApi.appActivate();
    ShowWindow(launcher.window, SW_SHOW);
    ShowCursor(FALSE);

    startFrontEnd();
    // The commands are sent once the engine has started, while the setStarting(1) from
    // startEngineAndGui still holds, and before the first frame.
    runPlusCommands(launcher.commandLine);
    launcher.engineApi.setStarting(0);
    runFrameLoop();

    shutDown();
    return 0;
}
