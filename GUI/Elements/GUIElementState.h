#pragma once
// The attribute values a dependency hands its generic each time it is evaluated. Every pointer
// belongs to the dependency's state record; null (or a cleared `has` flag) means "not given".
#include "GUI/Drawing/GUIMaterialInfo.h"
#include "GUI/Elements/GUIScreenRect.h"
#include "Interfaces/RenderGeometry.h"

class GUICommand;
class GUIElementCaption;
class GUIElementFrame;
class GUIElementInput;
class GUIElementTextDrawer;

struct GUIElementState {
    bool hasZPlane = false;
    int zPlane = 0;
    bool hasScreenRect = false;
    GUIScreenRect screenRect;
    bool hasColorModulate = false;
    RenderColor colorModulate = {255, 255, 255, 255};
    bool hasMaterialInfo = false;
    GUIMaterialInfo materialInfo;
    GUIElementFrame* frame = nullptr;
    GUIElementTextDrawer* captionDrawer = nullptr;
    GUIElementCaption* caption = nullptr;
    GUIElementInput* input = nullptr;
    GUICommand* whileFocus = nullptr;
    GUICommand* getFocus = nullptr;
    GUICommand* loseFocus = nullptr;
    GUICommand* onRender = nullptr;
};
