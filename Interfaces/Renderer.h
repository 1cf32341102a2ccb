#pragma once
// The renderer object of "Pictor.dll", used by slot. The launcher completes the first
// interface's slots from the start-up and display-opening calls it makes; the second interface
// is a virtually inherited base whose operation 2 draws a material (the GUI's drawers call it
// with 4 and the material).
class RenderMaterial;

class RenderOutput {
public:
    virtual void op0(int value) = 0;                                   // 0: called with 5 after a display opens
    virtual void op1() = 0;                                            // 1
    virtual void drawMaterial(int mode, RenderMaterial* material) = 0; // 2: the GUI passes mode 4
    virtual int op3() = 0;                                             // 3: launcher services word 8
    virtual int op4() = 0;                                             // 4: word 9, and every inactive frame

protected:
    ~RenderOutput() = default;  // released through the renderer's own release slot
};
