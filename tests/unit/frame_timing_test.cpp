#include "app/game/frame_timing.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameTiming, RateIsTheTruncatedAverageOverTheCappedHistory) {
    vantreval::FrameTiming timing;
    timing.historyLength = 3;
    EXPECT_EQ(timing.fps, 0);
    // One slow frame of 0.5 s, then frames of 0.125 s: once three fast ones
    // have come, the slow one has left the history.
    for (float dt : {0.5f, 0.125f, 0.125f})
        timing.update(dt);
    EXPECT_EQ(timing.fps, 4); // 0.75 / 3
    timing.update(0.125f);
    EXPECT_EQ(timing.frameTimes.size(), 3u);
    EXPECT_EQ(timing.fps, 8);
}

TEST(FrameTiming, FramesFasterThanTheTimerKeepTheLastRate) {
    vantreval::FrameTiming timing;
    timing.update(0.0f);
    EXPECT_EQ(timing.fps, 0);
    timing.update(0.25f);
    EXPECT_EQ(timing.fps, 8); // average of 0 and 0.25
}

} // namespace
