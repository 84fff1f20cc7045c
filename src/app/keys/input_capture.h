#pragma once
// Waiting for the key or pad button a rebound action is to take: the next
// press of either, and nothing else, is caught (a button already held when
// the wait starts counts only once let go and pressed again).
#include "app/keys/key_bindings.h"

#include <array>
#include <optional>
#include <string>

namespace vantreval {

inline constexpr int capturedPadButtons = 15; // GLFW's gamepad buttons

class InputCapture {
public:
    void start(std::string action);
    void stop() { action_.reset(); }
    bool waiting() const { return action_.has_value() && !caught_; }
    const std::optional<std::string>& action() const { return action_; }

    // A key went down; true when it was caught (it then does nothing else).
    bool key(int glfwKey);
    // The pad's buttons now (none: no pad).
    void pad(const std::optional<std::array<bool, capturedPadButtons>>& buttons);

    struct Caught {
        std::string action;
        BoundInput input;
    };
    // The action and what was pressed for it, once; the wait is then over.
    std::optional<Caught> take();

private:
    std::optional<std::string> action_;
    std::optional<BoundInput> caught_;
    std::array<bool, capturedPadButtons> held_{}; // down at the last reading
    bool padSeen_ = false;
};

} // namespace vantreval
