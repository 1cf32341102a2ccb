/*
 * Keeps a tint colour that nests and the time stamp against which earlier drawing is judged. A new
 * state starts from the colour of the state on top, or from opaque white. A pushed one becomes the
 * top itself until its destructor takes it off again. The shared stack exists only while pushed
 * states do, and mpTopState follows its top.
 */
#include "GUI/Drawing/GUIQuadState.h"

#include "Containers/LinkedList.h"
#include "Platform/Diagnostics.h"
#include "Platform/Memory.h"
#include "Platform/Time.h"

Stack* GUIQuadState::mpStateStack = nullptr;
uint32_t GUIQuadState::rootTimeStamp = 0;
GUIQuadState* GUIQuadState::mpTopState = nullptr;

namespace {
// The shift divides by 256, so full white also takes off a step: 255 * 255 = 65025 gives 254, and
// 255 * 1 gives 0.
inline uint8_t modulateChannel(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>((static_cast<unsigned>(a) * b) >> 8);
}
}  // namespace

GUIQuadState::GUIQuadState(bool push) : color{255, 255, 255, 255}, pushed(0) {
    // A snapshot needs no stack: without one it is a root state all the same. Creating the stack
    // only for pushed states means it always goes away with the last pushed state.
    if (push && !mpStateStack) {
        mpStateStack = newTagged<Stack>("GUI::New");
        mpStateStack->initialize(4, 4, Container::GROW_BY_INCREMENT);
    }
    if (mpTopState) {
        color = mpTopState->color;
    } else {
        // With no pushed state around it, even a snapshot renews the root time stamp; nested
        // states leave it alone.
        rootTimeStamp = getTime();
    }
    if (push) {
        mpStateStack->push(this);
        mpTopState = this;
    }
    pushed = push ? 1 : 0;
}

GUIQuadState::~GUIQuadState() {
    if (!pushed || !mpStateStack) return;
    if (mpStateStack->pop() != this) CorvidAssert("mpStateStack->pop() == this", "GUIQuad.cpp", 402);
    // Reading the top again after the pop makes the enclosing state current for the quads that
    // follow.
    mpTopState = static_cast<GUIQuadState*>(mpStateStack->read());
    if (mpStateStack->getNumberOfElements() == 0) {
        mpStateStack->shutdown();
        deleteTagged(mpStateStack);
        mpStateStack = nullptr;
        mpTopState = nullptr;
    }
}

void GUIQuadState::modulateColor(const RenderColor* value, bool replace) {
    if (!value) return;
    if (replace) {
        color = *value;
        return;
    }
    color.blue = modulateChannel(color.blue, value->blue);
    color.green = modulateChannel(color.green, value->green);
    color.red = modulateChannel(color.red, value->red);
    color.alpha = modulateChannel(color.alpha, value->alpha);
}

// Overwrites the caller's colour and leaves this state's as it was. Unlike in modulateColor, value
// must not be null.
bool GUIQuadState::modulateQuadColor(RenderColor* value) const {
    value->blue = modulateChannel(color.blue, value->blue);
    value->green = modulateChannel(color.green, value->green);
    value->red = modulateChannel(color.red, value->red);
    value->alpha = modulateChannel(color.alpha, value->alpha);
    return value->alpha > 0;
}

void GUIQuadState::invalidateAll() { rootTimeStamp = getTime(); }

bool GUIQuadState::isBeforeRootTimeStamp(uint32_t time) {
    return static_cast<int32_t>(diffTime(rootTimeStamp, time)) < 0;
}

int GUIQuadState::getDepth() { return mpStateStack ? mpStateStack->getNumberOfElements() : 0; }
