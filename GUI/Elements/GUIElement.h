#pragma once
// Abstract base of the elements of a screen. Every field lives here; `GUIGeneric`, the one
// concrete element, adds only behaviour. Attribute pointers come with an "owned" flag: objects
// read from the element's own block are owned and deleted by it, objects lent by a dependency
// state stay with that state.
#include <cstdint>

#include "GUI/Drawing/GUIMaterialInfo.h"
#include "GUI/Elements/GUIScreenRect.h"
#include "Interfaces/RenderGeometry.h"

class GUICommand;
class GUIDrawer;
class GUIElementCaption;
class GUIElementDependency;
class GUIElementFrame;
class GUIElementInput;
class GUIElementTextDrawer;
class GUIElementTextWindow;
class GUIScreen;

class GUIElement {
public:
    enum StateFlag : uint32_t {
        PRESSED = 2,
        HOT = 4,
        FOCUS = 8,
    };
    // The six event hooks, in the order of the element's hook table.
    enum Hook {
        HOOK_WHILE_FOCUS,
        HOOK_GET_FOCUS,
        HOOK_LOSE_FOCUS,
        HOOK_ON_RENDER,
        HOOK_GET_HOT,
        HOOK_LOSE_HOT,
        HOOK_COUNT,
    };
    static constexpr int MAX_DEPENDENCIES = 4;
    static constexpr int LOWEST_PLANE = 0;    // plane 0 is never drawn
    static constexpr int HIGHEST_PLANE = 99;

    explicit GUIElement(GUIScreen* owner) : screen(owner) {}
    virtual ~GUIElement() = default;
    GUIElement(const GUIElement&) = delete;
    GUIElement& operator=(const GUIElement&) = delete;

    virtual bool parse() = 0;
    virtual void render(bool force) = 0;
    virtual void gotFocus() = 0;
    virtual void lostFocus() = 0;
    virtual void gotHot() = 0;
    virtual void lostHot() = 0;
    virtual void press() = 0;
    virtual void release() = 0;
    virtual void copyAttribute(const char* attributeName, const GUIElement* source) = 0;
    virtual void processMouseMove(unsigned int x, unsigned int y) = 0;
    virtual void processMouseButton(int code) = 0;
    virtual void getScreenRect(float* left, float* top, float* right, float* bottom) const = 0;

    const char* getName() const { return name; }
    int getZPlane() const { return zPlane; }
    uint32_t getStateFlags() const { return stateFlags; }
    bool hasStateFlag(StateFlag flag) const { return (stateFlags & flag) != 0; }
    GUIScreen* getScreen() const { return screen; }
    bool wasDrawnThisFrame() const { return drawnThisFrame; }
    void clearDrawnThisFrame() { drawnThisFrame = false; }

    GUIElementCaption* getCaption() const { return caption; }
    GUIElementTextDrawer* getCaptionDrawer() const { return captionDrawer; }
    GUIElementTextWindow* getTextWindow() const { return textWindow; }
    GUIElementFrame* getFrame() const { return frame; }
    GUIElementInput* getInput() const { return input; }
    int getDependencyCount() const { return dependencyCount; }
    GUIElementDependency* getDependency(int index) const {
        return index >= 0 && index < dependencyCount ? dependencies[index] : nullptr;
    }
    bool getHasMaterialInfo() const { return hasMaterialInfo; }
    const GUIMaterialInfo& getMaterialInfo() const { return materialInfo; }
    GUIDrawer* getDrawer() const { return drawer; }
    bool getHasColorModulate() const { return hasColorModulate; }
    const RenderColor& getColorModulate() const { return colorModulate; }
    GUICommand* getHook(Hook hook) const { return hooks[hook]; }

protected:
    char* name = nullptr;
    bool parsed = false;
    int zPlane = 0;
    bool drawnThisFrame = false;
    bool inputOwned = false;
    GUIElementInput* input = nullptr;
    bool captionOwned = false;
    GUIElementCaption* caption = nullptr;
    bool captionDrawerOwned = false;
    GUIElementTextDrawer* captionDrawer = nullptr;
    bool textWindowOwned = false;
    GUIElementTextWindow* textWindow = nullptr;
    bool hasMaterialInfo = false;
    GUIMaterialInfo materialInfo;
    bool frameOwned = false;
    GUIElementFrame* frame = nullptr;
    int dependencyCount = 0;
    GUIElementDependency* dependencies[MAX_DEPENDENCIES] = {};
    GUIDrawer* drawer = nullptr;
    GUIScreen* screen;
    uint32_t stateFlags = 0;
    // A block without SCREEN_RECT leaves the rectangle empty at 0, 0, 0, 0 and the element out of
    // mouse hit tests until a rectangle is given (by a dependency state or a copied attribute).
    bool hasScreenRect = false;
    GUIScreenRect screenRect;
    bool hasColorModulate = false;
    RenderColor colorModulate = {255, 255, 255, 255};
    bool hookOwned[HOOK_COUNT] = {};
    GUICommand* hooks[HOOK_COUNT] = {};
};
