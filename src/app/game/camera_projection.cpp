/*
 * Builds the perspective matrix for a vertical angle and an aspect, measuring the near plane's
 * corner against the default view's to decide how near it must be.
 */
#include "app/game/camera_projection.h"

#include <algorithm>
#include <cmath>

namespace vantreval {

float nearPlaneCornerDistance(float fieldOfViewDegrees, float aspect, float nearPlane) {
    const float halfHeight = std::tan(glm::radians(fieldOfViewDegrees) * 0.5f);
    // At 60 degrees, aspect 1 and near 0.1 the half height is 0.577, so the corner lies 0.129
    // away.
    return nearPlane * std::sqrt(1.0f + halfHeight * halfHeight * (1.0f + aspect * aspect));
}

float nearPlaneFor(float fieldOfViewDegrees) {
    constexpr float near = 0.1f;
    if (fieldOfViewDegrees <= defaultFieldOfView) return near;
    // At 100 degrees the corner factors are 1.774 and 3.186, so the near plane comes in to about
    // 0.056.
    return near * nearPlaneCornerDistance(defaultFieldOfView, widestAspect, 1.0f) /
           nearPlaneCornerDistance(fieldOfViewDegrees, widestAspect, 1.0f);
}

glm::mat4 makeCameraProjection(float aspect, float fieldOfViewDegrees) {
    // 60 degrees is written as it always was, so the default's matrix is the same to the bit.
    const float fov = fieldOfViewDegrees == defaultFieldOfView
                          ? 1.0471976f
                          : glm::radians(std::clamp(fieldOfViewDegrees, narrowestFieldOfView,
                                                    widestFieldOfView));
    return glm::perspective(fov, aspect, nearPlaneFor(fieldOfViewDegrees), 100.0f);
}

} // namespace vantreval
