/*
 * Runs one wait at a time: start() names the action, key() or pad() catches the first new press,
 * and take() hands both over and ends the wait.
 */
#include "app/keys/input_capture.h"

namespace vantreval {

void InputCapture::start(std::string action) {
    action_ = std::move(action);
    caught_.reset();
    padSeen_ = false; // the next reading only tells what is held already
}

bool InputCapture::key(int glfwKey) {
    if (!waiting()) return false;
    caught_ = keyInput(glfwKey);
    return true;
}

void InputCapture::pad(const std::optional<std::array<bool, capturedPadButtons>>& buttons) {
    if (!buttons) {
        // Without a pad nothing is held, so a button down when one appears counts as a new press.
        held_.fill(false);
        padSeen_ = true;
        return;
    }
    if (waiting() && padSeen_)
        for (int i = 0; i < capturedPadButtons; ++i)
            if ((*buttons)[static_cast<size_t>(i)] && !held_[static_cast<size_t>(i)]) {
                caught_ = padInput(i);
                break;
            }
    // Stored after the comparison, which needs the previous reading to tell a press from a hold.
    held_ = *buttons;
    padSeen_ = true;
}

std::optional<InputCapture::Caught> InputCapture::take() {
    if (!action_ || !caught_) return std::nullopt;
    Caught caught{*action_, *caught_};
    action_.reset();
    caught_.reset();
    return caught;
}

} // namespace vantreval
