// The engine stand-in.
//
// [SECTION] start-up and shutdown
// [SECTION] frames and input
// [SECTION] files
// [SECTION] console variables and commands
// [SECTION] video, audio and the game
#include "Engine/Engine.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "Engine/CommandLineOptions.h"
#include "Engine/HostSystem.h"
#include "Engine/ScriptExec.h"
#include "Interfaces/GUIManagerAPI.h"
#include "Interfaces/LauncherServices.h"
#include "Interfaces/RenderSettings.h"
#include "Interfaces/Renderer.h"
#include "OS/Win32/Cursor.h"
#include "OS/Win32/Messages.h"
#include "Pictor/RenderExtensions.h"
#include "Platform/Memory.h"
#include "Platform/Strings.h"
#include "Platform/Time.h"
#if MARLIN_ENGINE_GUI_ACTIONS
#include "Engine/GuiDebugOverlay.h"
#include "Engine/GuiManagerView.h"
#include "Engine/MarlinSoundAction.h"
#endif

namespace {

const char* const MAIN_MENU = "gui/Scripts/Mainmenu/Halcyon.txt";
const char* const GAME_MENU = "gui/Scripts/Escapemenu/menu.txt";
const char* const MULTIPLAYER_MENU = "gui/Scripts/Escapemenu/mpmenu.txt";
const char* const QUIT_DIALOG = "gui/Scripts/Dialogs/dlg_quit.txt";

// Display modes that r_mode selects.
struct ModeSize {
    unsigned width, height;
};
const ModeSize MODES[] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 960}, {1600, 1200}};
const int MODE_COUNT = sizeof(MODES) / sizeof(MODES[0]);

const int KEY_ESCAPE = 27;

// The fixed clock of -fixedframetime: every frame lasts the same number of milliseconds, so a
// scripted run animates the same way on a fast machine and a slow one.
uint32_t fixedClockNow = 1000;
uint32_t fixedClock() { return fixedClockNow; }
const int KEY_MOUSE1 = 241;

}  // namespace

Engine& Engine::instance() {
    static Engine engine;
    return engine;
}

// [SECTION] start-up and shutdown ---------------------------------------------------------

void Engine::initialize(char* commandLine, LauncherServices* services, HWND* window) {
    mServices = services;
    mWindow = window;
    mConsole.print("Engine: starting\n");
    registerVariables();
    registerCommands();
    // The launcher's command line, split as the launcher quoted it (not as a console line).
    const CommandLineOptions options(commandLine);
    setUpDataFolders(options.value("-data"));
    GuiWatcher::StackReader readStack;
    GuiDialogReloader reloadDialog;
#if MARLIN_ENGINE_GUI_ACTIONS
    readStack = [this]() { return readGuiDialogStack(manager()); };
    reloadDialog = [this](int id) { return reloadGuiDialog(manager(), id); };
    mGuiOverlay = new GuiDebugOverlay();
#endif
    mGuiFileStamps.setFinder([this](const char* path) { return mFiles.findFile(path); });
    mGuiWatcher.setUp(&mConsole, [this](const std::string& path) { return mGuiFileStamps.stamp(path); }, readStack,
                      reloadDialog);
    // The settings the player chose last time (name, volumes, difficulty).
    mArchivePath = archivePath();
    if (!mArchivePath.empty() && mConsole.runFileNow(mArchivePath.c_str()))
        mConsole.print("Engine: settings from %s\n", mArchivePath.c_str());
    mNoSound = options.has("-nosound");
    std::string frameTime = options.value("-fixedframetime");
    if (!frameTime.empty() && std::atoi(frameTime.c_str()) > 0) {
        mFixedFrameMilliseconds = (unsigned)std::atoi(frameTime.c_str());
        setTimeSource(fixedClock);
        mConsole.print("Engine: every frame lasts %u ms\n", mFixedFrameMilliseconds);
    }
    std::string shots = options.value("-screenshots");
    mScreenshotFolder = shots.empty() ? "screenshots" : shots;

    bindRendererExtensions();
    mResources.setUp(&mFiles, mRenderer, &mConsole);
    if (mRenderer != nullptr) {
        mRenderer->setTextureServices([](const char* name) { return Engine::instance().resources().loadTexture(name); },
                                      [](RenderTexture* texture) { Engine::instance().resources().releaseTexture(texture); });
        mRenderer->setFileServices([](const char* path, char* out, int capacity) {
            return Engine::instance().findDataFile(path, out, capacity);
        });
    }

    // The display variables show the mode the launcher opened.
    if (mServices != nullptr && mServices->renderFeatures != nullptr) {
        RenderSettings* settings = mServices->renderFeatures;
        int mode = 2;
        for (int i = 0; i < MODE_COUNT; ++i)
            if (MODES[i].width == settings->getWidth() && MODES[i].height == settings->getHeight())
                mode = i;
        mConsole.findVariable("r_mode")->setInteger(mode);
        mConsole.findVariable("r_fullscreen")->setBoolean(settings->getFullscreen() != 0);
        mConsole.findVariable("r_vsync")->setBoolean(settings->getVsync() != 0);
        mConsole.findVariable("r_mode")->takeModified();
    }

    if (!mNoSound && window != nullptr)
        mAudio.start(*window, &mConsole);
    applyVolumes(true);

#if MARLIN_ENGINE_GUI_ACTIONS
    // Registered before the first dialog opens: every dialog gets a copy.
    if (GUIManagerAPI* guiManager = manager()) {
        mSoundAction = new MarlinSoundAction(this);
        guiManager->registerAction(mSoundAction);
    }
#endif
    mInitialized = true;
}

