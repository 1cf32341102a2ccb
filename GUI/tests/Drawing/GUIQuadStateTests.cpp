// The drawing state stack: colour modulation as elements nest, the root time stamp, and the
// report when states are closed out of order.
#include <gtest/gtest.h>

#include <string>

#include "GUI/Drawing/GUIQuad.h"
#include "GUI/Drawing/GUIQuadState.h"
#include "Platform/Diagnostics.h"
#include "Platform/Time.h"

namespace {

// Stands in for the millisecond clock: a test assigns it and the next getTime() returns that
// value. It sits at namespace scope because setTimeSource takes a plain function pointer, which
// cannot carry state of its own.
uint32_t fakeNow = 1000;
uint32_t fakeClock() { return fakeNow; }

// Collects diagnostic text by appending, so a report delivered in several pieces can still be
// searched as one string.
std::string reports;
void captureReport(const char* text) { reports += text; }

// The state stack is static and outlives each test, so the fixture restores the clock and the sink
// and checks that the stack is empty again. A leftover state would become the parent of whatever
// the next test creates.
class GUIQuadStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        fakeNow = 1000;
        setTimeSource(&fakeClock);
        reports.clear();
        setDiagnosticSink(&captureReport);
    }
    void TearDown() override {
        setTimeSource(nullptr);
        setDiagnosticSink(nullptr);
        EXPECT_EQ(GUIQuadState::getDepth(), 0) << "a test left a state pushed";
    }
};

TEST_F(GUIQuadStateTest, SnapshotWithNothingPushedIsOpaqueWhiteAndStampsTheRoot) {
    fakeNow = 5000;
    // Passing false reads the current colour without pushing, so the depth stays 0; with an empty
    // stack it still stamps the root.
    GUIQuadState snapshot(false);
    EXPECT_EQ(snapshot.color.red, 255);
    EXPECT_EQ(snapshot.color.green, 255);
    EXPECT_EQ(snapshot.color.blue, 255);
    EXPECT_EQ(snapshot.color.alpha, 255);
    EXPECT_EQ(GUIQuadState::getRootTimeStamp(), 5000u);
    EXPECT_EQ(GUIQuadState::getDepth(), 0);
}

TEST_F(GUIQuadStateTest, PushedModulationReachesLaterSnapshots) {
    GUIQuadState element(true);
    const RenderColor halfRed = {255, 255, 128, 255};  // blue, green, red, alpha
    element.modulateColor(&halfRed, false);
    GUIQuadState snapshot(false);
    // Channels multiply as a * b / 256, rounded down: 255 * 128 / 256 gives 127, and 255 * 255 /
    // 256 gives 254, so even a full factor costs one step.
    EXPECT_EQ(snapshot.color.red, 127);
    EXPECT_EQ(snapshot.color.green, 254);
    EXPECT_EQ(snapshot.color.blue, 254);
    EXPECT_EQ(snapshot.color.alpha, 254);

    RenderColor quad = {100, 100, 100, 100};
    EXPECT_TRUE(snapshot.modulateQuadColor(&quad));
    EXPECT_EQ(quad.red, 49);    // 127 * 100 / 256
    EXPECT_EQ(quad.green, 99);  // 254 * 100 / 256
}

TEST_F(GUIQuadStateTest, ReplaceSetsTheColourExactlyEvenBrighter) {
    GUIQuadState outer(true);
    const RenderColor dim = {10, 20, 30, 40};
    // True replaces the inherited colour instead of multiplying by it. Multiplying could only
    // darken, so the inner state could not get from 10 to 200 that way.
    outer.modulateColor(&dim, true);
    GUIQuadState inner(true);
    const RenderColor bright = {200, 210, 220, 230};
    inner.modulateColor(&bright, true);
    GUIQuadState snapshot(false);
    EXPECT_EQ(snapshot.color.blue, 200);
    EXPECT_EQ(snapshot.color.green, 210);
    EXPECT_EQ(snapshot.color.red, 220);
    EXPECT_EQ(snapshot.color.alpha, 230);
}

TEST_F(GUIQuadStateTest, TransparentStateIsInvisibleAndDropsQuads) {
    GUIQuadState state(true);
    const RenderColor clear = {255, 255, 255, 0};
    state.modulateColor(&clear, true);
    EXPECT_TRUE(state.isInvisible());
    RenderColor quad = {255, 255, 255, 255};
    // False tells the caller to skip the quad, although the quad itself is opaque.
    EXPECT_FALSE(state.modulateQuadColor(&quad));
}

TEST_F(GUIQuadStateTest, ClosingTheLastPushedStateStartsANewRoot) {
    {
        GUIQuadState outer(true);
        const RenderColor dim = {0, 0, 0, 255};
        outer.modulateColor(&dim, true);
        EXPECT_EQ(GUIQuadState::getDepth(), 1);
        fakeNow = 2000;
        // Created at 2000 while outer is on the stack, so it inherits black and the root stamp
        // stays at 1000.
        GUIQuadState child(false);
        EXPECT_EQ(child.color.red, 0);
        EXPECT_EQ(GUIQuadState::getRootTimeStamp(), 1000u) << "a child state is not a root";
    }
    EXPECT_EQ(GUIQuadState::getDepth(), 0);
    fakeNow = 3000;
    GUIQuadState fresh(true);
    EXPECT_EQ(fresh.color.red, 255);
    EXPECT_EQ(GUIQuadState::getRootTimeStamp(), 3000u);
}

