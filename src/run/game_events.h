#pragma once
// What happened in a frame, in the order it happened. The update appends;
// listeners (console lines, notices, sound, split times, replays) read the
// list after the update instead of comparing state with the last frame's.
#include <glm/glm.hpp>

#include <vector>

namespace vantreval {

enum class GameEventKind {
    footstep,        // a foot came down while walking on the ground
    jump,            // left the ground by a jump
    landing,         // came down on the ground; `speed` is the fall speed
    keyPickedUp,     // `key` vanished; `keysCounted` after it (a decoy adds none)
    bridgeAppeared,  // the fourth key counted: the bridge is there now
    fellIntoLava,    // dropped into the moat
    respawned,       // back at the entrance after the fall
    goalWithoutKeys, // stepped onto the goal with fewer keys than it needs
    won,             // reached the goal with enough keys
    paused,
    resumed,
    buttonPressed, // a button of the pause or options panel, by mouse, key or pad
};

// Under the player's feet, for the footstep's sound.
enum class Ground { stone, bridge };

struct GameEvent {
    GameEventKind kind = GameEventKind::footstep;
    double gameSeconds = 0.0; // on the game clock, when it happened
    glm::vec3 where{0.0f};    // the player's position then
    int key = -1;             // keyPickedUp: which key (index into the level's keys)
    int keysCounted = 0;      // keyPickedUp, goalWithoutKeys, won: keys counted then
    bool decoy = false;       // keyPickedUp: the key that does not count
    float speed = 0.0f;       // landing: downward speed in m/s
    Ground ground = Ground::stone;
};

using GameEvents = std::vector<GameEvent>;

} // namespace vantreval
