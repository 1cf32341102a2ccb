/*
 * Turns the GUI's live dialogs into one batch of coloured quads per frame and submits it with a
 * single drawMaterial. The drawn dialogs are gathered front first, then walked backwards so that
 * the nearer ones paint over the farther, and the header lines go in last to lie on top. Batch and
 * material are made by the first draw that needs them and kept until release(), after which
 * another draw makes both again.
 */
#include "Engine/GuiDebugOverlay.h"

#include <cstdio>
#include <vector>

#include "GUI/Core/GUI.h"
#include "GUI/Core/GUIFlags.h"
#include "GUI/Elements/GUIGeneric.h"
#include "GUI/Elements/GUIScreen.h"
#include "GUI/Manager/GUIDialog.h"
#include "GUI/Manager/GUIManager.h"
#include "Engine/GuiManagerView.h"
#include "Interfaces/RenderMaterial.h"
#include "Interfaces/Renderer.h"
#include "Pictor/RenderExtensions.h"

namespace {

// Colours in memory order blue, green, red, alpha.
const RenderColor OUTLINE = {255, 220, 0, 220};     // cyan
const RenderColor FOCUS = {0, 200, 255, 255};       // gold
const RenderColor HOT_FILL = {80, 255, 80, 70};     // green, see-through
const RenderColor HOT_OUTLINE = {80, 255, 80, 255};
const RenderColor LABEL_BACK = {0, 0, 0, 170};
const RenderColor LABEL_TEXT = {255, 255, 255, 255};
const RenderColor HEADER_TEXT = {120, 255, 255, 255};  // yellow

// The backing goes in before the text so that the glyphs land on top of it. It is one unit larger
// than the text on each side, hence the 2 added here and the 1 below.
void addLabel(OverlayBatch& batch, float x, float y, const char* text, RenderColor color) {
    batch.addRect(x, y, x + OverlayBatch::textWidth(text) + 2, y + OverlayBatch::GLYPH_HEIGHT + 2, LABEL_BACK);
    batch.addText(x + 1, y + 1, text, color);
}

void addScreen(OverlayBatch& batch, GUIScreen* screen) {
    GUIGeneric* focus = screen->getFocusGeneric();
    GUIGeneric* hot = screen->getHotGeneric();
    for (int i = 0; i < screen->getGenericCount(); ++i) {
        GUIGeneric* generic = screen->getGeneric(i);
        if (generic == nullptr || !generic->hasRect())
            continue;
        float left, top, right, bottom;
        generic->getScreenRect(&left, &top, &right, &bottom);
        // The fill precedes the outlines and the label so that it tints neither of them.
        if (generic == hot) {
            batch.addRect(left, top, right, bottom, HOT_FILL);
            batch.addOutline(left, top, right, bottom, 1, HOT_OUTLINE);
        }
        // A generic that is both hot and focused gets both borders: the gold one, two units thick,
        // is added later and covers the thin green one. Cyan is left for generics that are
        // neither.
        if (generic == focus)
            batch.addOutline(left, top, right, bottom, 2, FOCUS);
        else if (generic != hot)
            batch.addOutline(left, top, right, bottom, 1, OUTLINE);
        char label[160];
        // Names are cut to fit the label; the rest would run off the rectangle anyway.
        std::snprintf(label, sizeof(label), "%s%s%s", generic->getName() != nullptr ? generic->getName() : "(no name)",
                      generic == focus ? " [focus]" : "", generic == hot ? " [hot]" : "");
        addLabel(batch, left + 2, top + 2, label, generic == focus ? FOCUS : LABEL_TEXT);
    }
}

}  // namespace

OverlayBatch* GuiDebugOverlay::batch() {
    if (mBatch == nullptr)
        mBatch = new OverlayBatch();
    return mBatch;
}

void GuiDebugOverlay::draw(GUIManagerAPI* api, RenderExtensions* renderer, RenderOutput* output) {
    GUIManager* manager = guiManagerOf(api);
    if (manager == nullptr || renderer == nullptr || output == nullptr)
        return;
    // A failed createMaterial leaves mMaterial null, so the next draw tries again.
    if (mMaterial == nullptr) {
        mMaterial = renderer->createMaterial("gui_debug", "blend alpha");
        if (mMaterial == nullptr)
            return;
        mMaterial->setUp();
        mMaterial->guiOptionA(true);
        mMaterial->guiOptionB(true);
        mMaterial->commitSettings();
        // Bound once per material. Later draws refill the same arrays and change the counts in the
        // same records, so the batch must stay in place as long as this material is in use.
        batch()->bind(mMaterial);
    }

    // The dialogs the manager draws: front to the frontmost frame-blocking one.
    std::vector<const GUIDialog*> drawn;
    // The dialog is stored before its flag is tested, so the frame-blocking one is itself drawn
    // and only those behind it are left out. A dialog without a GUI does not end the walk.
    manager->visitShown([&](const GUIDialog* dialog) {
        drawn.push_back(dialog);
        return dialog->getGUI() == nullptr || !dialog->getGUI()->TestGUIFlags(GUI_FLAG_BLOCK_FRAME, false);
    });

    OverlayBatch& quads = *batch();
    quads.clear();
    float headerY = 2;
    for (auto dialog = drawn.rbegin(); dialog != drawn.rend(); ++dialog) {
        GUI* gui = (*dialog)->getGUI();
        GUIScreen* screen = gui != nullptr ? gui->getCurrentScreen() : nullptr;
        if (screen != nullptr)
            addScreen(quads, screen);
    }
    // One line per drawn dialog, front first: id, path and current screen.
    for (const GUIDialog* dialog : drawn) {
        GUI* gui = dialog->getGUI();
        GUIScreen* screen = gui != nullptr ? gui->getCurrentScreen() : nullptr;
        char header[320];
        std::snprintf(header, sizeof(header), "%d %s screen %s", dialog->getId(),
                      dialog->getPath() != nullptr ? dialog->getPath() : "",
                      screen != nullptr && screen->getName() != nullptr ? screen->getName() : "-");
        addLabel(quads, 2, headerY, header, HEADER_TEXT);
        // A label is GLYPH_HEIGHT + 2 high, so this step leaves one unit between lines.
        headerY += OverlayBatch::GLYPH_HEIGHT + 3;
    }
    if (quads.quadCount() > 0)
        output->drawMaterial(4, mMaterial);
}

// The material goes first because it is bound to arrays the batch owns. Clearing both pointers
// makes a second call, such as the destructor's after an explicit release, do nothing.
void GuiDebugOverlay::release() {
    if (mMaterial != nullptr)
        mMaterial->release();
    mMaterial = nullptr;
    delete mBatch;
    mBatch = nullptr;
}
