#include "app/game/frame_timing.h"

#include <numeric>

namespace vantreval {

void FrameTiming::update(float frameSeconds) {
    frameTimes.push_back(frameSeconds);
    if (frameTimes.size() > historyLength) frameTimes.pop_front();

    const float sum = std::accumulate(frameTimes.begin(), frameTimes.end(), 0.0f);
    const float average = sum / static_cast<float>(frameTimes.size());
    // Frames faster than the timer's resolution average to zero; a rate of
    // "infinity" has no integer form, so the figure keeps its last value then.
    if (average > 0.0f) fps = static_cast<int>(1.0f / average);
}

} // namespace vantreval
