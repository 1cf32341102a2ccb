/*
 * Runs one rectangle of a screen: reads its script block, reacts to focus, mouse and keys, and
 * draws its material, frame, caption and text window. Events set bits in stateFlags;
 * evaluateDependencies() publishes them in CURRENT_ELEMENT_STATE and has applyState() lay the
 * chosen states over the generic's own look. Attributes and hooks may thus be owned or lent by a
 * state, and the owned flags decide what may be deleted. parse() must come before any drawing,
 * since it creates the drawer.
 */
#include "GUI/Elements/GUIGeneric.h"

#include "GUI/Actions/GUICommand.h"
#include "GUI/Core/GUI.h"
#include "GUI/Drawing/GUIDrawer.h"
#include "GUI/Drawing/GUIQuad.h"
#include "GUI/Drawing/GUIQuadState.h"
#include "GUI/Elements/GUIElementCaption.h"
#include "GUI/Elements/GUIElementDependency.h"
#include "GUI/Elements/GUIElementFrame.h"
#include "GUI/Elements/GUIElementState.h"
#include "GUI/Elements/GUIElementTextDrawer.h"
#include "GUI/Elements/GUIElementTextWindow.h"
#include "GUI/Elements/GUIHookReader.h"
#include "GUI/Elements/GUIScreen.h"
#include "GUI/Elements/GUIScriptValues.h"
#include "GUI/Input/GUIElementInput.h"
#include "GUI/Library/Services.h"
#include "GUI/Script/GUIParser.h"
#include "GUI/Variables/GUIVariableFloat.h"
#include "GUI/Variables/GUIVariableString.h"
#include "GUI/Variables/GUINumberConversion.h"
#include "Platform/Memory.h"
#include "Platform/Strings.h"

using GUIScriptValues::colorByte;
using GUIScriptValues::is;

namespace {
const char* const kTag = "GUI::New";

// Reads a nested block into a fresh object that the generic owns. If the same block appears twice
// the later one wins; a lent object found in the slot is replaced but not deleted.
template <class T>
void readOwnedAttribute(GUI* gui, T*& slot, bool& owned) {
    if (owned) deleteTagged(slot);
    slot = newTagged<T>(kTag, gui);
    owned = true;
    slot->parse();
}

// Takes an attribute lent by a dependency state; the generic's own object, once replaced, is
// gone. True when the slot now holds another object than before.
template <class T>
bool takeLentAttribute(T* lent, T*& slot, bool& owned) {
    if (owned && slot != lent) deleteTagged(slot);
    const bool changed = slot != lent;
    slot = lent;
    owned = false;
    return changed;
}

inline bool sameColor(const RenderColor& a, const RenderColor& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}
}  // namespace

GUIGeneric::GUIGeneric(GUIScreen* owner)
    : GUIElement(owner), stateVariable("CURRENT_ELEMENT_STATE"), thisGenericVariable("THIS_GENERIC") {}

// deleteOwnedObjects() empties the slots before the dependencies go, so no slot is left pointing
// at an object that belonged to one of their states.
GUIGeneric::~GUIGeneric() {
    deleteOwnedObjects();
    for (int i = 0; i < dependencyCount; ++i) deleteTagged(dependencies[i]);
    dependencyCount = 0;
    deleteTagged(drawer);
    drawer = nullptr;
    freex(name);
    name = nullptr;
}

void GUIGeneric::deleteOwnedObjects() {
    for (int h = 0; h < HOOK_COUNT; ++h) {
        if (hookOwned[h]) GUIHookReader::destroy(hooks[h]);
        hooks[h] = nullptr;
        hookOwned[h] = false;
    }
    if (inputOwned) deleteTagged(input);
    if (captionOwned) deleteTagged(caption);
    if (captionDrawerOwned) deleteTagged(captionDrawer);
    if (textWindowOwned) deleteTagged(textWindow);
    if (frameOwned) deleteTagged(frame);
    input = nullptr;
    caption = nullptr;
    captionDrawer = nullptr;
    textWindow = nullptr;
    frame = nullptr;
    inputOwned = captionOwned = captionDrawerOwned = textWindowOwned = frameOwned = false;
}

