#include "render/render_scale_control.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace vantreval {

RenderScaleControl::RenderScaleControl(const ScaleControlSettings& settings, float start)
    : settings_(settings), scale_(std::clamp(start, settings.floor, settings.ceiling)) {}

float RenderScaleControl::update(float frameMs) {
    scaleSum_ += scale_;
    ++updates_;
    if (barredFor_ > 0) --barredFor_;
    recent_[static_cast<std::size_t>(recentCount_ % judgedFrames)] = frameMs;
    ++recentCount_;
    // The first frame at a new scale was drawn while the change was made:
    // judge only once the window holds frames of the new scale alone.
    if (recentCount_ < judgedFrames + 1) return scale_;
    const float mean = std::accumulate(recent_.begin(), recent_.end(), 0.0f) / judgedFrames;
    if (mean > settings_.targetFrameMs * slowerThan && scale_ > settings_.floor) {
        const bool sameAsBefore = std::abs(barredFrom_ - scale_) < 0.001f;
        barLength_ =
            sameAsBefore ? std::min(barLength_ * 2, 100 * rememberSlowFor) : rememberSlowFor;
        barredFrom_ = scale_;
        barredFor_ = barLength_;
        // Far too slow: two steps at once.
        const float step = mean > settings_.targetFrameMs * 1.5f ? 2.0f * scaleStep : scaleStep;
        change(std::max(settings_.floor, scale_ - step));
    } else if (mean < settings_.targetFrameMs * fasterThan && scale_ < settings_.ceiling) {
        const float next = std::min(settings_.ceiling, scale_ + scaleStep);
        if (barredFor_ == 0 || next < barredFrom_ - 0.001f) change(next);
    }
    return scale_;
}

void RenderScaleControl::change(float to) {
    // Whole hundredths, so repeated steps do not drift.
    scale_ = std::clamp(std::round(to * 100.0f) / 100.0f, settings_.floor, settings_.ceiling);
    recentCount_ = 0;
}

float RenderScaleControl::averageScale() const {
    return updates_ == 0 ? scale_ : static_cast<float>(scaleSum_ / static_cast<double>(updates_));
}

float targetFrameMs(int targetFps, bool softwareRenderer, int refreshRate) {
    if (targetFps > 0) return 1000.0f / static_cast<float>(targetFps);
    if (softwareRenderer) return 1000.0f / softwareTargetFps;
    return 1000.0f / static_cast<float>(refreshRate > 0 ? refreshRate : 60);
}

} // namespace vantreval
