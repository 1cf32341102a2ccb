#pragma once
// What a video texture with no movie open answers, whatever was asked of it.
#include <gtest/gtest.h>

#include "Interfaces/RenderVideoTexture.h"

// Nothing plays, updates or stops, and the frame is one pixel.
inline void expectNoMovieOpen(RenderVideoTexture* video) {
    EXPECT_EQ(0, video->play());
    EXPECT_EQ(0, video->update());
    EXPECT_EQ(0, video->stop());
    unsigned w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    video->getFrameSize(&w1, &h1, &w2, &h2);
    EXPECT_EQ(1u, w1 * h1 * w2 * h2);
}
