#pragma once
// The drawing state: a modulation colour that nests. States opened with `push` form a stack
// shared by the whole library; every quad a drawer receives is tinted by the state on top, so
// what an element draws carries the product of the colours pushed around it. States are opened
// as locals and must close in the reverse order of opening.
#include <cstdint>

#include "Interfaces/RenderGeometry.h"

class Stack;

class GUIQuadState {
public:
    // `push` false gives a snapshot of the current state without changing the stack.
    explicit GUIQuadState(bool push);
    ~GUIQuadState();
    GUIQuadState(const GUIQuadState&) = delete;
    GUIQuadState& operator=(const GUIQuadState&) = delete;

    // `replace`: take the colour as it is; otherwise multiply channel by channel (x * y / 256).
    void modulateColor(const RenderColor* value, bool replace);
    // Tints `value` by this state; true when the result is still visible (alpha above 0).
    bool modulateQuadColor(RenderColor* value) const;
    bool isInvisible() const { return color.alpha == 0; }
    bool isOpaqueWhite() const {
        return color.red == 255 && color.green == 255 && color.blue == 255 && color.alpha == 255;
    }
    const RenderColor& getColor() const { return color; }

    // Everything drawn before now must be rebuilt (the display size changed).
    static void invalidateAll();
    // True when `time` lies before the root time stamp.
    static bool isBeforeRootTimeStamp(uint32_t time);
    static uint32_t getRootTimeStamp() { return rootTimeStamp; }
    // The number of pushed states (0 when no stack exists).
    static int getDepth();

    RenderColor color;
    uint8_t pushed;

    static Stack* mpStateStack;
    static uint32_t rootTimeStamp;

private:
    // The state on top of mpStateStack (null when there is none), kept at every push and pop
    // so that the snapshot every quad takes does not walk the stack.
    static GUIQuadState* mpTopState;
};
