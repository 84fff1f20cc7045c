#pragma once
// The game's one goal: pick up keys in the maze, then reach the goal at the
// centre with four of them counted.
#include "run/game_events.h"
#include "level/level_plan.h"

#include <cstddef>
#include <vector>

namespace vantreval {

struct GameState {
    int keysCollected = 0;      // keys counted towards the win
    std::vector<bool> keyTaken; // one per key of the level; taken keys are no longer drawn
    int keysToWin = level::keysToWin; // the level's
    bool gameWon = false;       // never cleared
    float winTime = 0.0f; // game seconds at the first won frame; 0 until taken
    bool onGoal = false;  // the player stood on the goal at the last test
};

// Before a run's first frame on `plan`: nothing taken.
GameState startingState(const level::LevelPlan& plan);

// The level's key zones and goal, tested against the capsule centre
// `position`. Comparisons are strict and in double precision; the height of
// the keys is not tested, the goal's height band is.
void applyGameRules(GameState& state, const level::LevelPlan& plan, const glm::dvec3& position);
// The same, and what it changed appended to `events` at game time `gameSeconds`:
// each key taken (the bridge right after the last one needed), stepping onto
// the goal without enough keys, the win.
void applyGameRules(GameState& state, const level::LevelPlan& plan, const glm::dvec3& position,
                    GameEvents& events, double gameSeconds);

// What the level shows of the state: the bridge once enough keys count, the
// keys not yet taken while fewer count.
inline bool bridgeVisible(const GameState& state) {
    return state.keysCollected >= state.keysToWin;
}
inline bool keyVisible(const GameState& state, std::size_t index) {
    return state.keysCollected < state.keysToWin && !state.keyTaken[index];
}
int visibleKeyCount(const GameState& state);

// Seconds from the win to the end of the game.
inline constexpr float winDelaySeconds = 15.0f;


} // namespace vantreval
