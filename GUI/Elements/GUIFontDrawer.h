#pragma once
// Setting up the drawer that puts a font's glyphs on screen, shared by the elements that draw
// text with their own font and material.

class GUIDrawer;
class GUIFont;
class GUIResourceManager;

namespace GUIFontDrawer {

// Creates `drawer` when there is none yet, then loads the material in `materialSlot` and the
// font's texture into it. False when the material or the font (or its texture) is missing.
bool prepare(GUIDrawer*& drawer, GUIResourceManager* resources, int materialSlot, GUIFont* font);

}  // namespace GUIFontDrawer