TEST_F(GUIQuadStateTest, ClosingOutOfOrderReportsTheAssertion) {
    // Allocated on the heap because automatic objects are destroyed in reverse order and could not
    // be closed out of order.
    auto* outer = new GUIQuadState(true);
    auto* inner = new GUIQuadState(true);
    delete outer;  // inner is still on top
    EXPECT_NE(reports.find("mpStateStack->pop() == this"), std::string::npos) << reports;
    EXPECT_NE(reports.find("GUIQuad"), std::string::npos);
    EXPECT_NE(reports.find("402"), std::string::npos);
    // Without this the next search would match the first report.
    reports.clear();
    delete inner;  // the stack held only the outer one, which is gone: reported, then emptied
    EXPECT_NE(reports.find("mpStateStack->pop() == this"), std::string::npos);
    EXPECT_EQ(GUIQuadState::getDepth(), 0);
}

TEST_F(GUIQuadStateTest, RootTimeStampTellsWhatWasDrawnBeforeAnInvalidation) {
    GUIQuadState manager(true);
    const uint32_t drawnBefore = getTime();
    fakeNow = 1500;
    GUIQuadState::invalidateAll();
    EXPECT_TRUE(GUIQuadState::isBeforeRootTimeStamp(drawnBefore));
    // A time equal to the stamp does not count as before it.
    EXPECT_FALSE(GUIQuadState::isBeforeRootTimeStamp(getTime()));
    fakeNow = 1600;
    EXPECT_FALSE(GUIQuadState::isBeforeRootTimeStamp(getTime()));
    // Across the wrap of the millisecond clock.
    fakeNow = 0xFFFFFFF0u;
    GUIQuadState::invalidateAll();
    EXPECT_TRUE(GUIQuadState::isBeforeRootTimeStamp(0xFFFFFF00u));
    // 0x10 comes 32 ms after the stamp 0xFFFFFFF0 once the clock wraps; a plain unsigned
    // comparison would call it earlier.
    EXPECT_FALSE(GUIQuadState::isBeforeRootTimeStamp(0x10u));
}

TEST(GUIQuadTest, NewAndResetQuadsShowTheWholeTextureInOpaqueWhite) {
    GUIQuad quad;
    EXPECT_EQ(quad.screen.left, 0.0f);
    EXPECT_EQ(quad.screen.bottom, 0.0f);
    EXPECT_EQ(quad.texture.left, 0.0f);
    EXPECT_EQ(quad.texture.top, 0.0f);
    EXPECT_EQ(quad.texture.right, 1.0f);
    EXPECT_EQ(quad.texture.bottom, 1.0f);
    EXPECT_EQ(quad.color.alpha, 255);
    EXPECT_EQ(quad.color.red, 255);

    // Takes width and height, so the right edge is 10 + 30 and the bottom 20 + 40.
    quad.screen.setLTWH(10, 20, 30, 40);
    quad.screen.setAngle(1.0f);
    quad.texture.setAngle(2.0f);
    quad.setColor(1, 2, 3, 4);
    EXPECT_EQ(quad.screen.right, 40.0f);
    EXPECT_EQ(quad.screen.bottom, 60.0f);
    quad.reset();
    EXPECT_EQ(quad.screen.right, 0.0f);
    EXPECT_EQ(quad.texture.right, 1.0f);
    EXPECT_EQ(quad.color.red, 255);
    EXPECT_EQ(quad.screen.angle, 1.0f) << "reset keeps the angles";
    EXPECT_EQ(quad.texture.angle, 2.0f);
}

TEST(GUIQuadTest, TexturePixelsBecomeFractionsOnlyWithAKnownSize) {
    GUIQuad quad;
    // One unknown dimension leaves both axes at the whole texture: bottom stays 1 rather than 32 /
    // 128.
    quad.setTextureRectPixels(0, 0, 64, 32, 0, 128);
    EXPECT_EQ(quad.texture.right, 1.0f);
    EXPECT_EQ(quad.texture.bottom, 1.0f);
    // The third and fourth values are edges, not sizes: right is 40 / 128, not (10 + 40) / 128.
    quad.setTextureRectPixels(10, 20, 40, 60, 128, 64);
    EXPECT_FLOAT_EQ(quad.texture.left, 10.0f / 128);
    EXPECT_FLOAT_EQ(quad.texture.top, 20.0f / 64);
    EXPECT_FLOAT_EQ(quad.texture.right, 40.0f / 128);
    EXPECT_FLOAT_EQ(quad.texture.bottom, 60.0f / 64);
}

}  // namespace
