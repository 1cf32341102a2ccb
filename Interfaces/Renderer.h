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

class RenderPlatformInfo;
class RenderSettings;

// The renderer object that `CreateRender` returns. The launcher drives it through the slots
// below; slots nobody in the system calls are fillers so that `release` stays at slot 27. The
// drawing operations are on the virtually inherited second interface, `RenderOutput`.
class Renderer : public virtual RenderOutput {
public:
    virtual bool initialize(RenderPlatformInfo* platformInfo) = 0;   // 0: before any display opens
    virtual void applyFeatures(RenderSettings* settings) = 0;        // 1: take the wanted mode
    virtual bool readFeatures(RenderSettings* settings) = 0;         // 2: report the current mode
    virtual bool openDisplay(RenderPlatformInfo* platformInfo) = 0;  // 3: creates the window through
                                                                     //    the platform-info callbacks
    virtual void slot4() {}
    virtual void closeDisplay(RenderPlatformInfo* platformInfo) = 0;  // 5
    virtual void slot6() {} virtual void slot7() {} virtual void slot8() {}
    virtual void slot9() {} virtual void slot10() {} virtual void slot11() {}
    virtual void slot12() {} virtual void slot13() {} virtual void slot14() {}
    virtual void slot15() {} virtual void slot16() {} virtual void slot17() {}
    virtual void slot18() {} virtual void slot19() {} virtual void slot20() {}
    virtual void slot21() {} virtual void slot22() {} virtual void slot23() {}
    virtual void slot24() {} virtual void slot25() {} virtual void slot26() {}
    virtual void release() = 0;                                       // 27: the launcher lets it go

protected:
    ~Renderer() = default;
};
