#pragma once
// Where a frame's input and the game's clock come from: the window's devices
// in the game, a script in tests and tools.
#include "app/game/input_record.h"

namespace vantreval {

class FrameSource {
public:
    virtual ~FrameSource() = default;
    // Seconds on the game's clock.
    virtual float now() = 0;
    // The coming frame's record: the events since the last one and the
    // controls held now. Its deltaTime is the game's to fill in.
    virtual InputRecord takeInput() = 0;
};

// A device that adds its part to a record before the source hands it over
// (a gamepad beside the keyboard, say).
class InputDevice {
public:
    virtual ~InputDevice() = default;
    virtual void addTo(InputRecord& record) = 0;
};

// A clock and a record the caller sets frame by frame. Held controls (move,
// movementHeld, jump) stay until changed; turn, zoom, commands and anyPress
// are handed over once.
class ScriptedSource : public FrameSource {
public:
    float now() override { return time; }
    InputRecord takeInput() override {
        InputRecord record = input;
        input.turn = glm::dvec2(0.0);
        input.zoom = 0.0;
        input.commands.clear();
        input.anyPress = false;
        return record;
    }

    float time = 100.0f;
    InputRecord input;
};

} // namespace vantreval
