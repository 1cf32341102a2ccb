#pragma once
// One page of a menu (block GUI_SCREEN): an optional full-screen background material and an
// ordered list of generics, drawn plane by plane from 0 to 99 (list order within a plane). The
// screen tracks which generic has the focus, which one is under the mouse (hot) and which one
// took the last button press (captured).
#include <cstdint>

#include "GUI/Drawing/GUIMaterialInfo.h"

class GUI;
class GUIDrawer;
class GUIElement;
class GUIGeneric;

class GUIScreen {
public:
    static constexpr int mGROWTH = 5;  // generic slots added at a time

    explicit GUIScreen(GUI* owner);
    ~GUIScreen();
    GUIScreen(const GUIScreen&) = delete;
    GUIScreen& operator=(const GUIScreen&) = delete;

    // Reads the block after the word GUI_SCREEN; false (reading nothing) when already read.
    bool parse();
    void render(bool force);
    void processMouseMove(unsigned int x, unsigned int y);
    // Codes 1 to 8: buttons down and up, wheel.
    void processMouseButton(int code);
    // The screen stops being current: captured and hot generics are let go.
    void leave();

    // The first generic of that name (case-sensitive); a generic without a name never matches.
    GUIGeneric* findGeneric(const char* genericName) const;
    GUIGeneric* getFocusGeneric() const { return at(focusIndex); }
    // Makes `generic` the focus and calls its gotFocus(); nothing when it is not on this screen.
    // The previous focus generic's lostFocus() is the caller's part.
    void setFocusGeneric(GUIGeneric* generic);
    GUIGeneric* getHotGeneric() const { return at(hotIndex); }
    GUIGeneric* getCapturedGeneric() const { return at(capturedIndex); }

    float getFadeInTime() const { return fadeInTime; }
    float getFadeOutTime() const { return fadeOutTime; }
    int getMaterialKey() const;

    bool isFocus(const GUIElement* generic) const;
    bool isHot(const GUIElement* generic) const;
    bool isCaptured(const GUIElement* generic) const;
    // The highest plane wins; on equal planes the generic that was offered first stays.
    void offerHot(GUIGeneric* generic);
    // Null ends the capture; a generic not on this screen changes nothing.
    void setCaptured(GUIGeneric* generic);

    GUI* getGUI() const { return gui; }
    const char* getName() const { return name; }
    int getGenericCount() const { return genericCount; }
    GUIGeneric* getGeneric(int index) const { return at(index); }
    int indexOf(const GUIElement* generic) const;
    bool getHasMaterialInfo() const { return hasMaterialInfo; }
    GUIDrawer* getDrawer() const { return drawer; }
    uint32_t getLastForcedTime() const { return lastForcedTime; }

    // For the definition reader and tests: appends a generic the screen then owns.
    void addGeneric(GUIGeneric* generic);
    // A generic of this screen moved to another plane: the drawing order is worked out again.
    void noteZPlaneChanged() { ++planeGeneration; }

private:
    GUIGeneric* at(int index) const {
        return index >= 0 && index < genericCount ? generics[index] : nullptr;
    }
    void deleteGenerics();
    void rebuildDrawOrder();
    void renderPlanesFrom(int plane, int firstIndex, bool force);

    GUI* gui;
    bool parsed = false;
    char* name = nullptr;
    bool hasMaterialInfo = false;
    GUIMaterialInfo materialInfo;
    GUIDrawer* drawer = nullptr;
    float fadeInTime = 0.0f;
    float fadeOutTime = 0.0f;
    GUIGeneric** generics = nullptr;
    int genericCount = 0;
    int genericCapacity = 0;
    int focusIndex = 0;
    int hotIndex = -1;
    int capturedIndex = -1;
    uint32_t lastForcedTime = 0;
    // The generics on planes 0 to 99 sorted by plane (list order within a plane), kept while no
    // plane changes, so that a frame does not scan the list once per plane.
    int* drawOrder = nullptr;
    int drawOrderCount = 0;
    uint32_t planeGeneration = 1;
    uint32_t drawOrderGeneration = 0;
};
