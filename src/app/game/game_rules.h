#pragma once
// The game's one goal: pick up keys in the maze, then reach the goal at the
// centre with four of them counted.
#include "app/game/level_facts.h"

#include <array>

namespace vantreval {

struct GameState {
    int keysCollected = 0;                        // keys counted towards the win
    std::array<bool, level::keyCount> keyTaken{}; // taken keys are no longer drawn
    bool gameWon = false;                         // never cleared
    float winTime = 0.0f;                         // timer at the first won frame; 0 until taken
};

// Where keys are picked up; the level's own zones unless a test builds others.
using KeyZones = std::array<level::Zone, level::keyCount>;
KeyZones levelKeyZones();

// The key zones and the goal, tested against the capsule centre `position`.
// Comparisons are strict and in double precision; the height of the keys is
// not tested, the goal's height band is.
void applyGameRules(GameState& state, const glm::dvec3& position,
                    const KeyZones& zones = levelKeyZones());

// What the level shows of the state: the bridge once four keys count, the
// keys not yet taken while fewer than four count.
inline bool bridgeVisible(const GameState& state) {
    return state.keysCollected >= level::keysToWin;
}
inline bool keyVisible(const GameState& state, std::size_t index) {
    return state.keysCollected < level::keysToWin && !state.keyTaken[index];
}
int visibleKeyCount(const GameState& state);

// Seconds from the win to the end of the game.
inline constexpr float winDelaySeconds = 15.0f;

// After the win: has the delay run out at timer reading `now`?
inline bool winDelayOver(const GameState& state, float now) {
    return state.gameWon && state.winTime != 0.0f && now - state.winTime >= winDelaySeconds;
}

// The game's state, shown by the HUD and read by the frame.
extern GameState gameState;

} // namespace vantreval