void Engine::start() {
    mStartedAt = host::millisecondsSinceProcessStart();
    mConsole.print("Engine: started\n");
    mConsole.runLine("music PLAY menu");
}

void Engine::shutdown() {
    mConsole.print("Engine: shutting down\n");
    if (!mArchivePath.empty() && !mConsole.writeArchive(mArchivePath.c_str()))
        mConsole.print("Engine: could not write %s\n", mArchivePath.c_str());
    mScene.stop();
    resetRunState();
    mAudio.shutdown();
    if (mSoundAction != nullptr)
        mSoundAction->Destroy();  // the GUI library, which gave out copies, is shut down first
    mSoundAction = nullptr;
#if MARLIN_ENGINE_GUI_ACTIONS
    delete mGuiOverlay;  // its material goes before the renderer does
    mGuiOverlay = nullptr;
#endif
    mResources.releaseAll();
    freex(mTemporary);
    mTemporary = nullptr;
    if (mFixedFrameMilliseconds != 0)
        setTimeSource(nullptr);
    // The next start begins as the first did: the engine's own variables at their defaults and
    // then the archive, with nothing left of what this run's console made or still had queued.
    mConsole.reset();
    mGuiDebug = nullptr;
    mGuiHotReload = nullptr;
    mInitialized = false;
}

// What one run's frames and commands left behind: the next start begins out of a game, not
// paused, not quitting, with no key held and no screenshot asked for.
void Engine::resetRunState() {
    mQuit = false;
    mPaused = false;
    mInGame = mMultiplayer = mServer = mTeamplay = false;
    mGameTime = 0.0;
    mFrame = 0;
    mInput.clear();
    std::fill(std::begin(mKeyDown), std::end(mKeyDown), false);
    mButtons = 0;
    mPendingScreenshot.clear();
}

std::string Engine::archivePath() {
    // Beside the settings the launcher keeps: $XDG_CONFIG_HOME/Marlin (or ~/.config/Marlin) on
    // Linux, beside its registry store; %APPDATA%\Marlin on Windows.
    std::string folder = host::userSettingsFolder();
    if (folder.empty())
        return std::string();
    host::makeFolder(folder);
    folder += host::PATH_SEPARATOR + std::string("Marlin");
    host::makeFolder(folder);
    return folder + host::PATH_SEPARATOR + "config.cfg";
}

