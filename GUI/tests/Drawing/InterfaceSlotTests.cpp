// The material, texture and video-texture objects are used by slot across the renderer's
// boundary: each operation must sit at its documented position in the virtual table. A filler
// slot miscounted shifts every operation after it, so these positions are checked directly.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Interfaces/RenderMaterial.h"
#include "Interfaces/RenderTexture.h"
#include "Interfaces/RenderVideoTexture.h"
#include "Interfaces/Renderer.h"

namespace {

// The Itanium C++ ABI (gcc and clang on Linux) represents a pointer to a virtual member
// function as 1 + the byte offset of its slot in the virtual table.
template <class MemberFunction>
long slotOf(MemberFunction function) {
    struct Representation {
        uintptr_t pointer;
        ptrdiff_t adjustment;
    } representation;
    static_assert(sizeof(function) == sizeof(representation), "Itanium member function pointer");
    std::memcpy(&representation, &function, sizeof(representation));
    if ((representation.pointer & 1) == 0) return -1;  // not virtual
    return static_cast<long>((representation.pointer - 1) / sizeof(void*));
}

TEST(InterfaceSlotTest, MaterialOperationsSitInInterfaceOrderWithReleaseAt96) {
    EXPECT_EQ(slotOf(&RenderMaterial::setUp), 0);
    EXPECT_EQ(slotOf(&RenderMaterial::guiOptionA), 1);
    EXPECT_EQ(slotOf(&RenderMaterial::guiOptionB), 2);
    EXPECT_EQ(slotOf(&RenderMaterial::commitSettings), 3);
    EXPECT_EQ(slotOf(&RenderMaterial::beginGeometry), 4);
    EXPECT_EQ(slotOf(&RenderMaterial::bindTexCoordStream), 5);
    EXPECT_EQ(slotOf(&RenderMaterial::bindColorStream), 6);
    EXPECT_EQ(slotOf(&RenderMaterial::bindIndexStream), 7);
    EXPECT_EQ(slotOf(&RenderMaterial::bindVertexStream), 8);
    EXPECT_EQ(slotOf(&RenderMaterial::findTextureParameter), 9);
    EXPECT_EQ(slotOf(&RenderMaterial::release), 96);
}

TEST(InterfaceSlotTest, TextureAndVideoTextureSlots) {
    EXPECT_EQ(slotOf(&RenderTexture::release), 2);
    EXPECT_EQ(slotOf(&RenderTexture::describe), 9);
    EXPECT_EQ(slotOf(&RenderVideoTexture::release), 2);
    EXPECT_EQ(slotOf(&RenderVideoTexture::describe), 9);
    EXPECT_EQ(slotOf(&RenderVideoTexture::open), 13);
    EXPECT_EQ(slotOf(&RenderVideoTexture::setLooping), 14);
    EXPECT_EQ(slotOf(&RenderVideoTexture::setAudio), 15);
    EXPECT_EQ(slotOf(&RenderVideoTexture::play), 16);
    EXPECT_EQ(slotOf(&RenderVideoTexture::stop), 18);
    EXPECT_EQ(slotOf(&RenderVideoTexture::update), 19);
    EXPECT_EQ(slotOf(&RenderVideoTexture::setFrameCallback), 21);
    EXPECT_EQ(slotOf(&RenderVideoTexture::getFrameSize), 22);
}

TEST(InterfaceSlotTest, RendererDrawsThroughOperationTwoOfItsSecondInterface) {
    EXPECT_EQ(slotOf(&RenderOutput::drawMaterial), 2);
}

TEST(InterfaceSlotTest, TextureDescriptionRequestLayout) {
    const RenderTextureDescription request = makeTextureDescriptionRequest();
    unsigned char bytes[24];
    std::memcpy(bytes, &request, sizeof(bytes));
    const unsigned char expected[24] = {24, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0,
                                        0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(bytes, expected, sizeof(bytes)), 0);
    EXPECT_EQ(offsetof(RenderTextureDescription, width), 12u);
    EXPECT_EQ(offsetof(RenderTextureDescription, height), 16u);
}

}  // namespace
