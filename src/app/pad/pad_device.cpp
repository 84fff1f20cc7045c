/*
 * Merges a frame's gamepad reading into the shared input record, and tells a listener when the pad
 * comes or goes.
 */
#include "app/pad/pad_device.h"


#include <algorithm>

namespace vantreval {

void addPadContribution(const PadContribution& pad, InputRecord& record) {
    // A held key's 1 plus the stick's 0.5 ends at 1, each axis on its own.
    record.move = glm::clamp(record.move + pad.move, glm::vec2(-1.0f), glm::vec2(1.0f));
    record.movementHeld = record.movementHeld || pad.movementHeld;
    record.jump = record.jump || pad.jump;
    record.turn += pad.turn;
    record.zoom += pad.zoom;
    record.anyPress = record.anyPress || pad.anyPress;
    record.commands.insert(record.commands.end(), pad.commands.begin(), pad.commands.end());
}

void PadDevice::addTo(InputRecord& record, const GameClock& clock) {
    // The stick turns at a rate: the last frame's real duration scales it.
    const std::optional<PadState> state = reading_();
    // An empty connected_ equals neither true nor false, so even an absent pad is reported once.
    if (connected_ != state.has_value()) {
        connected_ = state.has_value();
        if (presenceListener_) presenceListener_(*connected_);
    }
    addPadContribution(reader_.read(state, clock.realDelta, turn_), record);
}

} // namespace vantreval