void Engine::setUpDataFolders(const std::string& named) {
    mFiles.clearRoots();
    // Beside the programs lies what the build generated (fonts, textures, sounds), searched
    // after the data folder; or, in a folder made to be copied to another machine (the Windows
    // demo), the whole game's data.
    std::string besideProgram = host::executableFolder() + host::PATH_SEPARATOR + "Data";
    std::string data = firstDataFolder(named, MARLIN_SOURCE_DATA, besideProgram, MAIN_MENU);
    if (!data.empty() && !mFiles.addRoot(data.c_str()))
        mConsole.print("Engine: data folder \"%s\" not found\n", data.c_str());
    mFiles.addRoot(besideProgram.c_str());
    for (const std::string& root : mFiles.roots())
        mConsole.print("Engine: data folder %s\n", root.c_str());
}

void Engine::bindRendererExtensions() {
    // The renderer's own export, found in the library the launcher loaded: the module holding
    // the material export it handed over.
    if (mServices == nullptr || mServices->createRenderMaterial == nullptr || mServices->renderer == nullptr)
        return;
    PictorGetExtensionsFunction get = (PictorGetExtensionsFunction)host::exportOfModuleAt(
        (const void*)mServices->createRenderMaterial, PICTOR_EXPORT_GET_EXTENSIONS);
    if (get != nullptr)
        mRenderer = get(mServices->renderer);
    if (mRenderer == nullptr)
        mConsole.print("Engine: the renderer offers no \"%s\"; nothing will be drawn\n", PICTOR_EXPORT_GET_EXTENSIONS);
}

GUIManagerAPI* Engine::manager() const {
    return mServices != nullptr && mServices->GUI_getManager != nullptr ? mServices->GUI_getManager() : nullptr;
}

// [SECTION] frames and input --------------------------------------------------------------

void Engine::reportFirstFrame() {
    double elapsed = host::millisecondsSinceProcessStart();
    if (elapsed >= 0.0)
        mConsole.print("First frame shown %.0f ms after the process started (engine started at %.0f ms)\n",
                       elapsed, mStartedAt);
}

void Engine::pumpMessages(int) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            mQuit = true;
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

int Engine::runFrame(float seconds, int* state) {
    ++mFrame;
    if (mFixedFrameMilliseconds != 0) {
        fixedClockNow += mFixedFrameMilliseconds;
        seconds = mFixedFrameMilliseconds / 1000.0f;
    }
    if (mInGame && !mPaused)
        mGameTime += seconds;
    mConsole.runBuffer();
    if (mGuiHotReload->getBoolean())
        mGuiWatcher.poll(getTime());
    routeInput();
    applyVolumes(false);
    mAudio.update();
    if (mRenderer != nullptr && mRenderer->isDisplayOpen()) {
        mRenderer->beginFrame(6, 10, 18);
        if (mScene.isRunning())
            mScene.draw(static_cast<RenderOutput*>(mServices->renderer), mGameTime, mPaused);
        auto guiStart = std::chrono::steady_clock::now();
        if (GUIManagerAPI* guiManager = manager())
            guiManager->renderFrame();
#if MARLIN_ENGINE_GUI_ACTIONS
        if (mGuiDebug->getBoolean())
            mGuiOverlay->draw(manager(), mRenderer, static_cast<RenderOutput*>(mServices->renderer));
#endif
        mGuiSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - guiStart).count();
        if (!mPendingScreenshot.empty()) {
            if (mRenderer->saveScreenshot(mPendingScreenshot.c_str()))
                mConsole.print("Wrote %s\n", mPendingScreenshot.c_str());
            else
                mConsole.print("Could not write %s\n", mPendingScreenshot.c_str());
            mPendingScreenshot.clear();
        }
        mRenderer->endFrame();
        RenderStatistics statistics = {};
        mRenderer->getStatistics(&statistics);
        mDrawSeconds += statistics.drawSeconds;
        mPresentSeconds += statistics.presentSeconds;
        if (mFrame == 1)
            reportFirstFrame();
    }
    if (mQuit) {
        if (state != nullptr)
            *state = 4;
        return 3;
    }
    return 0;
}

void Engine::keyEvent(int key, int down) {
    if (key < 0 || key > 255)
        return;
    // Every press (auto-repeat included) goes on; a release only for a key that was down, so
    // the launcher's release-all pass does not flood the menus.
    if (down) {
        mKeyDown[key] = true;
        mInput.push_back({key, true});
    } else if (mKeyDown[key]) {
        mKeyDown[key] = false;
        mInput.push_back({key, false});
    }
}

