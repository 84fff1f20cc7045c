#pragma once
// What the player's update is asked to do in one frame.
#include <glm/glm.hpp>

namespace vantreval {

struct PlayerControls {
    // Relative to the camera: x right, y forward; each term scales the walk
    // speed, so (1, 1) walks a diagonal sqrt(2) times as fast.
    glm::vec2 move{0.0f};
    bool jump = false;
};

} // namespace vantreval
