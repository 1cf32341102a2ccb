/*
 * Builds one menu page from its script block, draws it, and routes mouse input to the generics it
 * owns. Focus, hot and captured are kept as indices into one list; an index outside the list reads
 * as null, so -1 means nobody. Parsing fills the list once. Rendering then walks a cached plane
 * order, which goes stale whenever planeGeneration moves on. Mouse handlers let the generics
 * change the hot or captured index first, then compare before and after to decide which hooks to
 * call.
 */
#include "GUI/Elements/GUIScreen.h"

#include "GUI/Core/GUI.h"
#include "GUI/Drawing/GUIDrawer.h"
#include "GUI/Drawing/GUIQuad.h"
#include "GUI/Drawing/GUIQuadState.h"
#include "GUI/Elements/GUIGeneric.h"
#include "GUI/Elements/GUIScriptValues.h"
#include "GUI/Script/GUIParser.h"
#include "Platform/Memory.h"
#include "Platform/Strings.h"
#include "Platform/Time.h"
#include "GUI/Script/GUIScriptNumber.h"

using GUIScriptValues::is;

namespace {
const char* const kTag = "GUI::New";
const float kScreenWidth = 640.0f;
const float kScreenHeight = 480.0f;
}  // namespace

GUIScreen::GUIScreen(GUI* owner) : gui(owner) {}

GUIScreen::~GUIScreen() {
    deleteGenerics();  // also frees the draw order
    deleteTagged(drawer);
    freex(name);
}

void GUIScreen::deleteGenerics() {
    for (int i = 0; i < genericCount; ++i) deleteTagged(generics[i]);
    freex(generics);
    generics = nullptr;
    genericCount = genericCapacity = 0;
    freex(drawOrder);
    drawOrder = nullptr;
    drawOrderCount = 0;
    ++planeGeneration;
}

// Takes ownership without looking for duplicates. The draw order grows together with the list, so
// rebuildDrawOrder() can write one entry per generic without a bounds check: the sixth generic
// takes both arrays from 5 slots to 10.
void GUIScreen::addGeneric(GUIGeneric* generic) {
    if (!generic) return;
    if (genericCount == genericCapacity) {
        genericCapacity += mGROWTH;
        const size_t slots = static_cast<size_t>(genericCapacity);
        generics = static_cast<GUIGeneric**>(generics ? reallocx(generics, sizeof(*generics) * slots)
                                                      : mallocx(sizeof(*generics) * slots, kTag));
        drawOrder = static_cast<int*>(drawOrder ? reallocx(drawOrder, sizeof(int) * slots)
                                                : mallocx(sizeof(int) * slots, kTag));
    }
    generics[genericCount++] = generic;
    ++planeGeneration;
}

bool GUIScreen::parse() {
    if (parsed) return false;
    freex(name);
    name = nullptr;
    hasMaterialInfo = false;
    fadeInTime = fadeOutTime = 0.0f;
    deleteGenerics();
    // The first generic starts as the focus without a call to its gotFocus(); on an empty screen
    // index 0 reads as null.
    focusIndex = 0;
    hotIndex = capturedIndex = -1;
    lastForcedTime = 0;

    GUIParser* parser = gui->getParser();
    const char* token;
    while ((token = parser->getNextToken()) && !is(token, "END")) {
        if (is(token, "NAME")) {
            token = parser->getNextToken();
            if (token) {
                freex(name);
                name = strdupx(token);
            }
        }
        if (is(token, "FADE_IN_TIME")) {
            token = parser->getNextToken();
            // Stored times a thousand: 0.5 in the script becomes 500.
            if (token) fadeInTime = scriptNumber(token) * 1000.0f;
        }
        if (is(token, "FADE_OUT_TIME")) {
            token = parser->getNextToken();
            if (token) fadeOutTime = scriptNumber(token) * 1000.0f;
        }
        if (is(token, "MATERIAL_INFO")) {
            materialInfo.parse(parser, gui->getResourceManager(), gui->getVariableManager());
            hasMaterialInfo = true;
        }
        if (is(token, "GUI_GENERIC")) {
            GUIGeneric* generic = newTagged<GUIGeneric>(kTag, this);
            generic->parse();
            // Added only after its block is read, so until then indexOf() does not find it and
            // calls such as setFocusGeneric() ignore it.
            addGeneric(generic);
        }
        // Null here means the text ended where a value was expected. Reading stops, and the screen
        // still counts as parsed.
        if (!token) break;
    }
    drawer = newTagged<GUIDrawer>(kTag);
    parsed = true;
    return true;
}

