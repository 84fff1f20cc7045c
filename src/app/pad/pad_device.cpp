#include "app/pad/pad_device.h"

#include "app/game/frame_timing.h"

#include <algorithm>

namespace vantreval {

void addPadContribution(const PadContribution& pad, InputRecord& record) {
    record.move = glm::clamp(record.move + pad.move, glm::vec2(-1.0f), glm::vec2(1.0f));
    record.movementHeld = record.movementHeld || pad.movementHeld;
    record.jump = record.jump || pad.jump;
    record.turn += pad.turn;
    record.zoom += pad.zoom;
    record.anyPress = record.anyPress || pad.anyPress;
    if (pad.pause) record.commands.push_back(GameCommand::togglePause);
    if (pad.showControls) record.commands.push_back(GameCommand::showControls);
}

void PadDevice::addTo(InputRecord& record) {
    // The game gives the record the latest frame's duration once the devices
    // are done; the same figure scales the turn here.
    const std::optional<PadState> state = reading_();
    if (connected_ != state.has_value()) {
        connected_ = state.has_value();
        if (presenceListener_) presenceListener_(*connected_);
    }
    addPadContribution(reader_.read(state, frameTiming.deltaTime, turn_), record);
}

} // namespace vantreval
