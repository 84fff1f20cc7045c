#pragma once
// The movement keys the player polls each frame, read behind this seam so that
// the player's update runs without a window in tests.
struct GLFWwindow;

namespace vantreval {

struct MovementKeys {
    bool forward = false; // W
    bool back = false;    // S
    bool left = false;    // A
    bool right = false;   // D
    bool jump = false;    // Space
};

// Which movement keys GLFW reports as pressed on `window`.
MovementKeys pollMovementKeys(GLFWwindow* window);

} // namespace vantreval
