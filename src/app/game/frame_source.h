#pragma once
// Where a frame's input and the game's clock come from: the window's devices
// in the game, a script in tests and tools.
#include "run/game_clock.h"
#include "run/input_record.h"

namespace vantreval {

class FrameSource {
public:
    virtual ~FrameSource() = default;
    // Seconds on the source's clock; the game reads it once a frame.
    virtual double now() = 0;
    // The coming frame's record: the events since the last one and the
    // controls held now. `clock` has just been sampled for this frame (its
    // real step scales rates such as a stick's turn); the record's
    // deltaTime is the game's to fill in.
    virtual InputRecord takeInput(const GameClock& clock) = 0;
    // The records come from a recorded run: each keeps its own time step and
    // goes to the game as it is, without the panels' commands.
    virtual bool replaysRecords() const { return false; }
};

// A device that adds its part to a record before the source hands it over
// (a gamepad beside the keyboard, say).
class InputDevice {
public:
    virtual ~InputDevice() = default;
    virtual void addTo(InputRecord& record, const GameClock& clock) = 0;
};

// A clock and a record the caller sets frame by frame. Held controls (move,
// movementHeld, jump) stay until changed; turn, zoom, commands and anyPress
// are handed over once.
class ScriptedSource : public FrameSource {
public:
    double now() override { return time; }
    InputRecord takeInput(const GameClock&) override {
        InputRecord record = input;
        input.turn = glm::dvec2(0.0);
        input.zoom = 0.0;
        input.commands.clear();
        input.anyPress = false;
        return record;
    }

    double time = 100.0;
    InputRecord input;
};

} // namespace vantreval
