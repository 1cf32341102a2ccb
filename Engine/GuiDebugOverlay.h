#pragma once
// gui_debug: on top of the menus, every generic's rectangle with its name, the focus generic
// outlined thick in gold and the generic under the mouse (hot) filled green, for the current
// screen of each shown dialog the manager draws; a line per dialog at the top left names it.
// Reads the GUI's objects only.
#include "Engine/OverlayBatch.h"

class GUIManagerAPI;
class RenderExtensions;
class RenderMaterial;
class RenderOutput;

class GuiDebugOverlay {
public:
    ~GuiDebugOverlay() { release(); }
    void draw(GUIManagerAPI* manager, RenderExtensions* renderer, RenderOutput* output);
    // Lets the material go (before the renderer does).
    void release();

private:
    OverlayBatch* batch();

    OverlayBatch* mBatch = nullptr;  // made when first drawn: most runs never draw it
    RenderMaterial* mMaterial = nullptr;
};