void Engine::mouseButtons(int buttons) {
    for (int button = 0; button < 3; ++button) {
        int bit = 1 << button;
        if ((buttons & bit) != (mButtons & bit))
            keyEvent(KEY_MOUSE1 + button, (buttons & bit) != 0);
    }
    mButtons = buttons;
}

void Engine::inputReset() {
    std::memset(mKeyDown, 0, sizeof(mKeyDown));
    mButtons = 0;
}

void Engine::routeInput() {
    std::vector<KeyEvent> events;
    events.swap(mInput);
    for (const KeyEvent& event : events) {
        GUIManagerAPI* guiManager = manager();
        EGUIProcessResult result = guiManager != nullptr ? guiManager->processKey(event.key, event.down)
                                                         : GUI_PROCESS_PASS;
        if (mConsole.findVariable("in_debug")->getBoolean())
            mConsole.print("key %d %s: %s\n", event.key, event.down ? "down" : "up",
                           result == GUI_PROCESS_PASS ? "passed" : "taken by a menu");
        if (event.down && result == GUI_PROCESS_PASS)
            handleUnclaimedKey(event.key);
    }
}

void Engine::handleUnclaimedKey(int key) {
    if (key == KEY_ESCAPE && !isMenuShown() && mServices != nullptr && mServices->openMenu != nullptr)
        mServices->openMenu(mInGame, mMultiplayer, mServer, mTeamplay);
}

bool Engine::isMenuShown() const {
    GUIManagerAPI* guiManager = manager();
    if (guiManager == nullptr)
        return false;
    for (const char* path : {MAIN_MENU, GAME_MENU, MULTIPLAYER_MENU}) {
        int id = guiManager->findDialog(path);
        if (id != 0 && guiManager->isDialogShown(id))
            return true;
    }
    return false;
}

// [SECTION] files ---------------------------------------------------------------------------

// The GUI reads a menu script through loadFile, its !include files through loadFileTemporary,
// and gives the script back through freeFile: hot reload notes each file with its stamp,
// taken before the read so that a change during the read is seen at the next look.
char* Engine::loadFile(const char* path, int* size) {
    mGuiWatcher.log().beginScript(path, mGuiFileStamps.stampNow(path != nullptr ? path : ""));
    char* text = mFiles.loadFile(path, size);
    if (text == nullptr)
        mGuiWatcher.log().endScript();  // no buffer will come back; the script is watched until it exists
    return text;
}

void Engine::executeCommand(const char* text) {
    // The launcher's "+" commands arrive while the engine is starting: they are the script.
    if (mStarting)
        mConsole.addScriptText(text);
    else
        mConsole.addText(text);
}

char* Engine::loadFileTemporary(const char* path, int* size) {
    // One temporary buffer at a time: the caller consumes it before asking for the next.
    freex(mTemporary);
    mGuiWatcher.log().noteRead(path, mGuiFileStamps.stampNow(path != nullptr ? path : ""));
    mTemporary = mFiles.loadFile(path, size);
    return mTemporary;
}

void Engine::freeFile(char* buffer) {
    mGuiWatcher.log().endScript();
    freex(buffer);
}

int Engine::resolveFilePath(char* path, int capacity) {
    if (path == nullptr)
        return 0;
    // The renderer opens movies by this path, so it becomes the file's own path on disk,
    // wherever the data folder lies. One too long for the caller's buffer stays relative to the
    // data folder, in the case found on disk (never longer than the path asked for): the
    // renderer looks such a path up through findDataFile, with room for any path.
    std::string absolute = mFiles.findFile(path);
    if (absolute.empty())
        return 0;
    std::string resolved = (int)absolute.size() < capacity ? absolute : mFiles.canonicalPath(path);
    if ((int)resolved.size() < capacity)
        std::memcpy(path, resolved.c_str(), resolved.size() + 1);
    return 1;
}

std::string Engine::dataFile(const char* name) const { return mFiles.findFile(name); }

