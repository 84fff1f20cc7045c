#pragma once
// How the player looks: a copy of the walking Model, stood where the run's
// capsule is and turned along the view. The run moves the body; this only draws.
#include "model/model.h"

#include <glm/glm.hpp>

namespace vantreval {

class Shader;

struct PlayerFigure {
    Model model;
    glm::mat4 modelMatrix{1.0f};

    // Faces `viewDirection`, with the feet under the capsule centre `at`.
    void face(const glm::vec3& at, const glm::vec3& viewDirection);
    // Draws with `shader`, which the caller has in use with its other
    // uniforms set, at the matrix the last `face` placed.
    void draw(Shader& shader) const;
};

} // namespace vantreval
