#pragma once
// The game's one clock, sampled once a frame when the input record is taken.
// Real seconds always run; game seconds stop while paused and while the
// window is minimised. Every timer of the game reads one of the two.
namespace vantreval {

struct GameClock {
    double realSeconds = 0.0; // since the start, as the frame source tells it
    double gameSeconds = 0.0; // since the start, without pauses
    float realDelta = 0.0f;   // this frame's step of real time
    float gameDelta = 0.0f;   // this frame's step of game time (0 while paused)
};

} // namespace vantreval
