/*
 * Shapes raw stick and trigger readings, turning non-finite ones into no input.
 */
#include "app/pad/stick_response.h"

#include <algorithm>
#include <cmath>

namespace vantreval {

glm::vec2 applyDeadZone(glm::vec2 stick, DeadZone zone) {
    const float length = glm::length(stick);
    if (!(length > zone.inner) || !std::isfinite(length)) return glm::vec2(0.0f);
    // With the default zone a length of 0.565 becomes 0.385 / 0.77 = 0.5.
    const float scaled = std::min((length - zone.inner) / (zone.outer - zone.inner), 1.0f);
    return stick * (scaled / length);
}

float triggerPull(float raw) {
    if (!std::isfinite(raw)) return 0.0f;
    return std::clamp((raw + 1.0f) * 0.5f, 0.0f, 1.0f);
}

} // namespace vantreval
