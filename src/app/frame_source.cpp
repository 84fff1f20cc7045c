/*
 * Supplies the frame's clock and the held movement keys straight from GLFW.
 */
#include "app/frame_source.h"

#include <GLFW/glfw3.h>

namespace vantreval {

float GlfwFrameSource::now() {
    return static_cast<float>(glfwGetTime());
}

MovementKeys GlfwFrameSource::movementKeys() {
    return pollMovementKeys(window_);
}

} // namespace vantreval
