#pragma once
// One rectangle of a screen (block GUI_GENERIC): the only concrete element. It draws its
// material, frame, caption and text window on its plane, follows its dependencies, runs its
// event hooks and passes keys, clicks and wheel turns to its input map.
#include "GUI/Elements/GUIElement.h"
#include "GUI/Elements/GUIVariableLink.h"

class GUI;
struct GUIElementState;

class GUIGeneric : public GUIElement {
public:
    // The values CURRENT_ELEMENT_STATE takes before the dependencies are evaluated.
    static constexpr float mSTATE_NORMAL = 0.0f;
    static constexpr float mSTATE_PRESSED = 2.0f;
    static constexpr float mSTATE_HOT = 3.0f;
    static constexpr float mSTATE_FOCUS = 4.0f;
    static constexpr int mKEY_CLICK = 9;
    static constexpr int mKEY_RCLICK = 10;

    explicit GUIGeneric(GUIScreen* owner);
    ~GUIGeneric() override;

    bool parse() override;
    void render(bool force) override;
    void gotFocus() override;
    void lostFocus() override;
    void gotHot() override;
    void lostHot() override;
    void press() override;
    void release() override;
    void copyAttribute(const char* attributeName, const GUIElement* source) override;
    void processMouseMove(unsigned int x, unsigned int y) override;
    void processMouseButton(int code) override;
    void getScreenRect(float* left, float* top, float* right, float* bottom) const override;

    // A key for this generic's input map (nothing without one).
    void processKey(int code);
    // Sets CURRENT_ELEMENT_STATE and applies the state of every dependency.
    void evaluateDependencies();

    bool hasRect() const { return hasScreenRect; }
    GUI* getGUI() const;

private:
    void applyState(const GUIElementState& state);
    void drawParts(bool force);
    void updateHasHooks();
    void runHook(Hook hook);
    void readDependency();
    void deleteOwnedObjects();

    bool hasHooks = false;  // any of the six hooks is set
    GUIVariableLink stateVariable;
    GUIVariableLink thisGenericVariable;
};