GUI* GUIGeneric::getGUI() const { return screen->getGUI(); }

void GUIGeneric::readDependency() {
    GUI* gui = getGUI();
    GUIElementDependency* dependency = newTagged<GUIElementDependency>(kTag, gui);
    dependency->parse();
    if (dependencyCount < MAX_DEPENDENCIES) {
        dependencies[dependencyCount++] = dependency;
        return;
    }
    // The block is read so that the rest of the generic reads as written; the dependency itself
    // has no slot left and is dropped.
    services.consolePrintf("GUI_GENERIC %s: more than %d GUI_DEPENDENCY blocks, the extra one is ignored\n",
                           name ? name : "(no name)", MAX_DEPENDENCIES);
    deleteTagged(dependency);
}

// Reads up to END, each nested block being consumed by its own reader. Returns false only when the
// block was parsed already; a script that ends early still counts as parsed.
bool GUIGeneric::parse() {
    if (parsed) return false;
    GUI* gui = getGUI();
    GUIParser* parser = gui->getParser();
    deleteOwnedObjects();
    hasColorModulate = false;
    colorModulate = RenderColor{255, 255, 255, 255};

    // The array has HOOK_COUNT rows, so a hook added to the enum needs a row here: a missing one
    // would be filled with a null keyword, which the loop below hands to is().
    static const struct {
        const char* keyword;
        Hook hook;
    } kHooks[HOOK_COUNT] = {
        {"WHILE_FOCUS", HOOK_WHILE_FOCUS}, {"GET_FOCUS", HOOK_GET_FOCUS},
        {"LOSE_FOCUS", HOOK_LOSE_FOCUS},   {"ON_RENDER", HOOK_ON_RENDER},
        {"GET_HOT", HOOK_GET_HOT},         {"LOSE_HOT", HOOK_LOSE_HOT},
    };

    const char* token;
    while ((token = parser->getNextToken()) && !is(token, "END")) {
        if (is(token, "NAME")) {
            token = parser->getNextToken();
            if (token) {
                freex(name);
                name = strdupx(token);
            }
        }
        if (is(token, "Z_PLANE")) {
            token = parser->getNextToken();
            if (token) zPlane = atoix(token);
        }
        if (is(token, "GUI_CAPTION")) readOwnedAttribute(gui, caption, captionOwned);
        if (is(token, "GUI_FRAME")) readOwnedAttribute(gui, frame, frameOwned);
        if (is(token, "GUI_CAPTION_DRAWER")) readOwnedAttribute(gui, captionDrawer, captionDrawerOwned);
        if (is(token, "GUI_TEXT_WINDOW")) readOwnedAttribute(gui, textWindow, textWindowOwned);
        if (is(token, "COLOR_MODULATE")) {
            float r, g, b, a;
            parser->readNextFourNumbers(&r, &g, &b, &a);
            colorModulate = RenderColor{colorByte(b), colorByte(g), colorByte(r), colorByte(a)};
            hasColorModulate = true;
        }
        for (const auto& entry : kHooks) {
            if (is(token, entry.keyword)) {
                GUIHookReader::read(gui, hooks[entry.hook]);
                hookOwned[entry.hook] = true;
            }
        }
        if (is(token, "SCREEN_RECT")) {
            parser->readNextFourNumbers(&screenRect.left, &screenRect.top, &screenRect.right,
                                        &screenRect.bottom);
            hasScreenRect = true;
        }
        if (is(token, "SCREEN_RECT_LTWH")) {
            parser->readNextFourNumbers(&screenRect.left, &screenRect.top, &screenRect.right,
                                        &screenRect.bottom);
            // Width and height were read into right and bottom; adding the origin turns them into
            // edges. 10 20 100 50 ends as left 10, top 20, right 110, bottom 70.
            screenRect.right += screenRect.left;
            screenRect.bottom += screenRect.top;
            hasScreenRect = true;
        }
        if (is(token, "MATERIAL_INFO")) {
            materialInfo.parse(parser, gui->getResourceManager(), gui->getVariableManager());
            hasMaterialInfo = true;
        }
        if (is(token, "GUI_DEPENDENCY")) readDependency();
        if (is(token, "GUI_INPUT")) readOwnedAttribute(gui, input, inputOwned);
        if (!token) break;
    }
    updateHasHooks();
    drawer = newTagged<GUIDrawer>(kTag);
    parsed = true;
    return true;
}