int GUIScreen::getMaterialKey() const { return materialInfo.getSortKey(); }

void GUIScreen::render(bool force) {
    GUIQuadState state(false);
    if (GUIQuadState::isBeforeRootTimeStamp(lastForcedTime)) force = true;

    if (hasMaterialInfo && drawer) {
        GUIResourceManager* resources = gui->getResourceManager();
        if (materialInfo.needsLoad()) materialInfo.loadInto(drawer, resources);
        // The background quad is rebuilt only on a forced or changed frame; otherwise the drawer
        // repeats the one it holds. Clearing first keeps quads from piling up.
        if (force || materialInfo.isChanged()) {
            int textureWidth = 0, textureHeight = 0;
            drawer->getTextureSize(&textureWidth, &textureHeight);
            GUIQuad quad;
            quad.screen.set(0.0f, 0.0f, kScreenWidth, kScreenHeight);
            materialInfo.build(&quad, textureWidth, textureHeight);
            drawer->clear();
            drawer->addQuad(&quad);
        }
        drawer->draw();
        materialInfo.clearChanged();
    }

    for (int i = 0; i < genericCount; ++i) generics[i]->clearDrawnThisFrame();

    // Plane by plane from 0 to 99, list order within a plane, through the sorted order. Drawing
    // (a dependency, a hook) may move a generic to another plane; from then on the frame goes on
    // as a walk over the planes would, from the generic after the one just drawn.
    if (drawOrderGeneration != planeGeneration) rebuildDrawOrder();
    const uint32_t generation = planeGeneration;
    for (int k = 0; k < drawOrderCount; ++k) {
        GUIGeneric* generic = generics[drawOrder[k]];
        // Read before drawing, because render() may move this very generic and the walk must go on
        // from the plane it was drawn on.
        const int plane = generic->getZPlane();
        generic->render(force);
        if (planeGeneration != generation) {
            // Example: while index 2 on plane 10 draws, index 4 moves from plane 20 to 30. The
            // walk resumes at plane 10, index 3, and meets index 4 on plane 30. Had it moved to
            // plane 5, it would be skipped this frame.
            renderPlanesFrom(plane, drawOrder[k] + 1, force);
            break;
        }
    }

    if (force) lastForcedTime = getTime();
}

// Each pass collects one plane and finds the next higher one in use. Planes 10, 0, 10 give the
// order 1, 0, 2. A generic outside the plane range gets no entry and so is not drawn.
void GUIScreen::rebuildDrawOrder() {
    // A counting pass per plane in use keeps list order within a plane (a stable sort).
    drawOrderCount = 0;
    int plane = GUIElement::LOWEST_PLANE;
    while (plane <= GUIElement::HIGHEST_PLANE) {
        int next = GUIElement::HIGHEST_PLANE + 1;
        for (int i = 0; i < genericCount; ++i) {
            const int z = generics[i]->getZPlane();
            if (z == plane) drawOrder[drawOrderCount++] = i;
            if (z > plane && z < next) next = z;
        }
        plane = next;
    }
    drawOrderGeneration = planeGeneration;
}

// Reads planes live instead of using the cached order, so further moves during drawing take
// effect. The first index applies to the starting plane only. A generic already drawn that moves
// to a higher plane is rendered again there.
void GUIScreen::renderPlanesFrom(int plane, int firstIndex, bool force) {
    while (plane <= GUIElement::HIGHEST_PLANE) {
        for (int i = firstIndex; i < genericCount; ++i) {
            if (generics[i]->getZPlane() == plane) generics[i]->render(force);
        }
        firstIndex = 0;
        int next = GUIElement::HIGHEST_PLANE + 1;
        for (int i = 0; i < genericCount; ++i) {
            const int z = generics[i]->getZPlane();
            if (z > plane && z < next) next = z;
        }
        plane = next;
    }
}

