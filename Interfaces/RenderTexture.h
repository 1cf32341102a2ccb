#pragma once
// A texture of the renderer, used by slot. Textures come from the engine service `loadTexture`
// and go back through `releaseTexture`; video textures (RenderVideoTexture.h) share the first ten
// slots, so one can stand wherever a texture is expected.
#include <cstdint>

// The record slot 9 fills. The caller sets the size and the request bytes; the texture writes
// its pixel size.
struct RenderTextureDescription {
    uint32_t size;        // 0-3: sizeof, 24
    uint8_t request[3];   // 4-6: set to 1 by the caller
    uint8_t reserved7;    // 7: 0
    uint16_t reserved8;   // 8-9: 0
    uint16_t reserved10;  // 10-11: 0
    uint32_t width;       // 12-15: filled by the texture
    uint32_t height;      // 16-19: filled by the texture
    uint32_t reserved20;  // 20-23: 0
};
static_assert(sizeof(RenderTextureDescription) == 24, "the texture description is 24 bytes");

// A description ready to hand to `describe`: size 24, request bytes 1, everything else 0.
inline RenderTextureDescription makeTextureDescriptionRequest() {
    RenderTextureDescription description = {};
    description.size = sizeof(RenderTextureDescription);
    description.request[0] = description.request[1] = description.request[2] = 1;
    return description;
}

class RenderTexture {
public:
    virtual void slot0() {}
    virtual void slot1() {}
    // 2: for video textures; engine textures go back through the `releaseTexture` service.
    virtual void release() = 0;
    // clang-format off
    virtual void slot3() {} virtual void slot4() {} virtual void slot5() {}
    virtual void slot6() {} virtual void slot7() {} virtual void slot8() {}
    // clang-format on
    virtual void describe(RenderTextureDescription* description) = 0;  // 9

protected:
    ~RenderTexture() = default;
};