void GUIGeneric::runHook(Hook hook) {
    if (hooks[hook]) hooks[hook]->run(getGUI());
}

void GUIGeneric::evaluateDependencies() {
    // CURRENT_ELEMENT_STATE is there for this generic's dependencies and for the hooks that run
    // right after an evaluation; a generic with neither leaves it alone (nothing could read
    // its value as this generic's).
    if (dependencyCount == 0 && !hasHooks) return;
    GUI* gui = getGUI();
    if (stateVariable.getKind(gui) == GUIVariableLink::FLOAT) {
        // Several flags can be set at once, but the variable holds one value: pressed beats hot,
        // and hot beats focus. FOCUS and HOT together give mSTATE_HOT.
        float value = mSTATE_NORMAL;
        if (stateFlags & PRESSED)
            value = mSTATE_PRESSED;
        else if (stateFlags & HOT)
            value = mSTATE_HOT;
        else if (stateFlags & FOCUS)
            value = mSTATE_FOCUS;
        static_cast<GUIVariableFloat*>(stateVariable.resolve(gui))->setCurrentValue(value);
    }
    // Applied in the order they were read, so where two states set the same thing the later
    // dependency wins. A null state changes nothing.
    for (int i = 0; i < dependencyCount; ++i) {
        const GUIElementState* state = dependencies[i]->getCurrentState();
        if (state) applyState(*state);
    }
}

// Lays a state over the generic. What the state leaves out stays as it is, even if an earlier
// state lent it: when A gives a frame and B gives none, A's frame remains. Colour modulation is
// the exception.
void GUIGeneric::applyState(const GUIElementState& state) {
    bool changed = false;
    if (state.hasZPlane && zPlane != state.zPlane) {
        changed = true;
        zPlane = state.zPlane;
        screen->noteZPlaneChanged();
    }
    if (state.hasColorModulate) {
        changed |= !(hasColorModulate && sameColor(colorModulate, state.colorModulate));
        colorModulate = state.colorModulate;
        hasColorModulate = true;
    } else {
        // A state without COLOR_MODULATE switches the generic's own modulation off.
        changed |= hasColorModulate;
        hasColorModulate = false;
    }
    if (state.hasMaterialInfo) {
        hasMaterialInfo = true;
        materialInfo.mergeFrom(state.materialInfo);
    }
    if (state.hasScreenRect) {
        changed |= !hasScreenRect || screenRect != state.screenRect;
        screenRect = state.screenRect;
        hasScreenRect = true;
    }
    if (state.caption && takeLentAttribute(state.caption, caption, captionOwned))
        caption->setDirty(true);
    if (state.frame) {
        takeLentAttribute(state.frame, frame, frameOwned);
        frame->setDirty(true);
    }
    if (state.captionDrawer && takeLentAttribute(state.captionDrawer, captionDrawer, captionDrawerOwned))
        captionDrawer->setDirty(true);
    if (state.input) takeLentAttribute(state.input, input, inputOwned);
    // Quads kept from earlier frames would be repeated with the old look, so a change marks
    // material, caption drawer and frame for rebuilding. This follows the swaps above so that the
    // marks fall on the objects now in the slots.
    if (changed) {
        materialInfo.lookChanged = 1;
        if (captionDrawer) captionDrawer->setDirty(true);
        if (frame) frame->setDirty(true);
    }
    // A state can lend these four hooks; GET_HOT and LOSE_HOT come from the generic's own block.
    // The two arrays are matched by index.
    GUICommand* const given[] = {state.whileFocus, state.getFocus, state.loseFocus, state.onRender};
    const Hook slots[] = {HOOK_WHILE_FOCUS, HOOK_GET_FOCUS, HOOK_LOSE_FOCUS, HOOK_ON_RENDER};
    for (int i = 0; i < 4; ++i) {
        if (!given[i]) continue;
        if (hookOwned[slots[i]] && hooks[slots[i]] != given[i]) GUIHookReader::destroy(hooks[slots[i]]);
        hooks[slots[i]] = given[i];
        hookOwned[slots[i]] = false;
        // A generic whose script names no hook can get its first one from a state, after
        // updateHasHooks() has already run.
        hasHooks = true;
    }
}

