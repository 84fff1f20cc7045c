#pragma once
// The frame-rate figure: the average over the latest frames' real durations.
#include <cstddef>
#include <deque>

namespace vantreval {

struct FrameTiming {
    std::deque<float> frameTimes;
    std::size_t historyLength = 180; // 3 x refresh rate
    int fps = 0;

    // One frame's real duration.
    void update(float frameSeconds);
};

} // namespace vantreval
