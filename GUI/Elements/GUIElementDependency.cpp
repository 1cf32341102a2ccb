/*
 * Turns the value of one GUI variable into the state an element should show. parse reads the
 * variable's name and a list of states, each tagged with a value. getCurrentState then reads the
 * variable, picks the states whose tags lie around the value, weighs them and merges them field by
 * field. The result is kept in current, which every such call reuses, so it must be read or copied
 * before the next one.
 */
#include "GUI/Elements/GUIElementDependency.h"

#include <cmath>

#include "GUI/Core/GUI.h"
#include "GUI/Elements/GUIElementStateRecord.h"
#include "GUI/Elements/GUIScriptValues.h"
#include "GUI/Script/GUIParser.h"
#include "GUI/Variables/GUIVariableFloat.h"
#include "GUI/Variables/GUIVariableInteger.h"
#include "GUI/Resources/GUIVariableMovie.h"
#include "Platform/Memory.h"
#include "Platform/Strings.h"

using GUIScriptValues::is;

namespace {
const char* const kTag = "GUI::New";

// Hooks are handed over only near the ends of a blend.
const float kHookLowT = 0.01f;
const float kHookHighT = 0.99f;

// a + (b - a) * t with the product truncated toward zero, as for whole numbers and bytes.
inline int blendWhole(int a, int b, float t) {
    // Truncation keeps the result on the side of a: from 0 to 5 at 0.5 gives 2, from 5 to 0 gives
    // 3.
    return a + static_cast<int>(static_cast<float>(b - a) * t);
}
inline float blendFloat(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

GUIElementDependency::~GUIElementDependency() { clear(); }

// The records come from newTagged and the array from mallocx, so each is freed its own way.
// Pointers in current that were taken from these records must not be used afterwards.
void GUIElementDependency::clear() {
    for (int i = 0; i < stateCount; ++i) deleteTagged(states[i]);
    freex(states);
    states = nullptr;
    stateCount = stateCapacity = 0;
    freex(variableName);
    variableName = nullptr;
    variable.setName(nullptr);
    linear = false;
    hasStates = false;
}

bool GUIElementDependency::parse() {
    // The block is read once; a second call takes no token from the parser.
    if (parsed) return false;
    clear();
    GUIParser* parser = gui->getParser();
    const char* token;
    while ((token = parser->getNextToken()) && !is(token, "END")) {
        if (is(token, "NAME")) {
            token = parser->getNextToken();
            if (token) {
                freex(variableName);
                variableName = strdupx(token);
                // The link must be renamed whenever variableName is replaced or freed, as clear
                // does too.
                variable.setName(variableName);
            }
        }
        if (is(token, "STATE_SELECTION_LINEAR")) {
            token = parser->getNextToken();
            // Any word other than TRUE selects states without blending.
            linear = is(token, "TRUE");
        }
        if (is(token, "GUI_ELEMENT_STATE")) {
            hasStates = true;
            GUIElementStateRecord* record = newTagged<GUIElementStateRecord>(kTag, gui);
            record->parse();
            if (stateCount == stateCapacity) {
                ++stateCapacity;  // one slot at a time
                // The array holds pointers, so the records themselves stay in place when it moves.
                const size_t bytes = sizeof(*states) * static_cast<size_t>(stateCapacity);
                states = static_cast<GUIElementStateRecord**>(states ? reallocx(states, bytes)
                                                                     : mallocx(bytes, kTag));
            }
            states[stateCount++] = record;
        }
        // The input ended inside an entry: stop without END and keep what was read.
        if (!token) break;
    }
    parsed = true;
    return true;
}

// A missing variable or a kind without a number, such as a string, counts as 0, so a state is
// still chosen. The kind is checked before each cast because static_cast does not check it.
float GUIElementDependency::readValue() {
    GUIVariable* found = variable.resolve(gui);
    if (!found) return 0.0f;
    switch (variable.getKind(gui)) {
        case GUIVariableLink::FLOAT:
            return static_cast<GUIVariableFloat*>(found)->getCurrentValue();
        case GUIVariableLink::INTEGER:
            return static_cast<float>(static_cast<GUIVariableInteger*>(found)->getCurrentValue());
        case GUIVariableLink::MOVIE:
            return static_cast<float>(static_cast<GUIVariableMovie*>(found)->Status());
        default:
            return 0.0f;
    }
}

const GUIElementState* GUIElementDependency::getCurrentState() {
    if (!hasStates || stateCount == 0) return nullptr;
    const float x = readValue();

    int low = 0, high = 0;
    if (stateCount > 1) {
        // The states may stand in any order: low becomes the greatest tag not above x, high the
        // smallest tag above it. With tags 0, 10 and 20 and x = 12.5 these are 10 and 20. Strict
        // comparisons keep the first of equal tags. A side that finds nothing falls back to the
        // first state.
        int lowFound = -1, highFound = -1;
        for (int i = 0; i < stateCount; ++i) {
            const float value = states[i]->getDependsValue();
            if (value <= x) {
                if (lowFound < 0 || value > states[lowFound]->getDependsValue()) lowFound = i;
            } else if (highFound < 0 || value < states[highFound]->getDependsValue()) {
                highFound = i;
            }
        }
        low = lowFound < 0 ? 0 : lowFound;
        high = highFound < 0 ? 0 : highFound;
    }

    // Low and high are one state with a single state, and with a value below every tag when the
    // first state has the lowest: that state applies alone, hooks included (t 0), rather than as
    // a half-way blend with itself that would hand no hook over. Between two states only a value
    // on both tags (0 / 0) has no weight, and is taken as the lower state.
    float t = 0.0f;
    if (linear && low != high) {
        // The weight is the share of the distance already covered from low: tags 10 and 20 at 12.5
        // give 2.5 / (2.5 + 7.5) = 0.25. Without linear selection t stays 0.
        const float toLow = std::fabs(states[low]->getDependsValue() - x);
        const float toHigh = std::fabs(states[high]->getDependsValue() - x);
        if (toLow + toHigh > 0.0f) t = toLow / (toLow + toHigh);
    }

    const GUIElementState& a = states[low]->getState();
    const GUIElementState& b = states[high]->getState();
    GUIElementState& out = current;

    // A field both states give is blended; one that a single state gives is taken whole, whatever
    // t is, so the high state fills gaps even at t 0. If neither gives it, only the flag is
    // cleared and out keeps an older value: test the flag before reading the field.
    out.hasZPlane = a.hasZPlane || b.hasZPlane;
    if (a.hasZPlane && b.hasZPlane)
        out.zPlane = blendWhole(a.zPlane, b.zPlane, t);
    else if (out.hasZPlane)
        out.zPlane = a.hasZPlane ? a.zPlane : b.zPlane;

    out.hasScreenRect = a.hasScreenRect || b.hasScreenRect;
    if (a.hasScreenRect && b.hasScreenRect) {
        out.screenRect.left = blendFloat(a.screenRect.left, b.screenRect.left, t);
        out.screenRect.top = blendFloat(a.screenRect.top, b.screenRect.top, t);
        out.screenRect.right = blendFloat(a.screenRect.right, b.screenRect.right, t);
        out.screenRect.bottom = blendFloat(a.screenRect.bottom, b.screenRect.bottom, t);
    } else if (out.hasScreenRect) {
        out.screenRect = a.hasScreenRect ? a.screenRect : b.screenRect;
    }

    out.hasColorModulate = a.hasColorModulate || b.hasColorModulate;
    if (a.hasColorModulate && b.hasColorModulate) {
        const RenderColor& ca = a.colorModulate;
        const RenderColor& cb = b.colorModulate;
        // As t lies between 0 and 1, the blend stays between the two channels and fits a byte.
        out.colorModulate.red = static_cast<uint8_t>(blendWhole(ca.red, cb.red, t));
        out.colorModulate.green = static_cast<uint8_t>(blendWhole(ca.green, cb.green, t));
        out.colorModulate.blue = static_cast<uint8_t>(blendWhole(ca.blue, cb.blue, t));
        out.colorModulate.alpha = static_cast<uint8_t>(blendWhole(ca.alpha, cb.alpha, t));
    } else if (out.hasColorModulate) {
        out.colorModulate = a.hasColorModulate ? a.colorModulate : b.colorModulate;
    }

    out.hasMaterialInfo = a.hasMaterialInfo || b.hasMaterialInfo;
    // Unlike the fields above, this blends even if only one state has a material, so blend is also
    // handed the other state's materialInfo as it stands.
    if (out.hasMaterialInfo) out.materialInfo.blend(a.materialInfo, b.materialInfo, t);

    // Objects cannot be blended: the low state's comes first whatever t is, and the high state's
    // only fills a gap. The pointers are borrowed from the states.
    out.frame = a.frame ? a.frame : b.frame;
    out.captionDrawer = a.captionDrawer ? a.captionDrawer : b.captionDrawer;
    out.caption = a.caption ? a.caption : b.caption;
    out.input = a.input ? a.input : b.input;

    // A hook of the low state blocks the high state's over the whole range: if both have one, t =
    // 0.995 gives null. Without linear selection t is 0, so only the low state's hooks can apply.
    auto pickHook = [t](GUICommand* fromA, GUICommand* fromB) -> GUICommand* {
        if (fromA && t < kHookLowT) return fromA;
        if (!fromA && fromB && t > kHookHighT) return fromB;
        return nullptr;
    };
    out.whileFocus = pickHook(a.whileFocus, b.whileFocus);
    out.getFocus = pickHook(a.getFocus, b.getFocus);
    out.loseFocus = pickHook(a.loseFocus, b.loseFocus);
    out.onRender = pickHook(a.onRender, b.onRender);
    return &out;
}
