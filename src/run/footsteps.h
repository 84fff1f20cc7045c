#pragma once
// Footsteps from the ground walked, not from frames: one each stepLength
// metres, so their pace follows the walking speed at any frame rate.
#include "run/game_events.h"
#include "level/level_facts.h"

namespace vantreval {

class FootstepPacer {
public:
    // Adds the ground walked this frame; returns how many feet came down.
    int walk(float groundDistance);
    // Standing still or leaving the ground: the next step starts afresh.
    void stop() { walked_ = 0.0f; }

private:
    float walked_ = 0.0f;
};

// Under the feet at `where`: the bridge spans the moat around the island.
Ground groundAt(const glm::vec3& where);

} // namespace vantreval