int Engine::findDataFile(const char* path, char* out, int capacity) const {
    std::string file = mFiles.findFile(path);
    if (file.empty() || out == nullptr || (int)file.size() >= capacity) return 0;
    std::memcpy(out, file.c_str(), file.size() + 1);
    return 1;
}

void Engine::playMenuSound(const char* name) {
    if (name == nullptr || *name == 0)
        return;
    std::string path = std::strchr(name, '.') != nullptr ? name : std::string("sounds/") + name + ".wav";
    std::string file = dataFile(path.c_str());
    if (file.empty()) {
        mConsole.print("Sound \"%s\" not found\n", path.c_str());
        return;
    }
    mAudio.playSound(file.c_str());
}

// [SECTION] console variables and commands ----------------------------------------------------

void Engine::registerVariables() {
    using CV = ConsoleVariable;
    mConsole.addVariable("r_mode", CV::KIND_INTEGER, "2", EngineConsoleVariable::ARCHIVE, 0, MODE_COUNT - 1);
    mConsole.addVariable("r_fullscreen", CV::KIND_BOOLEAN, "0", EngineConsoleVariable::ARCHIVE);
    mConsole.addVariable("r_vsync", CV::KIND_BOOLEAN, "1", EngineConsoleVariable::ARCHIVE);
    mConsole.addVariable("s_volume", CV::KIND_FLOAT, "0.8", EngineConsoleVariable::ARCHIVE, 0, 1);
    mConsole.addVariable("s_musicvolume", CV::KIND_FLOAT, "0.6", EngineConsoleVariable::ARCHIVE, 0, 1);
    mConsole.addVariable("name", CV::KIND_STRING, "Player", EngineConsoleVariable::ARCHIVE);
    mConsole.addVariable("g_difficulty", CV::KIND_INTEGER, "1", EngineConsoleVariable::ARCHIVE, 0, 3);
    mConsole.addVariable("in_debug", CV::KIND_BOOLEAN, "0");  // prints how each key was routed
    mConsole.addVariable("version", CV::KIND_STRING, "Halcyon demo 1.0", EngineConsoleVariable::READ_ONLY);
    // Tools for menu authors: generic rectangles over the menus, and reloading edited scripts.
    mGuiDebug = mConsole.addVariable("gui_debug", CV::KIND_BOOLEAN, "0");
    mGuiHotReload = mConsole.addVariable("gui_hotreload", CV::KIND_BOOLEAN, "1");
}