void GUIGeneric::render(bool force) {
    if (drawnThisFrame) return;
    drawnThisFrame = true;
    // Plane 0 keeps the generic undrawn and its render hooks unrun. The dependencies are still
    // evaluated, because a state with another Z_PLANE can bring the generic back; it is then drawn
    // from a later frame on.
    if (zPlane == 0) {
        evaluateDependencies();
        return;
    }

    evaluateDependencies();
    if (screen->isFocus(this) && hooks[HOOK_WHILE_FOCUS]) runHook(HOOK_WHILE_FOCUS);
    if (hooks[HOOK_ON_RENDER]) runHook(HOOK_ON_RENDER);
    // The hooks may have changed variables that the dependencies look at; evaluating again lets
    // this same frame show the result.
    evaluateDependencies();

    // The generic's own drawing state exists only to carry its modulation: evaluations and hooks
    // draw nothing, and without modulation a pushed copy of the state on top would tint exactly
    // as that state does.
    if (hasColorModulate) {
        GUIQuadState state(true);
        state.modulateColor(&colorModulate, false);
        drawParts(force);
    } else {
        drawParts(force);
    }
}

// Draws in the order material, frame, caption, text window. The material takes the float rectangle
// and the others whole pixels, so a left edge of 10.7 puts the caption at 10.
void GUIGeneric::drawParts(bool force) {
    const bool isFocus = screen->isFocus(this);
    const int left = truncateToInt(screenRect.left);
    const int top = truncateToInt(screenRect.top);
    const int right = truncateToInt(screenRect.right);
    const int bottom = truncateToInt(screenRect.bottom);

    if (hasMaterialInfo) {
        GUIResourceManager* resources = getGUI()->getResourceManager();
        if (materialInfo.needsLoad()) materialInfo.loadInto(drawer, resources);
        // Loading comes before this because the quad is built from the texture's size. Without a
        // change the drawer still holds the quad of an earlier frame and draws it again.
        if (force || materialInfo.isChanged()) {
            int textureWidth = 0, textureHeight = 0;
            drawer->getTextureSize(&textureWidth, &textureHeight);
            GUIQuad quad;
            materialInfo.build(&quad, textureWidth, textureHeight);
            quad.screen.set(screenRect.left, screenRect.top, screenRect.right, screenRect.bottom);
            drawer->clear();
            drawer->addQuad(&quad);
        }
        drawer->draw();
        // Cleared here and not at the end, or the mark set after the text window below would be
        // lost before the next frame could see it.
        materialInfo.clearChanged();
    }

    if (frame) {
        if (force) frame->setDirty(true);
        frame->draw(left, top);
    }

    if (caption && captionDrawer) {
        if (force) captionDrawer->setDirty(true);
        captionDrawer->drawCaption(caption, isFocus, left, top, right, bottom);
    }

    if (textWindow) {
        if (force) textWindow->setDirty(true);
        const int used = textWindow->draw(left, top, right, bottom);
        if (static_cast<float>(used) != screenRect.bottom) {
            // The rectangle follows the text, and a material sized by it follows on the next frame.
            screenRect.bottom = static_cast<float>(used);
            materialInfo.lookChanged = 1;
        }
    }

    if (captionDrawer) captionDrawer->setDirty(false);
    if (caption) caption->setDirty(false);
    if (frame) frame->setDirty(false);
}

