#pragma once
// The camera's projection for a window of this aspect: a vertical field of
// view of 60 degrees, near plane 0.1, far plane 100.
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace vantreval {

inline glm::mat4 makeCameraProjection(float aspect) {
    return glm::perspective(1.0471976f, aspect, 0.1f, 100.0f);
}

} // namespace vantreval
