#pragma once
// The mouse cursor of a GUI definition (GUI_CURSOR block): one material description drawn at
// the mouse position, offset by a hot spot, at a given size. Keywords up to END (others
// skipped): MATERIAL_INFO <block>, HOTSPOT x y, SIZE width height (GUI units).
//
// Without HOTSPOT the hot spot is the top-left corner; without SIZE the cursor is drawn at its
// texture's pixel size (nothing when that is unknown).
#include <cstdint>

#include "GUI/Drawing/GUIMaterialInfo.h"

class GUIDrawer;
class GUIParser;
class GUIResourceManager;
class GUIVariableManager;

class GUICursor {
public:
    GUICursor() = default;
    ~GUICursor() { destroy(); }
    GUICursor(const GUICursor&) = delete;
    GUICursor& operator=(const GUICursor&) = delete;

    // Reads the GUI_CURSOR block body and creates the drawer.
    void parse(GUIParser* parser, GUIResourceManager* resources, GUIVariableManager* variables);
    void destroy();
    // Draws at the mouse position (whole GUI units); false when there is nothing to draw with.
    bool draw(unsigned int mouseX, unsigned int mouseY);

    bool isParsed() const { return parsed != 0; }
    bool hasMaterial() const { return hasMaterialInfo != 0; }
    const GUIMaterialInfo& getMaterialInfo() const { return materialInfo; }
    GUIDrawer* getDrawer() const { return drawer; }

    uint8_t parsed = 0;
    uint8_t hasMaterialInfo = 0;
    int32_t hotspotX = 0, hotspotY = 0;
    uint32_t width = 0, height = 0;  // 0: the texture's size

private:
    GUIMaterialInfo materialInfo;
    GUIDrawer* drawer = nullptr;
    GUIResourceManager* resources = nullptr;
};
