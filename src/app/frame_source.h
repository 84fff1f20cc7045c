#pragma once
// What a frame reads from the outside world: the clock and the held movement
// keys. The game passes GLFW's; a test passes a scripted source with a fixed
// time step.
#include "physics/player_input.h"

struct GLFWwindow;

namespace vantreval {

class FrameSource {
public:
    virtual ~FrameSource() = default;
    // Seconds on the game's clock.
    virtual float now() = 0;
    virtual MovementKeys movementKeys() = 0;
};

class GlfwFrameSource : public FrameSource {
public:
    explicit GlfwFrameSource(GLFWwindow* window) : window_(window) {}
    float now() override;
    MovementKeys movementKeys() override;

private:
    GLFWwindow* window_;
};

} // namespace vantreval
