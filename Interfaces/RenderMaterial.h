#pragma once
// A material of the renderer, used by slot. The GUI's drawers use the operations below in
// interface order; the renderer owns what they do inside. Slots the GUI never calls are fillers
// so that `release` stays at slot 96.
class RenderGeometryBase;
class RenderTexture;

class RenderMaterial {
public:
    virtual void setUp() = 0;                  // 0: once, right after a drawer takes the material
    virtual void guiOptionA(bool enable) = 0;  // 1
    virtual void guiOptionB(bool enable) = 0;  // 2
    virtual void commitSettings() = 0;         // 3
    virtual void beginGeometry() = 0;          // 4: before the four streams are bound
    // 5-8: the streams are read in place at every draw, so the records must outlive the binding.
    virtual void bindTexCoordStream(const char* name, RenderGeometryBase* geometry) = 0;  // 5
    virtual void bindColorStream(const char* name, RenderGeometryBase* geometry) = 0;     // 6
    virtual void bindIndexStream(const char* name, RenderGeometryBase* geometry) = 0;     // 7
    virtual void bindVertexStream(const char* name, RenderGeometryBase* geometry) = 0;    // 8
    // 9: stores in *slot the address of the material's texture for that parameter, or null;
    // the caller writes texture objects there. True when the parameter exists.
    virtual bool findTextureParameter(const char* name, RenderTexture*** slot) = 0;
    // clang-format off
    virtual void slot10() {} virtual void slot11() {} virtual void slot12() {}
    virtual void slot13() {} virtual void slot14() {} virtual void slot15() {}
    virtual void slot16() {} virtual void slot17() {} virtual void slot18() {}
    virtual void slot19() {} virtual void slot20() {} virtual void slot21() {}
    virtual void slot22() {} virtual void slot23() {} virtual void slot24() {}
    virtual void slot25() {} virtual void slot26() {} virtual void slot27() {}
    virtual void slot28() {} virtual void slot29() {} virtual void slot30() {}
    virtual void slot31() {} virtual void slot32() {} virtual void slot33() {}
    virtual void slot34() {} virtual void slot35() {} virtual void slot36() {}
    virtual void slot37() {} virtual void slot38() {} virtual void slot39() {}
    virtual void slot40() {} virtual void slot41() {} virtual void slot42() {}
    virtual void slot43() {} virtual void slot44() {} virtual void slot45() {}
    virtual void slot46() {} virtual void slot47() {} virtual void slot48() {}
    virtual void slot49() {} virtual void slot50() {} virtual void slot51() {}
    virtual void slot52() {} virtual void slot53() {} virtual void slot54() {}
    virtual void slot55() {} virtual void slot56() {} virtual void slot57() {}
    virtual void slot58() {} virtual void slot59() {} virtual void slot60() {}
    virtual void slot61() {} virtual void slot62() {} virtual void slot63() {}
    virtual void slot64() {} virtual void slot65() {} virtual void slot66() {}
    virtual void slot67() {} virtual void slot68() {} virtual void slot69() {}
    virtual void slot70() {} virtual void slot71() {} virtual void slot72() {}
    virtual void slot73() {} virtual void slot74() {} virtual void slot75() {}
    virtual void slot76() {} virtual void slot77() {} virtual void slot78() {}
    virtual void slot79() {} virtual void slot80() {} virtual void slot81() {}
    virtual void slot82() {} virtual void slot83() {} virtual void slot84() {}
    virtual void slot85() {} virtual void slot86() {} virtual void slot87() {}
    virtual void slot88() {} virtual void slot89() {} virtual void slot90() {}
    virtual void slot91() {} virtual void slot92() {} virtual void slot93() {}
    virtual void slot94() {} virtual void slot95() {}
    // clang-format on
    virtual void release() = 0;  // 96: the holder lets the material go

protected:
    ~RenderMaterial() = default;  // only through release()
};
