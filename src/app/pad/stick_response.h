#pragma once
// How raw stick and trigger values become input: a radial dead zone that
// swallows the resting noise of a worn stick without a jump at its edge, and
// triggers mapped from their resting -1 to 0.
#include <glm/glm.hpp>

namespace vantreval {

struct DeadZone {
    float inner = 0.18f; // below this length the stick counts as centred
    float outer = 0.95f; // from here on it counts as fully pushed
};

// Zero under `inner`; from there the length grows from 0 to 1 at `outer`
// and stays 1 beyond it, along the stick's own direction.
glm::vec2 applyDeadZone(glm::vec2 stick, DeadZone zone = {});

// A trigger's -1 (rest) .. 1 (pulled) as 0 .. 1; out-of-range readings are clamped.
float triggerPull(float raw);

} // namespace vantreval