int GUIScreen::indexOf(const GUIElement* generic) const {
    if (!generic) return -1;
    for (int i = 0; i < genericCount; ++i) {
        if (generics[i] == generic) return i;
    }
    return -1;
}

GUIGeneric* GUIScreen::findGeneric(const char* genericName) const {
    if (!genericName) return nullptr;
    for (int i = 0; i < genericCount; ++i) {
        const char* candidate = generics[i]->getName();
        if (candidate && StringsIdentical(candidate, genericName)) return generics[i];
    }
    return nullptr;
}

void GUIScreen::setFocusGeneric(GUIGeneric* generic) {
    const int index = indexOf(generic);
    if (index < 0) return;
    // Set before the call, so isFocus() already holds inside gotFocus().
    focusIndex = index;
    generic->gotFocus();
}

// Without the null test, a null argument would match the null that at() returns for an index
// outside the list.
bool GUIScreen::isFocus(const GUIElement* generic) const {
    return generic && at(focusIndex) == generic;
}

bool GUIScreen::isHot(const GUIElement* generic) const { return generic && at(hotIndex) == generic; }

bool GUIScreen::isCaptured(const GUIElement* generic) const {
    return generic && at(capturedIndex) == generic;
}

void GUIScreen::offerHot(GUIGeneric* generic) {
    const int index = indexOf(generic);
    if (index < 0) return;
    GUIGeneric* current = at(hotIndex);
    // Offers from planes 5, 10 and 10, in that order, leave the second one hot.
    if (current && current->getZPlane() >= generic->getZPlane()) return;
    hotIndex = index;
}

void GUIScreen::setCaptured(GUIGeneric* generic) {
    if (!generic) {
        capturedIndex = -1;
        return;
    }
    const int index = indexOf(generic);
    if (index >= 0) capturedIndex = index;
}

void GUIScreen::processMouseMove(unsigned int x, unsigned int y) {
    GUIGeneric* captured = at(capturedIndex);
    GUIGeneric* oldHot = at(hotIndex);
    // Cleared so that only offers made during this move count. The hooks below run after the index
    // has settled, so isHot() is already false for the old generic in its lostHot().
    hotIndex = -1;
    if (captured) {
        captured->processMouseMove(x, y);
    } else {
        for (int i = 0; i < genericCount; ++i) generics[i]->processMouseMove(x, y);
    }
    GUIGeneric* newHot = at(hotIndex);
    if (newHot == oldHot) return;
    if (oldHot) oldHot->lostHot();
    // While a button is held, only the captured generic may become hot.
    if (newHot && (!captured || newHot == captured)) newHot->gotHot();
}

void GUIScreen::processMouseButton(int code) {
    // The captured generic comes before the hot one, so it still gets button codes once the mouse
    // has left it.
    GUIGeneric* target = at(capturedIndex);
    if (!target) target = at(hotIndex);
    if (!target) return;
    GUIGeneric* oldCaptured = at(capturedIndex);
    target->processMouseButton(code);
    GUIGeneric* newCaptured = at(capturedIndex);
    // setCaptured() only moves the index; the hooks run here, and only if the handler changed the
    // capture. The old generic is released before the new one is pressed.
    if (newCaptured == oldCaptured) return;
    if (oldCaptured) oldCaptured->release();
    if (newCaptured) newCaptured->press();
}

// Here the hooks run before the indices are cleared, so isCaptured() and isHot() still hold inside
// them. The focus is kept.
void GUIScreen::leave() {
    if (GUIGeneric* captured = at(capturedIndex)) captured->release();
    capturedIndex = -1;
    if (GUIGeneric* hot = at(hotIndex)) hot->lostHot();
    hotIndex = -1;
}
