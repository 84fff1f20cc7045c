#pragma once
// Everything one frame asks of the game, sampled once from the devices at the
// frame's start. The game reads only this, so a keyboard, a script or any
// other source drives it the same way.
#include "run/game_command.h"
#include "run/run_toggles.h"

#include <glm/glm.hpp>

#include <vector>

namespace vantreval {

struct InputRecord {
    // The frame's time step: the previous frame's duration, 0 on the first.
    float deltaTime = 0.0f;
    // Movement relative to the camera, x right and y forward. Keys give -1, 0
    // or +1 per axis, unnormalised, so a diagonal is faster; a stick stays
    // within length 1.
    glm::vec2 move{0.0f};
    // Some movement control is held, even when opposite ones cancel out.
    bool movementHeld = false;
    bool jump = false;
    // Camera turn in cursor pixels and scroll steps, summed over the frame.
    glm::dvec2 turn{0.0};
    double zoom = 0.0;
    // One-shot requests in the order they came.
    std::vector<GameCommand> commands;
    // Some key, mouse button or pad button went down this frame, whether it
    // does anything or not: it ends the demo.
    bool anyPress = false;
    // Made by the demo, not the player: losing the window's focus must not
    // pause it.
    bool demo = false;

    bool walking() const { return movementHeld || move != glm::vec2(0.0f); }
};

// What applying a record asks of the world outside the game's state.
struct InputEffects {
    bool closeWindow = false;
    bool polygonModeChanged = false; // carry out the new `wireframe`
    bool cullingChanged = false;     // carry out the new `backfaceCulling`
    bool toggleFullscreen = false;
    bool screenshot = false;
    bool toggleMute = false;
    bool toggleGhost = false;
};

class Camera;

// The one writer of the state a record controls: the run's walking and idle
// flags, its toggles, exposure, health, and its camera's yaw, pitch and
// distance. Needs no window and no GL context.
InputEffects applyInputRecord(const InputRecord& record, RunToggles& toggles, Camera& camera);

} // namespace vantreval
