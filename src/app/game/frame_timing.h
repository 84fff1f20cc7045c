#pragma once
// Frame duration, running time and the frame-rate figure, updated once a frame.
#include <cstddef>
#include <deque>

namespace vantreval {

struct FrameTiming {
    float lastFrameTime = 0.0f; // timer reading at the previous update
    float deltaTime = 0.0f;     // duration of the previous frame
    float elapsed = 0.0f;       // sum of all deltaTime values
    std::deque<float> frameTimes;
    std::size_t historyLength = 180; // 3 x refresh rate
    int fps = 0;

    // First timer reading: the clock starts here, nothing has elapsed yet.
    void start(float now);
    // One frame's update from the current timer reading.
    void update(float now);
};

// The game's timing figures, read by every update of a frame.
extern FrameTiming frameTiming;

} // namespace vantreval
