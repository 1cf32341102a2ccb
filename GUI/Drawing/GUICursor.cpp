/*
 * Reads a cursor block into a material description, hot spot and size, and draws them as a single
 * quad at a given mouse position. parse must come before draw, because it creates the drawer and
 * keeps the resource manager that draw loads the material with; until then, and after destroy,
 * draw answers false.
 */
#include "GUI/Drawing/GUICursor.h"

#include "GUI/Drawing/GUIDrawer.h"
#include "GUI/Drawing/GUIQuad.h"
#include "GUI/Script/GUIParser.h"
#include "Platform/Memory.h"
#include "Platform/Strings.h"

void GUICursor::parse(GUIParser* parser, GUIResourceManager* resourceManager, GUIVariableManager* variables) {
    // Frees the drawer of an earlier parse; the resets below keep its values from showing through
    // keywords that this block omits.
    destroy();
    materialInfo = GUIMaterialInfo();
    hasMaterialInfo = 0;
    hotspotX = hotspotY = 0;
    width = height = 0;
    resources = resourceManager;
    if (parser) {
        while (const char* token = parser->getNextToken()) {
            if (StringsIdentical(token, "END")) break;
            if (StringsIdentical(token, "MATERIAL_INFO")) {
                materialInfo.parse(parser, resources, variables);
                hasMaterialInfo = 1;
            } else if (StringsIdentical(token, "HOTSPOT")) {
                const char* x = parser->getNextToken();
                hotspotX = x ? atoix(x) : 0;
                const char* y = x ? parser->getNextToken() : nullptr;
                hotspotY = y ? atoix(y) : 0;
            } else if (StringsIdentical(token, "SIZE")) {
                const char* w = parser->getNextToken();
                const int wide = w ? atoix(w) : 0;
                const char* h = w ? parser->getNextToken() : nullptr;
                const int high = h ? atoix(h) : 0;
                // A negative size would turn the quad inside out: it counts as not given.
                width = wide > 0 ? static_cast<uint32_t>(wide) : 0;
                height = high > 0 ? static_cast<uint32_t>(high) : 0;
            }
        }
    }
    drawer = newTagged<GUIDrawer>("GUI::New");
    parsed = 1;
}

void GUICursor::destroy() {
    // parse and the destructor both call this, so a repeated call must do nothing.
    if (!parsed) return;
    deleteTagged(drawer);
    drawer = nullptr;
    resources = nullptr;
    parsed = 0;
}

bool GUICursor::draw(unsigned int mouseX, unsigned int mouseY) {
    if (!parsed || !drawer) return false;
    if (!materialInfo.loadInto(drawer, resources)) return false;

    GUIQuad quad;
    int textureWidth = 0, textureHeight = 0;
    drawer->getTextureSize(&textureWidth, &textureHeight);
    // Widened to signed 64 bits so the hot spot can reach past the edge: mouse 3 with hot spot 8
    // gives -5, where unsigned arithmetic would wrap to a huge number.
    const float left = static_cast<float>(static_cast<int64_t>(mouseX) - hotspotX);
    const float top = static_cast<float>(static_cast<int64_t>(mouseY) - hotspotY);
    // Each axis falls back by itself: width 32 and height 0 on a 64 by 48 texture give 32 by 48.
    const float w = static_cast<float>(width ? static_cast<int>(width) : textureWidth);
    const float h = static_cast<float>(height ? static_cast<int>(height) : textureHeight);
    quad.screen.setLTWH(left, top, w, h);
    materialInfo.build(&quad, textureWidth, textureHeight);

    drawer->clear();
    drawer->addQuad(&quad);
    drawer->draw();
    return true;
}
