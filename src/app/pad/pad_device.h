#pragma once
// The gamepad as one of the frame source's devices: each record gets the
// pad's contribution for that frame, read through a function so that a test
// can hand in readings without a device.
#include "app/game/frame_source.h"
#include "app/pad/pad_reader.h"

#include <functional>
#include <optional>

namespace vantreval {

// Adds a frame's pad input to the keyboard's and mouse's: the walk stays
// within -1..1 per axis, turns and zoom steps add up, and Start and Back
// become the pause and controls commands.
void addPadContribution(const PadContribution& pad, InputRecord& record);

class PadDevice : public InputDevice {
public:
    using Reading = std::function<std::optional<PadState>()>;

    PadDevice(Reading reading, const StickTurn& turn) : reading_(std::move(reading)), turn_(turn) {}

    // Scales the stick's turn by the time step the game gives the record.
    void addTo(InputRecord& record) override;

private:
    Reading reading_;
    StickTurn turn_;
    PadReader reader_;
};

} // namespace vantreval
