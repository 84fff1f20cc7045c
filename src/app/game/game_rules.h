#pragma once
// The game's one goal: pick up keys in the maze, then reach the goal at the
// centre with four of them counted.
#include "app/game/game_events.h"
#include "app/game/level_facts.h"

#include <array>

namespace vantreval {

struct GameState {
    int keysCollected = 0;                        // keys counted towards the win
    std::array<bool, level::keyCount> keyTaken{}; // taken keys are no longer drawn
    bool gameWon = false;                         // never cleared
    float winTime = 0.0f; // game seconds at the first won frame; 0 until taken
    bool onGoal = false;  // the player stood on the goal at the last test
};

// Where keys are picked up; the level's own zones unless a test builds others.
using KeyZones = std::array<level::Zone, level::keyCount>;
KeyZones levelKeyZones();

// The key zones and the goal, tested against the capsule centre `position`.
// Comparisons are strict and in double precision; the height of the keys is
// not tested, the goal's height band is.
void applyGameRules(GameState& state, const glm::dvec3& position,
                    const KeyZones& zones = levelKeyZones());
// The same, and what it changed appended to `events` at game time `gameSeconds`:
// each key taken (the bridge right after the fourth counted), stepping onto
// the goal without enough keys, the win.
void applyGameRules(GameState& state, const glm::dvec3& position, GameEvents& events,
                    double gameSeconds, const KeyZones& zones = levelKeyZones());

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

// The game's state, shown by the HUD and read by the frame.
extern GameState gameState;

} // namespace vantreval
