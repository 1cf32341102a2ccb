#pragma once
// The engine stand-in: the entry points of its table (EngineInterface), the console, the file
// system, textures and materials, audio, input routing to the GUI manager, and a minimal game.
// One instance for the process (the table's plain functions reach it); main thread only.
#include <chrono>
#include <string>
#include <vector>

#include "Engine/AudioSystem.h"
#include "Engine/Console.h"
#include "Engine/FileSystem.h"
#include "Engine/GameScene.h"
#include "Engine/GuiWatcher.h"
#include "Engine/RenderResources.h"
#include "OS/Win32/WinTypes.h"

struct LauncherServices;
class EngineConsoleVariable;
class GUIAction;
class GuiDebugOverlay;
class GUIManagerAPI;
class RenderExtensions;

class Engine {
public:
    static Engine& instance();

    // Table entry points (EngineInterface.h gives their words).
    void initialize(char* commandLine, LauncherServices* services, HWND* window);
    void start();
    void shutdown();
    void pumpMessages(int inactive);
    int runFrame(float seconds, int* state);
    void keyEvent(int key, int down);
    void mouseButtons(int buttons);
    void inputReset();
    void setActive(bool active) { mActive = active; }
    void setStarting(int starting) { mStarting = starting != 0; }
    void setLauncherPhase(int phase) { mLauncherPhase = phase; }
    void setWindowOrigin(int x, int y) { mWindowX = x; mWindowY = y; }

    // Services the launcher hands on to the GUI.
    char* loadFile(const char* path, int* size);
    char* loadFileTemporary(const char* path, int* size);
    void freeFile(char* buffer);
    void executeCommand(const char* text);
    int resolveFilePath(char* path, int capacity);
    // For the renderer: a data path's file on disk, when it fits `capacity` (nonzero then).
    int findDataFile(const char* path, char* out, int capacity) const;
    Console& console() { return mConsole; }
    RenderResources& resources() { return mResources; }

    // For the engine's GUI action: plays sounds/NAME.wav (or a path with its extension).
    void playMenuSound(const char* name);

private:
    Engine() = default;
    void registerCommands();
    void registerVariables();
    // The data folders: `named` (the -data option) or the default one, then the one beside the
    // program.
    void setUpDataFolders(const std::string& named);
    static std::string archivePath();
    void bindRendererExtensions();
    GUIManagerAPI* manager() const;
    void routeInput();
    void reportFirstFrame();
    void resetRunState();
    void handleUnclaimedKey(int key);
    bool isMenuShown() const;
    void applyVolumes(bool force);
    bool restartVideo();
    void startGame(bool multiplayer, bool server, bool teamplay);
    void endGame();
    std::string screenshotPath(const char* name) const;
    std::string dataFile(const char* name) const;  // "" when the data folder lacks it

    // Console commands.
    void commandQuit(const CommandArgs& args);
    void commandExec(const CommandArgs& args);
    void commandScreenshot(const CommandArgs& args);
    void commandMusic(const CommandArgs& args);
    void commandKey(const CommandArgs& args, bool down);
    void commandMouseMove(const CommandArgs& args);
    void commandNewGame(const CommandArgs& args);
    void commandOpenDialog(const CommandArgs& args, bool report);
    void commandListGuis();

    LauncherServices* mServices = nullptr;
    HWND* mWindow = nullptr;
    RenderExtensions* mRenderer = nullptr;
    Console mConsole;
    FileSystem mFiles;
    RenderResources mResources;
    AudioSystem mAudio;
    GameScene mScene;
    GUIAction* mSoundAction = nullptr;
    GuiWatcher mGuiWatcher;
    DataFileStamps mGuiFileStamps;
    GuiDebugOverlay* mGuiOverlay = nullptr;  // with the GUI library only
    EngineConsoleVariable* mGuiDebug = nullptr;
    EngineConsoleVariable* mGuiHotReload = nullptr;

    struct KeyEvent {
        int key;
        bool down;
    };
    std::vector<KeyEvent> mInput;
    bool mKeyDown[256] = {};
    int mButtons = 0;

    char* mTemporary = nullptr;  // the buffer of the last loadFileTemporary
    std::string mScreenshotFolder;
    std::string mArchivePath;  // archived console variables, read at start and written at exit
    std::string mPendingScreenshot;
    bool mInitialized = false;
    bool mActive = true;
    bool mStarting = false;
    bool mQuit = false;
    bool mNoSound = false;
    bool mPaused = false;
    bool mInGame = false;
    bool mMultiplayer = false, mServer = false, mTeamplay = false;
    double mGameTime = 0.0;
    unsigned mFrame = 0;
    unsigned mFixedFrameMilliseconds = 0;  // -fixedframetime: a frame-driven clock
    unsigned mFpsFrame = 0;  // frame and time of the last fps command
    std::chrono::steady_clock::time_point mFpsStart;
    double mStartedAt = 0.0;  // ms after the process started
    double mGuiSeconds = 0.0, mDrawSeconds = 0.0, mPresentSeconds = 0.0;  // since the last fps
    int mLauncherPhase = 0;
    int mWindowX = 0, mWindowY = 0;
};
