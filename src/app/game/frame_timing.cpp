#include "app/game/frame_timing.h"

#include <numeric>

namespace vantreval {

FrameTiming frameTiming;

void FrameTiming::start(float now) {
    lastFrameTime = now;
    elapsed = 0.0f;
    deltaTime = 0.0f;
}

void FrameTiming::update(float now) {
    deltaTime = now - lastFrameTime;
    lastFrameTime = now;
    elapsed += deltaTime;

    frameTimes.push_back(deltaTime);
    if (frameTimes.size() > historyLength) frameTimes.pop_front();

    const float sum = std::accumulate(frameTimes.begin(), frameTimes.end(), 0.0f);
    const float average = sum / static_cast<float>(frameTimes.size());
    // Frames faster than the timer's resolution average to zero; a rate of
    // "infinity" has no integer form, so the figure keeps its last value then.
    if (average > 0.0f) fps = static_cast<int>(1.0f / average);
}

} // namespace vantreval