void Engine::registerCommands() {
    Console& c = mConsole;
    c.addCommand("quit", [this](const CommandArgs& a) { commandQuit(a); }, "quit [prompt]: leave, or ask first");
    c.addCommand("pause", [this](const CommandArgs&) {
        mPaused = !mPaused;
        mConsole.print(mPaused ? "Paused\n" : "Unpaused\n");
    }, "toggle the game's pause");
    c.addCommand(
        "set", [this](const CommandArgs& a) { mConsole.commandSet(a, false); }, "set NAME VALUE");
    c.addCommand(
        "seta", [this](const CommandArgs& a) { mConsole.commandSet(a, true); },
        "seta NAME VALUE: set and archive");
    c.addCommand("exec", [this](const CommandArgs& a) { commandExec(a); }, "exec FILE: run a file of commands");
    c.addCommand("echo", [this](const CommandArgs& a) { mConsole.print("%s\n", a.from(1)); }, "echo TEXT");
    c.addCommand("screenshot", [this](const CommandArgs& a) { commandScreenshot(a); }, "screenshot NAME: write this frame as PNG");
    c.addCommand("vid_restart", [this](const CommandArgs&) { restartVideo(); }, "apply r_mode, r_fullscreen, r_vsync");
    c.addCommand("music", [this](const CommandArgs& a) { commandMusic(a); }, "music PLAY NAME | STOP");
    c.addCommand("keydown", [this](const CommandArgs& a) { commandKey(a, true); }, "keydown KEY: press a key (launcher key number)");
    c.addCommand("keyup", [this](const CommandArgs& a) { commandKey(a, false); }, "keyup KEY: release a key");
    c.addCommand("mousemove", [this](const CommandArgs& a) { commandMouseMove(a); }, "mousemove X Y: pointer to window pixels");
    c.addCommand("click", [this](const CommandArgs& a) {
        int button = a.count() > 1 ? std::atoi(a.at(1)) : 1;
        if (button < 1 || button > 3)
            button = 1;
        mInput.push_back({KEY_MOUSE1 + button - 1, true});
        mInput.push_back({KEY_MOUSE1 + button - 1, false});
    }, "click [BUTTON]: press and release a mouse button (1-3)");
    c.addCommand("newgame", [this](const CommandArgs& a) { commandNewGame(a); }, "newgame [multiplayer] [server] [teamplay]");
    c.addCommand("disconnect", [this](const CommandArgs&) { endGame(); }, "end the game, back to the main menu");
    c.addCommand("playmovie", [this](const CommandArgs& a) {
        if (a.count() < 2 || mServices == nullptr || mServices->openMoviePlayer == nullptr)
            mConsole.print("usage: playmovie NAME\n");
        else
            mServices->openMoviePlayer(a.at(1));
    }, "playmovie NAME: open the movie player");
    c.addCommand("opendialog", [this](const CommandArgs& a) { commandOpenDialog(a, false); }, "opendialog PATH: open and show a menu script");
    c.addCommand("testGUI", [this](const CommandArgs& a) { commandOpenDialog(a, true); }, "testGUI PATH: open and show any menu script, and say its dialog id");
    c.addCommand("listGuis", [this](const CommandArgs&) { commandListGuis(); }, "every dialog: id, place on the stack, flags, path");
    c.addCommand("reloadGuis", [this](const CommandArgs& a) {
        bool all = stricmpx(a.at(1), "all") == 0;
        if (mGuiWatcher.reload(all) == 0)
            mConsole.print(all ? "No menu is loaded\n" : "No menu script changed (reloadGuis all reloads every one)\n");
    }, "reloadGuis [all]: reload the menus whose scripts changed, or all");
    c.addCommand("fps", [this](const CommandArgs&) {
        auto now = std::chrono::steady_clock::now();
        double seconds = std::chrono::duration<double>(now - mFpsStart).count();
        unsigned frames = mFrame - mFpsFrame;
        if (mFpsFrame != 0 && seconds > 0.0 && frames > 0) {
            // The GUI's own share is its frame less the renderer's drawing inside it.
            double gui = (mGuiSeconds - mDrawSeconds) / frames * 1000.0;
            double render = (mDrawSeconds + mPresentSeconds) / frames * 1000.0;
            mConsole.print("%u frames in %.3f s: %.1f frames per second; per frame %.3f ms in the GUI library, "
                           "%.3f ms in the renderer (%.3f drawing, %.3f presenting)\n",
                           frames, seconds, frames / seconds, gui, render, mDrawSeconds / frames * 1000.0,
                           mPresentSeconds / frames * 1000.0);
        }
        mFpsStart = now;
        mFpsFrame = mFrame;
        mGuiSeconds = mDrawSeconds = mPresentSeconds = 0.0;
    }, "frames per second since the last fps");
    c.addCommand("cvarlist", [this](const CommandArgs&) { mConsole.listVariables(); }, "list console variables");
    c.addCommand("cmdlist", [this](const CommandArgs&) { mConsole.listCommands(); }, "list commands");
    c.addCommand("soundinfo", [this](const CommandArgs&) { mConsole.print("%s\n", mAudio.status()); }, "audio device status");
    c.addCommand("renderinfo", [this](const CommandArgs&) {
        RenderStatistics s = {};
        if (mRenderer != nullptr)
            mRenderer->getStatistics(&s);
        mConsole.print("driver %s, %u frames, last frame %u draws %u triangles, draw %.3f ms, present %.3f ms, %d textures\n",
                       s.driverName != nullptr ? s.driverName : "none", s.frames, s.drawCalls, s.triangles,
                       s.drawSeconds * 1000.0, s.presentSeconds * 1000.0, mResources.textureCount());
    }, "renderer figures of the last frame");
}

void Engine::commandQuit(const CommandArgs& args) {
    if (stricmpx(args.at(1), "prompt") != 0) {
        mQuit = true;
        return;
    }
    GUIManagerAPI* guiManager = manager();
    if (guiManager == nullptr || dataFile(QUIT_DIALOG).empty()) {
        mConsole.print("No quit dialog: type quit to leave\n");
        return;
    }
    guiManager->showDialog(guiManager->openDialog(QUIT_DIALOG), true);
}

