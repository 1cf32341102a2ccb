#pragma once
// One loaded GUI definition: the screens of a menu or dialog, its variables, actions, cursor
// and flags. The dialog layer creates a GUI, calls initialize with a script file name, and
// drives it every frame until it asks to exit.
//
// Loading: the file comes through the engine's loadFile, its !include and !define directives
// are expanded, and the definition reader builds the objects; the console gets
//     GUI Config file[<name>] expands to [<bytes>] bytes.
//     GUI Config file load time[<ms>]ms  Include expansion[<ms>]ms  Define expansion[<ms>]ms
//     GUI populated in [<ms>] ms
// A file that cannot be loaded gives an empty GUI (after "GUI Config file[<name>] could not
// be loaded.").
#include <cstddef>
#include <cstdint>

#include "Interfaces/GUIProcessResult.h"

class FreeList;
class GUIAction;
class GUIActionTable;
class GUICommand;
class GUICursor;
class GUIElement;
class GUIParser;
class GUIResourceManager;
class GUIScreen;
class GUIVariableManager;
class StringTable;

class GUI {
public:
    static constexpr int mSCREEN_GROWTH = 5;

    static void* operator new(size_t size);
    static void operator delete(void* block);
    // Placement forms, so that newTagged and deleteTagged work as for other classes.
    static void* operator new(size_t, void* place) { return place; }
    static void operator delete(void*, void*) {}

    // Clears `initialized` only; initialize does the rest.
    GUI();
    ~GUI();
    // Every owned object would be destroyed twice by a copy; a GUI is not copied.
    GUI(const GUI&) = delete;
    GUI& operator=(const GUI&) = delete;

    // Loads and reads the definition. The second argument is not used. Called again on a GUI
    // that is loaded already, it only sorts the variables again.
    void initialize(const char* fileName, bool);

    // `all`: every bit of `mask` is set; otherwise at least one is.
    bool TestGUIFlags(unsigned mask, bool all) const;
    uint32_t getFlags() const { return flags; }

    GUIAction* findAction(const char* name) const;
    // Initializes the action with no parser and appends it to the action table (which owns it).
    void addAction(GUIAction* action);
    // Appends a screen (the GUI owns it).
    void addGUIScreen(GUIScreen* screen);
    int getScreenCount() const { return screenCount; }
    GUIScreen* getScreen(int index) const { return index >= 0 && index < screenCount ? screens[index] : nullptr; }
    int getCurrentScreenIndex() const { return currentScreen; }

    // One stored copy per distinct text, valid until the GUI is destroyed.
    const char* memoizeString(const char* text);
    // setVariableValue on the variable of that name; nothing when there is none.
    void setGUIVariable(const char* name, const char* value);

    GUIActionTable* getActionTable() const { return actionTable; }
    GUIParser* getParser() const { return parser; }
    GUIResourceManager* getResourceManager() const { return resourceManager; }
    GUIVariableManager* getVariableManager() const { return variableManager; }
    GUICursor* getCursor() const { return cursor; }
    GUICommand* getOnClose() const { return onClose; }

    // Asking to exit runs ON_CLOSE, once until the request is withdrawn.
    void setExitGUI(bool exit);
    bool shouldExitGUI() const { return exitGUI; }
    void setReSource(bool value) { reSource = value; }
    bool shouldReSource() const { return reSource; }
    float getAlphaValue() const { return 1.0f; }
    void setupGL(float, float, float) {}
    void beginGUIDraw() {}
    void endGUIDraw() {}

    // Call objects for calls that are parsed and run on the spot, from the command pool.
    GUICommand* getFreeCommand();
    void releaseCommand(GUICommand* command);

    bool isInitialized() const { return initialized; }

    // Screens and focus (GUIFocus.cpp). setFocus moves the focus to the first generic of that
    // name, switching screens when needed; the first switch of the process between screens of
    // different materials waits the old screen's fade-out time, every later one is immediate.
    void setFocus(const char* genericName);
    // The first generic of that name, searching the screens in order; null when none.
    GUIElement* getElement(const char* name) const;
    GUIScreen* getCurrentScreen() const;
    bool isFading() const { return fading; }
    int getTargetScreenIndex() const { return targetScreen; }
    // The library-wide one-shot fade: on when the library loads, off after the first fade.
    static bool isFadeSwitchOn();
    // For tools and tests: the next fading switch of the process fades again.
    static void resetFadeSwitch();

    // Input and frames (GUIFrame.cpp), driven by the dialog manager.
    EGUIProcessResult processInput(int code);
    EGUIProcessResult ProcessMouseMove(unsigned x, unsigned y);
    void GetMousePos(unsigned& x, unsigned& y) const;
    void GetMousePos(float& x, float& y) const;
    void renderFrame();
    // True when the GUIs below are not to be asked to draw the cursor.
    bool DrawCursor(unsigned x, unsigned y);
    void ReleaseTextures();

private:
    // The definition reader's object blocks and their lifetime (GUIDefinitionReader.cpp).
    void readElementBlock(const char* token);
    void createResourceManager();
    void destroyScreens();
    void destroyResourceManager();
    void destroyCursor();
    // GUIFocus.cpp and GUIFrame.cpp.
    void focusFirstScreen();
    void leaveCurrentScreen();
    void updateFadeValue();
    void updateCurrentGeneric();

    void includeExpansion(char** text, const char* fileName);
    void defineExpansion(char** text);
    void parseGUIDef();
    void readDefaults();
    void readFlags();

    uint32_t flags;
    bool initialized;
    bool exitGUI;
    bool reSource;
    int currentScreen;
    int screenCapacity;
    int screenCount;
    GUIScreen** screens;
    GUICommand* onClose;
    float fadeOutTime;
    uint32_t fadeStartTime;
    bool fading;
    int targetScreen;
    GUIActionTable* actionTable;
    GUIParser* parser;
    GUIResourceManager* resourceManager;
    GUIVariableManager* variableManager;
    GUICursor* cursor;
    StringTable* stringTable;
    FreeList* commandPool;
    uint32_t mouseX;
    uint32_t mouseY;
};
