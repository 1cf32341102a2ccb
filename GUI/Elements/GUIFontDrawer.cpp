/*
 * Sets up a text drawer step by step, creating it first so that the caller's pointer is filled
 * even when a later step returns false.
 */
#include "GUI/Elements/GUIFontDrawer.h"

#include "GUI/Drawing/GUIDrawer.h"
#include "GUI/Drawing/GUIFont.h"
#include "GUI/Resources/GUIResourceManager.h"
#include "Platform/Memory.h"

namespace GUIFontDrawer {

namespace {
const char* const kTag = "GUI::New";
}  // namespace

bool prepare(GUIDrawer*& drawer, GUIResourceManager* resources, int materialSlot, GUIFont* font) {
    if (!drawer) drawer = newTagged<GUIDrawer>(kTag);
    const char* materialName = resources->getMaterialName(materialSlot);
    if (!materialName) return false;
    if (!drawer->setMaterial(materialName)) return false;
    // From here on a false result leaves the new material set, but not the font's texture.
    if (!font) return false;
    GUITexture* texture = resources->getTexture(font->getTextureIndex());
    if (!texture) return false;
    drawer->setTexture(texture);
    return true;
}

}  // namespace GUIFontDrawer
