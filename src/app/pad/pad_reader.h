#pragma once
// Turns the pad's reading of each frame into what it adds to the frame's
// input: the left stick walks, the right stick turns the camera, A jumps,
// the shoulders and triggers zoom, Start pauses and Back shows the controls.
// Presses are found by comparing with the previous frame; a button already
// down when the pad (re)appears acts only after it has been let go.
#include "app/keys/key_table.h"
#include "app/pad/pad_state.h"
#include "app/pad/stick_response.h"

#include <glm/glm.hpp>

#include <array>
#include <optional>
#include <vector>

namespace vantreval {

// How the right stick turns the camera.
struct StickTurn {
    float radiansPerSecond = 3.0f; // with the stick fully pushed
    bool invertY = false;
};

struct PadContribution {
    glm::vec2 move{0.0f}; // x right, y forward; length at most 1
    bool movementHeld = false;
    bool jump = false;
    glm::dvec2 turn{0.0}; // in cursor pixels, like the mouse's motion
    double zoom = 0.0;    // steps, positive = nearer
    std::vector<GameCommand> commands; // the buttons pressed this frame ask for these
    // Some button or trigger went down this frame: it ends the demo, as a key
    // does. The sticks never count (a resting stick drifts).
    bool anyPress = false;
};

// A trigger pulled further than this counts as pressed.
inline constexpr float triggerPressedPull = 0.6f;

class PadReader {
public:
    explicit PadReader(const KeyTable& table = defaultKeyTable()) : table_(&table) {}
    // Bindings changed: `table` must outlive the reader.
    void setKeyTable(const KeyTable& table) { table_ = &table; }

    // `state` is empty while no pad is connected; `deltaTime` is the frame's
    // time step in seconds.
    PadContribution read(const std::optional<PadState>& state, float deltaTime,
                         const StickTurn& turn);

private:
    // The buttons, then the two triggers as buttons.
    static constexpr int inputCount = padInputCount;
    static constexpr int leftTriggerInput = padLeftTriggerCode;
    static constexpr int rightTriggerInput = padRightTriggerCode;
    static_assert(padLeftTriggerCode == padButtonCount);

    std::array<bool, inputCount> downNow(const PadState& state) const;

    const KeyTable* table_;
    std::array<bool, inputCount> wasDown_{};
    // Set for every input when the pad appears; cleared once it reads released.
    std::array<bool, inputCount> waitingForRelease_ = allSet();
    DeadZone deadZone_;

    static std::array<bool, inputCount> allSet() {
        std::array<bool, inputCount> all{};
        all.fill(true);
        return all;
    }
};

} // namespace vantreval
