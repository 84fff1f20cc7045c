#pragma once
// The demo's camera turn, eased: the steering asks for the whole angle to the
// next waypoint at once, which snaps the view at every corner. This turns a
// part of it each frame at a bounded rate, slowing into the end, and walks
// slower while the heading is still far off, so the walk stays on the route.

namespace vantreval {

struct EasedTurn {
    float turn = 0.0f;    // radians to turn this frame
    float forward = 1.0f; // forward movement, 0 to 1
};

inline constexpr float demoTurnRate = 3.0f;  // radians per second, at most
inline constexpr float demoTurnGain = 8.0f;  // per second: the share of the rest turned
inline constexpr float demoStepLimit = 0.1f; // seconds: a longer frame turns as much as this

// `wanted`: the angle to the heading the steering asks for (radians, within
// half a turn either way); `deltaTime`: the frame's time step.
EasedTurn easeTurn(float wanted, float deltaTime);

} // namespace vantreval