void Engine::commandExec(const CommandArgs& args) {
    if (args.count() < 2) {
        mConsole.print("usage: exec FILE\n");
        return;
    }
    execScriptFile(mConsole, mFiles, args.at(1));
}

std::string Engine::screenshotPath(const char* name) const {
    // A plain file name only: screenshots never go anywhere but their folder.
    std::string file;
    for (const char* p = name; *p != 0 && file.size() < 128; ++p)
        if ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9') || *p == '_' ||
            *p == '-' || (*p == '.' && !file.empty()))
            file += *p;
    if (file.empty())
        file = "shot";
    if (file.size() < 4 || stricmpx(file.c_str() + file.size() - 4, ".png") != 0)
        file += ".png";
    return mScreenshotFolder + "/" + file;
}

void Engine::commandScreenshot(const CommandArgs& args) {
    char name[32];
    if (args.count() > 1)
        std::snprintf(name, sizeof(name), "%s", args.at(1));  // cut to fit; screenshotPath cleans it
    else
        std::snprintf(name, sizeof(name), "shot%05u", mFrame);
    host::makeFolder(mScreenshotFolder);  // an existing folder is fine
    mPendingScreenshot = screenshotPath(name);
    // The picture is this frame's: what the next lines do shows from the next frame on.
    mConsole.waitFrames(1);
}

void Engine::commandMusic(const CommandArgs& args) {
    if (stricmpx(args.at(1), "STOP") == 0) {
        mAudio.stopMusic();
        return;
    }
    if (stricmpx(args.at(1), "PLAY") != 0 || args.count() < 3) {
        mConsole.print("usage: music PLAY NAME | music STOP\n");
        return;
    }
    const char* name = args.at(2);
    std::string path = std::strchr(name, '.') != nullptr ? name : std::string("music/") + name + ".ogg";
    std::string file = dataFile(path.c_str());
    if (file.empty()) {
        mConsole.print("Music \"%s\" not found\n", path.c_str());
        return;
    }
    if (mAudio.isRunning() && !mAudio.playMusic(file.c_str()))
        mConsole.print("Could not play %s\n", path.c_str());
}

void Engine::commandKey(const CommandArgs& args, bool down) {
    if (args.count() < 2) {
        mConsole.print("usage: %s KEY\n", args.at(0));
        return;
    }
    int key = std::atoi(args.at(1));
    if (key < 0 || key > 255) {
        mConsole.print("keys are numbered 0 to 255\n");
        return;
    }
    // Straight to the queue: a scripted release must arrive even for a key pressed by hand.
    mInput.push_back({key, down});
}

void Engine::commandMouseMove(const CommandArgs& args) {
    if (args.count() < 3) {
        mConsole.print("usage: mousemove X Y\n");
        return;
    }
    int x = std::atoi(args.at(1)), y = std::atoi(args.at(2));
    if (mWindow != nullptr && *mWindow != nullptr) {
        POINT point = {x, y};
        ClientToScreen(*mWindow, &point);
        SetCursorPos(point.x, point.y);
    }
    if (GUIManagerAPI* guiManager = manager())
        guiManager->setMousePosition(x, y);
}

void Engine::commandNewGame(const CommandArgs& args) {
    bool multiplayer = false, server = false, teamplay = false;
    for (int i = 1; i < args.count(); ++i) {
        multiplayer = multiplayer || stricmpx(args.at(i), "multiplayer") == 0;
        server = server || stricmpx(args.at(i), "server") == 0;
        teamplay = teamplay || stricmpx(args.at(i), "teamplay") == 0;
    }
    startGame(multiplayer, multiplayer && server, multiplayer && teamplay);
}

