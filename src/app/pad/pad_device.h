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

    // Told whether a pad is connected: at the first reading, then whenever
    // a pad comes or goes.
    using PresenceListener = std::function<void(bool connected)>;

    PadDevice(Reading reading, const StickTurn& turn, DeadZone deadZone = {})
        : reading_(std::move(reading)), turn_(turn) {
        reader_.setDeadZone(deadZone);
    }

    // The player changed the stick's settings.
    void setStick(const StickTurn& turn, DeadZone deadZone) {
        turn_ = turn;
        reader_.setDeadZone(deadZone);
    }

    // The bound key table: `table` must outlive the device.
    void setKeyTable(const KeyTable& table) { reader_.setKeyTable(table); }

    void onPresenceChange(PresenceListener listener) { presenceListener_ = std::move(listener); }

    // Scales the stick's turn by the time step the game gives the record.
    void addTo(InputRecord& record, const GameClock& clock) override;

private:
    Reading reading_;
    StickTurn turn_;
    PadReader reader_;
    PresenceListener presenceListener_;
    std::optional<bool> connected_; // unknown until the first reading
};

} // namespace vantreval
