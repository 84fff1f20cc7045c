/*
 * Samples five keys as held or not; their order in the braces must match the members of
 * MovementKeys.
 */
#include "physics/player_input.h"

#include <GLFW/glfw3.h>

namespace vantreval {

MovementKeys pollMovementKeys(GLFWwindow* window) {
    auto held = [window](int key) { return glfwGetKey(window, key) == GLFW_PRESS; };
    return {held(GLFW_KEY_W), held(GLFW_KEY_S), held(GLFW_KEY_A), held(GLFW_KEY_D),
            held(GLFW_KEY_SPACE)};
}

} // namespace vantreval
