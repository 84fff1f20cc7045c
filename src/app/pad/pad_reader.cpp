#include "app/pad/pad_reader.h"

#include "physics/camera.h"

namespace vantreval {

std::array<bool, PadReader::inputCount> PadReader::downNow(const PadState& state) const {
    std::array<bool, inputCount> down{};
    for (int i = 0; i < padButtonCount; ++i)
        down[i] = state.buttons[i];
    down[leftTriggerInput] = triggerPull(state.axis(PadAxis::leftTrigger)) > triggerPressedPull;
    down[rightTriggerInput] = triggerPull(state.axis(PadAxis::rightTrigger)) > triggerPressedPull;
    return down;
}

PadContribution PadReader::read(const std::optional<PadState>& state, float deltaTime,
                                const StickTurn& turn) {
    PadContribution out;
    if (!state) {
        // Gone: nothing stays held, and whatever is down when it comes back
        // must be let go before it counts.
        wasDown_ = {};
        waitingForRelease_ = allSet();
        return out;
    }

    const std::array<bool, inputCount> down = downNow(*state);
    std::array<bool, inputCount> held{};
    std::array<bool, inputCount> pressed{};
    for (int i = 0; i < inputCount; ++i) {
        if (!down[i]) waitingForRelease_[i] = false;
        held[i] = down[i] && !waitingForRelease_[i];
        pressed[i] = held[i] && !wasDown_[i];
        wasDown_[i] = down[i];
        out.anyPress = out.anyPress || pressed[i];
    }

    const glm::vec2 walk =
        applyDeadZone({state->axis(PadAxis::leftX), state->axis(PadAxis::leftY)}, deadZone_);
    out.move = {walk.x, -walk.y}; // pushing the stick up reads negative
    out.movementHeld = walk != glm::vec2(0.0f);

    const glm::vec2 look =
        applyDeadZone({state->axis(PadAxis::rightX), state->axis(PadAxis::rightY)}, deadZone_);
    // Full tilt turns radiansPerSecond; the record counts
    // cursor pixels, which the camera turns by its own radians per pixel.
    const double pixels =
        static_cast<double>(turn.radiansPerSecond) * deltaTime / Camera::radiansPerPixel;
    out.turn = glm::dvec2(look.x, turn.invertY ? -look.y : look.y) * pixels;

    for (const KeyBinding& binding : *table_) {
        const int i = binding.input.code;
        if (binding.input.device != DeviceKind::pad || i < 0 || i >= inputCount) continue;
        const bool acts = binding.when == Trigger::held ? held[i] : pressed[i];
        if (!acts) continue;
        if (const GameCommand* command = std::get_if<GameCommand>(&binding.action)) {
            out.commands.push_back(*command);
            continue;
        }
        const Control* control = std::get_if<Control>(&binding.action);
        if (!control) continue; // the panels read their own buttons
        switch (*control) {
        case Control::jump:
            out.jump = true;
            break;
        case Control::zoomIn:
            out.zoom += 1.0;
            break;
        case Control::zoomOut:
            out.zoom -= 1.0;
            break;
        case Control::walkForward:
        case Control::walkBack:
        case Control::walkLeft:
        case Control::walkRight:
        case Control::walkToggle:
            break; // the left stick walks
        }
    }
    return out;
}

} // namespace vantreval
