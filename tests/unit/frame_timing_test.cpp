#include "app/game/frame_timing.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameTiming, FirstFrameUsesTheTimeSinceTheFirstReading) {
    vantreval::FrameTiming timing;
    timing.start(10.0f);
    EXPECT_EQ(timing.deltaTime, 0.0f);
    EXPECT_EQ(timing.fps, 0);
    timing.update(10.5f);
    EXPECT_FLOAT_EQ(timing.deltaTime, 0.5f);
    EXPECT_FLOAT_EQ(timing.elapsed, 0.5f);
    EXPECT_EQ(timing.fps, 2);
}

TEST(FrameTiming, RateIsTheTruncatedAverageOverTheCappedHistory) {
    vantreval::FrameTiming timing;
    timing.historyLength = 3;
    timing.start(0.0f);
    // One slow frame of 0.5 s, then frames of 0.125 s: once three fast ones
    // have come, the slow one has left the history.
    float now = 0.0f;
    for (float dt : {0.5f, 0.125f, 0.125f})
        timing.update(now += dt);
    EXPECT_EQ(timing.fps, 4); // 0.75 / 3
    timing.update(now += 0.125f);
    EXPECT_EQ(timing.frameTimes.size(), 3u);
    EXPECT_EQ(timing.fps, 8);
    EXPECT_FLOAT_EQ(timing.elapsed, 0.875f);
}

TEST(FrameTiming, FramesFasterThanTheTimerKeepTheLastRate) {
    vantreval::FrameTiming timing;
    timing.start(1.0f);
    timing.update(1.0f);
    EXPECT_EQ(timing.fps, 0);
    timing.update(1.25f);
    EXPECT_EQ(timing.fps, 8); // average of 0 and 0.25
}

} // namespace