void GUIGeneric::updateHasHooks() {
    hasHooks = false;
    for (GUICommand* hook : hooks) hasHooks |= hook != nullptr;
}

// The focus and hot methods share one order: flag, evaluation, hook. The evaluation publishes the
// new state and may lend another focus hook, and it is that hook which then runs.
void GUIGeneric::gotFocus() {
    stateFlags |= FOCUS;
    evaluateDependencies();
    runHook(HOOK_GET_FOCUS);
}

void GUIGeneric::lostFocus() {
    stateFlags &= ~static_cast<uint32_t>(FOCUS);
    evaluateDependencies();
    runHook(HOOK_LOSE_FOCUS);
}

void GUIGeneric::gotHot() {
    stateFlags |= HOT;
    // Leaving the rectangle took PRESSED off in lostHot(). Coming back while the generic still has
    // the capture puts it on again.
    if (screen->isCaptured(this)) stateFlags |= PRESSED;
    evaluateDependencies();
    runHook(HOOK_GET_HOT);
}

void GUIGeneric::lostHot() {
    stateFlags &= ~static_cast<uint32_t>(HOT | PRESSED);
    evaluateDependencies();
    runHook(HOOK_LOSE_HOT);
}

// press() and release() change only the flag; it takes effect at the next evaluation, for instance
// the one in render().
void GUIGeneric::press() { stateFlags |= PRESSED; }

void GUIGeneric::release() { stateFlags &= ~static_cast<uint32_t>(PRESSED); }

// SCREEN_RECT is the only attribute copied; another name, a null name or a null source leaves the
// generic as it was.
void GUIGeneric::copyAttribute(const char* attributeName, const GUIElement* source) {
    if (!source || !attributeName || !StringsIdentical(attributeName, "SCREEN_RECT")) return;
    source->getScreenRect(&screenRect.left, &screenRect.top, &screenRect.right, &screenRect.bottom);
    hasScreenRect = true;
}

void GUIGeneric::processMouseMove(unsigned int x, unsigned int y) {
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    // All four edges belong to the rectangle: two generics that meet at x 100 are both inside
    // there, and both call offerHot().
    const bool inside = hasScreenRect && screenRect.left <= fx && fx <= screenRect.right &&
                        screenRect.top <= fy && fy <= screenRect.bottom;
    if (inside) {
        if (textWindow) textWindow->setMousePosition(static_cast<int>(x), static_cast<int>(y));
        screen->offerHot(this);
    } else if (textWindow) {
        textWindow->setMousePosition(-1, -1);
    }
}

// A click needs press and release on the same generic: the press captures, and the release counts
// only if this generic has the capture and is hot. Press, drag off, release gives no click, yet
// the capture is still given up.
void GUIGeneric::processMouseButton(int code) {
    switch (code) {
        case 1:  // left button down
        case 5:  // right button down
            screen->setCaptured(this);
            break;
        case 2:  // left button up
        case 6:  // right button up
            if (screen->isCaptured(this) && screen->isHot(this))
                processKey(code == 2 ? mKEY_CLICK : mKEY_RCLICK);
            screen->setCaptured(nullptr);
            break;
        case 7:  // wheel
        case 8:
            if (screen->isHot(this)) processKey(code);
            break;
        default:
            break;
    }
}

// THIS_GENERIC is set before the input runs, so that whatever it starts can tell which generic it
// was started for. A generic without a name writes an empty string over the previous name; one
// without an input writes nothing.
void GUIGeneric::processKey(int code) {
    if (!input) return;
    GUI* gui = getGUI();
    if (thisGenericVariable.getKind(gui) == GUIVariableLink::STRING)
        static_cast<GUIVariableString*>(thisGenericVariable.resolve(gui))->setVariableValue(name ? name : "");
    input->processCode(code);
}

void GUIGeneric::getScreenRect(float* left, float* top, float* right, float* bottom) const {
    if (left) *left = screenRect.left;
    if (top) *top = screenRect.top;
    if (right) *right = screenRect.right;
    if (bottom) *bottom = screenRect.bottom;
}