void Engine::commandOpenDialog(const CommandArgs& args, bool report) {
    GUIManagerAPI* guiManager = manager();
    if (guiManager == nullptr)
        return;
    if (args.count() < 2) {
        mConsole.print("usage: %s PATH\n", args.at(0));
        return;
    }
    if (dataFile(args.at(1)).empty()) {
        mConsole.print("No menu script %s\n", args.at(1));
        return;
    }
    int id = guiManager->openDialog(args.at(1));
    guiManager->showDialog(id, true);
    if (report)
        mConsole.print("%s is dialog %d\n", args.at(1), id);
}

void Engine::commandListGuis() {
#if MARLIN_ENGINE_GUI_ACTIONS
    for (const std::string& line : listDialogs(readGuiDialogStack(manager())))
        mConsole.print("%s\n", line.c_str());
#else
    mConsole.print("listGuis: the engine is built without the GUI library\n");
#endif
}

// [SECTION] video, audio and the game ---------------------------------------------------------

void Engine::applyVolumes(bool force) {
    EngineConsoleVariable* sound = mConsole.findVariable("s_volume");
    EngineConsoleVariable* music = mConsole.findVariable("s_musicvolume");
    bool changed = sound->takeModified();
    changed = music->takeModified() || changed;
    if (changed || force)
        mAudio.setVolumes(sound->getFloat(), music->getFloat());
}

bool Engine::restartVideo() {
    if (mRenderer == nullptr || mServices == nullptr || mServices->renderFeatures == nullptr) {
        mConsole.print("vid_restart: no display\n");
        return false;
    }
    RenderSettings* current = mServices->renderFeatures;
    int mode = mConsole.findVariable("r_mode")->getInteger();
    if (mode < 0 ||
        mode >= MODE_COUNT) {  // the variable's range should keep it in; the table is checked anyway
        mConsole.print("vid_restart: r_mode %d is not a mode (0 to %d)\n", mode, MODE_COUNT - 1);
        return false;
    }
    const ModeSize& size = MODES[mode];
    unsigned char fullscreen = mConsole.findVariable("r_fullscreen")->getBoolean() ? 1 : 0;
    unsigned char vsync = mConsole.findVariable("r_vsync")->getBoolean() ? 1 : 0;
    // The wanted mode goes through the GUI's settings object, which the renderer brings back
    // to the mode in force when the switch fails.
    unsigned oldWidth = current->getWidth(), oldHeight = current->getHeight();
    unsigned char oldFullscreen = current->getFullscreen(), oldVsync = current->getVsync();
    current->setWidth(size.width);
    current->setHeight(size.height);
    current->setFullscreen(fullscreen);
    current->setVsync(vsync);
    if (mRenderer->changeMode(current)) {
        mConsole.print("vid_restart: %ux%u %s\n", size.width, size.height, fullscreen ? "fullscreen" : "windowed");
        return true;
    }
    current->setWidth(oldWidth);
    current->setHeight(oldHeight);
    current->setFullscreen(oldFullscreen);
    current->setVsync(oldVsync);
    for (int i = 0; i < MODE_COUNT; ++i)
        if (MODES[i].width == oldWidth && MODES[i].height == oldHeight)
            mConsole.findVariable("r_mode")->setInteger(i);
    mConsole.findVariable("r_fullscreen")->setBoolean(oldFullscreen != 0);
    mConsole.findVariable("r_vsync")->setBoolean(oldVsync != 0);
    mConsole.print("vid_restart: the display cannot give %ux%u; keeping %ux%u\n", size.width, size.height, oldWidth,
                   oldHeight);
    return false;
}

void Engine::startGame(bool multiplayer, bool server, bool teamplay) {
    mInGame = true;
    mMultiplayer = multiplayer;
    mServer = server;
    mTeamplay = teamplay;
    mPaused = false;
    mGameTime = 0.0;
    mScene.start(&mResources);
    mAudio.stopMusic();
    mConsole.print("Game started (%s%s%s)\n", multiplayer ? "multiplayer" : "single player",
                   server ? ", server" : "", teamplay ? ", teamplay" : "");
}

void Engine::endGame() {
    if (!mInGame)
        return;
    mInGame = false;
    mPaused = false;
    mScene.stop();
    mConsole.print("Game ended\n");
    mConsole.runLine("music PLAY menu");
    if (mServices != nullptr && mServices->openMenu != nullptr)
        mServices->openMenu(false, false, false, false);
}
